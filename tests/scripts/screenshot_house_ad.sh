#!/usr/bin/env bash
# Draws the house ad card in a window under a virtual X server (the render tests of the platform area), so
# the card's real drawing is checked without a screen, and makes sure they ran rather than skipped and
# wrote their pictures. Arguments: the vroomly binary (the tests sit in the same build folder) and the source
# folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail

vroomly="$1"
source_dir="$2"
build_dir="$(cd "$(dirname "$vroomly")/.." && pwd)"
tests="$build_dir/tests/vroomly_game_platform_tests"

fail() {
  echo "screenshot_house_ad: $*" >&2
  exit 1
}

[ -x "$tests" ] || fail "the platform tests are not built: $tests"
command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (scripts/setup installs it)"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${VROOMLY_SCREENSHOT_DIR:-$work}"
mkdir -p "$out"

# A display number of our own, so parallel runs don't race for the same one.
if ! VROOMLY_SCREENSHOT_DIR="$out" VROOMLY_CONTENT_DIR="$source_dir/content" \
  xvfb-run -a -n $((100 + ($$ + 200) % 400)) -s "-screen 0 1280x1024x24" \
  "$tests" --gtest_filter='HouseAdCardRenderTest.*' >"$work/log.txt" 2>&1; then
  cat "$work/log.txt" >&2
  fail "the house ad render tests failed under Xvfb"
fi
if grep -q '\[  SKIPPED \]' "$work/log.txt" || ! grep -q '\[  PASSED  \]' "$work/log.txt"; then
  cat "$work/log.txt" >&2
  fail "the house ad render tests did not run under Xvfb"
fi
for picture in house_ad_car.png house_ad_zone.png; do
  [ -s "$out/$picture" ] || fail "no picture $out/$picture"
done
grep -E '^\[==========\].*ran' "$work/log.txt"
