#!/usr/bin/env bash
# Renders the editor at 900x300 with a factory preset and music running, through the
# editor's own screenshot test, and puts the picture where the README shows it.
set -euo pipefail

root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${VEXMOOR_BUILD_DIR:-$root/build}"

"$root/scripts/install-dependencies.sh"

cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build "$build" --target vexmoor_painting_tests

(cd "$build" && xvfb-run --auto-servernum --server-args="-screen 0 1920x1080x24" \
    ctest --output-on-failure -R 'PaintingScreenshot.DrawsTheReadmePicture')

mkdir -p "$root/docs"
cp "$build/screenshots/readme-editor-900x300.png" "$root/docs/editor-900x300.png"
echo "Wrote docs/editor-900x300.png"
