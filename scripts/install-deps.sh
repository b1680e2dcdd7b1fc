#!/usr/bin/env bash
# Installs, with apt-get, what building, running and testing the program need on Debian 12.
# Safe to run again: only missing packages are installed.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config clang-format clang-tidy
  qt6-base-dev qt6-base-private-dev qt6-multimedia-dev libqt6sql6-sqlite qt6-websockets-dev
  qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  libqrcodegencpp-dev libzxing-dev libsimpleini-dev libzip-dev libexpat1-dev
  fonts-dejavu-core fonts-liberation2 fonts-wqy-microhei
  xvfb xauth pulseaudio sqlite3 libsqlite3-dev
  lame
  libreoffice-calc libreoffice-dev libjpeg-dev
  poppler-utils
  chromium chromium-driver python3-selenium
)

missing=()
for pkg in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done

if ((${#missing[@]} == 0)); then
  exit 0
fi

sudo=()
if [[ $(id -u) -ne 0 ]]; then
  sudo=(sudo)
fi

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
