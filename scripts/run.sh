#!/usr/bin/env bash
# Quick start: install what is missing, build (showing its progress), start
# Pickwright.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
echo "Building Pickwright into build/ (the first build takes a few minutes)..."
bash scripts/build.sh
exec build/bin/pickwright "$@"
