#!/usr/bin/env bash
# Runs a test program on a real X display: a private Xvfb screen of
# 1920x1080 at 24 bits, the xcb platform and a fixed font DPI. Skips (exit
# code 0 with a message) when Xvfb is not installed.
set -euo pipefail
if ! command -v Xvfb >/dev/null 2>&1 || ! command -v xvfb-run >/dev/null 2>&1; then
  echo "Xvfb is not installed: screen tests skipped"
  exit 0
fi
export QT_QPA_PLATFORM=xcb
export QT_FONT_DPI=96
unset WAYLAND_DISPLAY
exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -dpi 96" "$@"
