#!/usr/bin/env bash
# Runs the OpenGL render tests under a virtual X server, so the real drawing is checked without a
# screen, and makes sure they ran rather than skipped and wrote their pictures.
# Arguments: the vroomly binary (the render tests sit in the same build folder) and the source folder.
# Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail

test_name=screenshot_render
build_dir="$(cd "$(dirname "$1")/.." && pwd)"
source "$(dirname "$0")/lib/render_tests.sh"
run_render_tests "$build_dir/tests/vroomly_engine_render_tests" 'GlRenderTest.*' "$2" 0 \
  render_road.png render_road_bent_right.png render_road_bent_down.png
