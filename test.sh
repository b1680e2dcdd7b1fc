#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")"
# Runs one step and says how long it took, so that a slow step shows in the log.
timed() {
  local start=$SECONDS
  "$@"
  echo "test.sh: $1 took $((SECONDS - start)) s"
}
timed scripts/install-deps.sh
timed scripts/check-format.sh
timed scripts/check-translations.sh
timed scripts/build.sh
timed scripts/check-tidy.py

# A private sound server with a null sink, so that tests that play sounds have a device.
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR="$runtime"
pulse_pid=""
if command -v pulseaudio >/dev/null; then
  pulseaudio --daemonize=no --exit-idle-time=-1 -n \
    --load=module-native-protocol-unix \
    --load="module-null-sink sink_name=nullsink" >"$runtime/pulse.log" 2>&1 &
  pulse_pid=$!
  sleep 1 # let it open its socket before the first test needs it
fi
cleanup() {
  [[ -n "$pulse_pid" ]] && kill "$pulse_pid" 2>/dev/null || true
  rm -rf "$runtime"
}
trap cleanup EXIT

export QT_QPA_PLATFORM=offscreen
timed ctest --test-dir build --output-on-failure -j2 "$@"
# The core tests once more, under the address and undefined-behaviour sanitizers (on a full run).
if (($# == 0)); then
  timed scripts/sanitize.sh
fi
