#!/usr/bin/env bash
# Installs what Pokira Studio needs on Debian 12 (apt packages; npm packages come with the build)
# and builds everything into build/. Sourced by tools/studio.sh and tools/test.sh.
set -euo pipefail

POKIRA_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
POKIRA_BUILD="${POKIRA_BUILD:-$POKIRA_ROOT/build}"

packages=(
  cmake make g++ pkg-config
  libgtk-3-dev libwebkit2gtk-4.1-dev libbrotli-dev libssl-dev libzip-dev nlohmann-json3-dev libqrencode-dev
  googletest libgtest-dev
  gstreamer1.0-plugins-base gstreamer1.0-plugins-good
  xvfb xauth webkit2gtk-driver chromium
  bubblewrap xdg-dbus-proxy
  python3
)
if ! command -v node >/dev/null || ! command -v npm >/dev/null; then
  packages+=(nodejs npm)
fi

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done
if ((${#missing[@]})); then
  echo "Installing Debian packages: ${missing[*]}"
  sudo_cmd=()
  if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi
  export DEBIAN_FRONTEND=noninteractive
  "${sudo_cmd[@]}" apt-get update -qq
  "${sudo_cmd[@]}" apt-get install -y -qq "${missing[@]}" </dev/null
fi

cmake -S "$POKIRA_ROOT" -B "$POKIRA_BUILD" >/dev/null
cmake --build "$POKIRA_BUILD" -j"$(nproc)"
