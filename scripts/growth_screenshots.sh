#!/usr/bin/env bash
# Renders the growth panels offscreen into docs/: talents (tianfu.png), spirit
# roots (linggen.png), meridians (jingmai.png), spirit rings (linghuan.png) and
# reincarnation (lunhui.png). Their look tests set up a player for each panel
# (the reincarnation panel needs a realm that a new game does not reach), check
# that every text fits and keep the frame when LINGTAI_SCREENSHOT_DIR names a folder.
# LINGTAI_TEST_BIN=path uses an already built test_game_characters.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bin=${LINGTAI_TEST_BIN:-}
if [ -z "$bin" ]; then
  scripts/deps.sh --all
  cmake --preset release >/dev/null
  cmake --build --preset release --target test_game_characters
  bin=build/release/test_game_characters
fi

mkdir -p docs
log=$(mktemp)
trap 'rm -f "$log"' EXIT
panels='TianfuPanel LinggenPanel JingMaiPanel LingHuanPanel LunHuiPanel'
filter=$(for p in $panels; do printf '%s.EveryText*:' "$p"; done)
LINGTAI_SCREENSHOT_DIR="$root/docs" "$bin" --gtest_filter="${filter%:}" >"$log" 2>&1 || {
  grep -v ' I ' "$log" >&2 || true
  exit 1
}
echo "screenshots: docs/tianfu.png docs/linggen.png docs/jingmai.png docs/linghuan.png docs/lunhui.png"
