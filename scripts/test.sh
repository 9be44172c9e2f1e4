#!/usr/bin/env bash
# Installs what is missing, builds with sanitizers and warnings as errors, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --all
cmake --preset ci
cmake --build --preset ci -j "$(nproc)"
ctest --preset ci "$@"
