#!/usr/bin/env bash
# Installs the Debian packages the game needs.
#   scripts/deps.sh          what building and playing need (scripts/run.sh)
#   scripts/deps.sh --all    that and the tools of the tests, benchmarks and
#                            fuzzers (scripts/test.sh, .ci/run)
# Idempotent: apt-get update runs only when something is missing; sudo only when not root.
set -euo pipefail

PLAY=(
  build-essential cmake ninja-build pkg-config
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev libsdl2-image-dev
  libpugixml-dev libmbedtls-dev libcurl4-openssl-dev
  libspdlog-dev libfmt-dev libfontconfig-dev
  fonts-wqy-microhei
)
TEST=(
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev libbenchmark-dev libgmp-dev
  python3
)

case "${1:-}" in
  "") PACKAGES=("${PLAY[@]}") ;;
  --all) PACKAGES=("${PLAY[@]}" "${TEST[@]}") ;;
  *) echo "usage: scripts/deps.sh [--all]" >&2; exit 2 ;;
esac

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "deps: installing ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -q
$SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
