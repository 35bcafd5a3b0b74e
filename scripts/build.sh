#!/usr/bin/env bash
# Configures and builds into build/ (or build-asan/ with --sanitize).
# Targets named after the options are built alone (the quick start builds
# only the program and its files); without any, everything is built: the
# program, the tests and the benchmarks. The last line printed is the build
# folder.
set -euo pipefail
cd "$(dirname "$0")/.."
dir=build; extra=()
if [ "${1:-}" = "--sanitize" ]; then
  dir=build-asan; extra=(-DPW_SANITIZE=ON -DPW_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug)
  shift
fi
targets=("$@")
if [ ! -f "$dir/build.ninja" ]; then
  echo "Configuring the build in $dir/ (CMake, Ninja, Qt 6)..."
else
  echo "Checking the build configuration in $dir/..."
fi
cmake -S . -B "$dir" -G Ninja "${extra[@]}" | grep -E '^-- (Configuring done|Generating done|Build files)' || true
if [ ${#targets[@]} -gt 0 ]; then
  echo "Building ${targets[*]} in $dir/..."
  cmake --build "$dir" -j "$(nproc)" --target "${targets[@]}"
else
  echo "Building everything (program, tests, benchmarks) in $dir/..."
  cmake --build "$dir" -j "$(nproc)"
fi
echo "$dir"
