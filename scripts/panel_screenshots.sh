#!/usr/bin/env bash
# Pictures of the panels the journeys check in busy states, rendered headless
# at the window's default size; the same run checks that every text fits its place.
# Usage: scripts/panel_screenshots.sh [OUT_DIR]   (default build/screenshots; scripts/screenshots.sh passes docs)
# LINGTAI_BUILD_DIR picks an existing build folder instead of the release preset.
set -euo pipefail
cd "$(dirname "$0")/.."
out="${1:-build/screenshots}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
build="${LINGTAI_BUILD_DIR:-}"
if [ -z "$build" ]; then
    scripts/deps.sh --all
    cmake --preset release >/dev/null
    build=build/release
fi
cmake --build "$build" --target test_journey
# Every journey's look check of its panels in busy states (the breakthrough
# panel and dialogs, services, techniques, possessions, the battle panel, map
# and sweep, sects, solo challenges) keeps its pictures here.
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='*.PanelsShowEveryTextWhole'
echo "panel pictures in $out"
