#!/usr/bin/env bash
# Installs what is missing, builds the release game and starts it. Arguments pass to lingtai.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset release >/dev/null
cmake --build --preset release --target lingtai
exec build/release/lingtai "$@"
