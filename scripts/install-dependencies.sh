#!/usr/bin/env bash
# Installs the Debian packages that building and testing Vexmoor needs.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config patch clang-format
    juce-modules-source dpf-source
    zlib1g-dev libpng-dev libjpeg-dev libfreetype-dev libasound2-dev libcurl4-gnutls-dev
    libx11-dev libxext-dev libxinerama-dev libxrandr-dev libxcursor-dev libxcomposite-dev libxtst-dev libxcb1-dev
    libx11-xcb1  # the plug-ins ask about the window tree through Xlib's XCB side when it is there
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
)

missing=()
for package in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed" || missing+=("$package")
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

sudo=()
[ "$(id -u)" -eq 0 ] || sudo=(sudo)

echo "Installing: ${missing[*]}"
"${sudo[@]}" apt-get update
DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y --no-install-recommends "${missing[@]}"
