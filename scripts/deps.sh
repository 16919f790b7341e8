#!/usr/bin/env bash
# deps.sh: installs the Debian packages the build needs, only those that are missing.
set -euo pipefail

packages=(
    g++ cmake make pkg-config
    libsdl2-dev libsdl2-mixer-dev
    libcairo2-dev libpango1.0-dev librsvg2-dev
    libsqlite3-dev nlohmann-json3-dev libcurl4-openssl-dev libgdk-pixbuf-2.0-dev
    fonts-noto-core xdg-utils librsvg2-bin
    libgtest-dev libgmock-dev libbenchmark-dev desktop-file-utils appstream
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

echo "Installing: ${missing[*]}"
sudo_cmd=()
[ "$(id -u)" -eq 0 ] || sudo_cmd=(sudo)
export DEBIAN_FRONTEND=noninteractive
"${sudo_cmd[@]}" apt-get update -qq
"${sudo_cmd[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
