#!/usr/bin/env bash
# Builds the libFuzzer targets (fuzz/*_fuzz.cpp, clang) and runs each one for a
# short, bounded time, starting from its seed corpus in fuzz/corpus/<target>/.
# A crash fails the script; the input is kept in build/fuzz/artifacts/<target>/
# and belongs in a regression test. FUZZ_SECONDS sets the time per target.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh --all

seconds="${FUZZ_SECONDS:-15}"
# The engine and the game are built with coverage too, so the fuzzer sees
# inside them. AddressSanitizer only: clang 14 fails on our coroutines when
# UndefinedBehaviorSanitizer and coverage meet (the ci preset runs UBSan).
flags="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer"
cmake --preset fuzz -DLINGTAI_SANITIZE=OFF -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=address >/dev/null

targets=()
for src in fuzz/*_fuzz.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build --preset fuzz -j "${JOBS:-$(nproc)}" --target "${targets[@]}"

mkdir -p build/fuzz/logs
for t in "${targets[@]}"; do
  work="build/fuzz/corpus/$t"
  artifacts="build/fuzz/artifacts/$t"
  log="build/fuzz/logs/$t.log"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $t for ${seconds}s"
  # The targets log every refused file; their standard error is closed
  # (libFuzzer and the sanitizers keep their own copy of it for reports).
  status=0
  "build/fuzz/$t" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -close_fd_mask=2 \
    -print_final_stats=1 -artifact_prefix="$artifacts/" "$work" "fuzz/corpus/$t" >"$log" 2>&1 || status=$?
  if [ "$status" -ne 0 ]; then
    tail -n 80 "$log" >&2
    echo "fuzz: $t failed (exit $status); the input is in $artifacts, the log in $log" >&2
    exit 1
  fi
  grep -E "^stat::number_of_executed_units" "$log" || true
done
echo "fuzz: all ${#targets[@]} targets ran clean"
