#!/usr/bin/env bash
# Pictures of the breakthrough panel, the rename and quantity dialogs, the
# technique panels and the sect panels, rendered headless at the window's
# default size; the same run checks that every text fits its place.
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
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='TupoJourney.PanelsShowEveryTextWhole'
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='ServicesJourney.PanelsShowEveryTextWhole'
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='GfJourney.PanelsShowEveryTextWhole'
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='PossessionsJourney.PanelsShowEveryTextWhole'
# The battle panel mid-fight and at its end, the secret-realm map on each floor, the sweep report.
LINGTAI_SHOTS_DIR="$out" "$build/test_journey" --gtest_filter='DungeonJourney.PanelsShowEveryTextWhole'
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='SectJourney.PanelsShowEveryTextWhole'
LINGTAI_SCREENSHOT_DIR="$out" "$build/test_journey" --gtest_filter='ChallengesJourney.PanelsShowEveryTextWhole'
echo "panel pictures in $out"
