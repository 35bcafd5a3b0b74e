#!/usr/bin/env bash
# Quick start: install what is missing, build the program and its own files
# (showing its progress), start Pickwright. scripts/test.sh builds the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
echo "Pickwright quick start: checking the packages the build needs..."
bash scripts/deps.sh
echo "Building Pickwright into build/ (the first build takes a minute or two)..."
bash scripts/build.sh pickwright
echo "Starting build/bin/pickwright"
exec build/bin/pickwright "$@"
