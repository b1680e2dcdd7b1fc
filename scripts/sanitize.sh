#!/usr/bin/env bash
# Builds the core tests (the logic without windows) with AddressSanitizer and
# UndefinedBehaviorSanitizer in build-sanitize/ and runs them; any finding fails the run.
set -euo pipefail
cd "$(dirname "$0")/.."
generator=()
if [[ ! -f build-sanitize/CMakeCache.txt ]] && command -v ninja >/dev/null; then
  generator=(-G Ninja)
fi
cmake -S . -B build-sanitize "${generator[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANITIZE=ON >/dev/null
# Left out: the command-line tests (tst_commandline, tst_sheetimport) run the whole program, which
# is not core, and the staff list's drives the office, whose libraries the sanitizers cannot see
# into (their objects fail the vptr check); the crash test kills its driver within milliseconds of
# its start, which a sanitized start does not reach; the sound test plays through the sound server
# and would first compose every sound again.
skip='tst_commandline|tst_sheetimport|tst_crash|tst_sound'
core=$(ctest --test-dir build-sanitize -N -L core | grep -o 'tst_[a-z]*' | sort -u |
  grep -v -x -E "$skip")
cmake --build build-sanitize -j"$(nproc)" --target $core
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS=suppressions=$PWD/scripts/lsan.supp
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build-sanitize --output-on-failure -j2 -L core -E "$skip" "$@"
