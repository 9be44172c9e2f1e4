#!/usr/bin/env bash
# Renders the talent and spirit-root panels offscreen into docs/tianfu.png and
# docs/linggen.png. Their look tests set up a player for each panel, check that
# every text fits and keep the frame when LINGTAI_SHOTS_DIR names a folder.
# LINGTAI_TEST_BIN=path uses an already built test_game_characters.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$(pwd)

bin=${LINGTAI_TEST_BIN:-}
if [ -z "$bin" ]; then
  scripts/deps.sh
  cmake --preset release >/dev/null
  cmake --build --preset release --target test_game_characters
  bin=build/release/test_game_characters
fi

mkdir -p docs
log=$(mktemp)
trap 'rm -f "$log"' EXIT
LINGTAI_SHOTS_DIR="$root/docs" "$bin" \
  --gtest_filter='TianfuPanel.EveryText*:LinggenPanel.EveryText*' >"$log" 2>&1 || {
  grep -v ' I ' "$log" >&2 || true
  exit 1
}
echo "screenshots: docs/tianfu.png docs/linggen.png"
