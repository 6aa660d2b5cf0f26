#!/usr/bin/env bash
# Installs what the build needs, builds the Release plug-ins and installs them where
# Linux hosts look for them.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOOR_BUILD_DIR:-$root/build}"

"$root/scripts/install-dependencies.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target Vexmoor_VST3 Vexmoor_CLAP

artefacts="$build/plugin/Vexmoor_artefacts/Release"

mkdir -p "$HOME/.vst3"
rm -rf "$HOME/.vst3/Vexmoor.vst3"
cp -R "$artefacts/VST3/Vexmoor.vst3" "$HOME/.vst3/"

mkdir -p "$HOME/.clap"
rm -f "$HOME/.clap/Vexmoor.clap"
cp "$artefacts/CLAP/Vexmoor.clap" "$HOME/.clap/Vexmoor.clap"

echo "Installed $HOME/.vst3/Vexmoor.vst3"
echo "Installed $HOME/.clap/Vexmoor.clap"
