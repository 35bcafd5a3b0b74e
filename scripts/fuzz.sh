#!/usr/bin/env bash
# Fuzzes every reader of outside bytes: builds the libFuzzer targets of
# fuzz/ with clang (AddressSanitizer and UndefinedBehaviorSanitizer) into
# build-fuzz/ and runs each for a fixed time, starting from the seeds the
# tests write (build/fuzz-seeds) and what earlier runs kept
# (build-fuzz/corpus). A crash, a sanitizer report or a hang stops the run
# with the input that caused it kept in build-fuzz/findings/<target>/.
#
#   bash scripts/fuzz.sh [--seconds N] [--jobs N] [target ...]
#
# --seconds: time per target (default 30); --jobs: fuzzing processes per
# target (default 1). Targets: settings players auction scoring league
# vbdtext workbook projections (default all).
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=30
jobs=1
targets=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    *) targets+=("$1"); shift ;;
  esac
done
[ ${#targets[@]} -gt 0 ] || targets=(settings players auction scoring league vbdtext workbook projections)

bash scripts/deps.sh
# The seeds come from the tests of the ordinary build.
if [ ! -d build/fuzz-seeds ]; then
  bash scripts/build.sh >/dev/null
  QT_QPA_PLATFORM=offscreen build/bin/test_ui --gtest_filter='FuzzSeeds.*' >/dev/null
fi
CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DPW_FUZZ=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build-fuzz -j "$(nproc)" >/dev/null

export ASAN_OPTIONS=abort_on_error=1:malloc_context_size=4
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export QT_QPA_PLATFORM=offscreen
failed=0
for t in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$t
  findings=build-fuzz/findings/$t
  log=build-fuzz/logs/$t.log
  mkdir -p "$corpus" "$findings" build-fuzz/logs
  extra=()
  [ "$jobs" -gt 1 ] && extra+=(-fork="$jobs")
  set +e
  build-fuzz/fuzz/fuzz_"$t" "${extra[@]}" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="$findings/" "$corpus" build/fuzz-seeds/"$t" >"$log" 2>&1
  rc=$?
  set -e
  runs=$(grep -oE 'stat::number_of_executed_units: *[0-9]+' "$log" | grep -oE '[0-9]+$' | tail -n 1)
  [ -n "$runs" ] || runs=$(grep -oE '^#[0-9]+' "$log" | tr -d '#' | sort -n | tail -n 1)
  if [ $rc -eq 0 ]; then
    echo "$t: ${runs:-0} inputs in ${seconds} s, no crash, no sanitizer report, no hang"
  else
    echo "$t: FINDING after ${runs:-?} inputs (exit $rc); input kept in $findings/, log $log"
    grep -E 'ERROR|SUMMARY|runtime error|pwfuzz: broken|Test unit written' "$log" | head -n 10 || true
    failed=1
  fi
done
exit $failed
