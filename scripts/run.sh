#!/usr/bin/env bash
# Quick start: install what is missing, build, start Pickwright.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh >/dev/null
exec build/bin/pickwright "$@"
