#!/usr/bin/env bash
# Draws the house ad card in a window under a virtual X server (the platform area's render tests), so the
# card's real drawing is checked without a screen. Arguments: the vroomly binary (the tests sit in the same
# build folder) and the source folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail

test_name=screenshot_house_ad
build_dir="$(cd "$(dirname "$1")/.." && pwd)"
source "$(dirname "$0")/lib/render_tests.sh"
run_render_tests "$build_dir/tests/vroomly_game_platform_tests" 'HouseAdCardRenderTest.*' "$2" 200 \
  house_ad_car.png house_ad_zone.png
