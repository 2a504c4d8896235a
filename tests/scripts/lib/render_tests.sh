# Shared by the scripts that run a test binary's OpenGL tests under a virtual X server: they must have run
# (not skipped) and written their pictures. Source it after setting `test_name`.
# run_render_tests TESTS FILTER SOURCE_DIR DISPLAY_OFFSET PICTURE...: pictures go to $VROOMLY_SCREENSHOT_DIR
# when set, else to a scratch folder.

fail() {
  echo "$test_name: $*" >&2
  exit 1
}

run_render_tests() {
  local tests="$1" filter="$2" source_dir="$3" offset="$4"
  shift 4
  [ -x "$tests" ] || fail "the tests are not built: $tests"
  command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (scripts/setup installs it)"

  work="$(mktemp -d)"
  trap 'rm -rf "$work"' EXIT
  local out="${VROOMLY_SCREENSHOT_DIR:-$work}"
  mkdir -p "$out"

  # A display number of our own, so parallel runs don't race for the same one.
  if ! VROOMLY_SCREENSHOT_DIR="$out" VROOMLY_CONTENT_DIR="$source_dir/content" \
    xvfb-run -a -n $((100 + ($$ + offset) % 400)) -s "-screen 0 1280x1024x24" \
    "$tests" --gtest_filter="$filter" >"$work/log.txt" 2>&1; then
    cat "$work/log.txt" >&2
    fail "the render tests failed under Xvfb"
  fi
  if grep -q '\[  SKIPPED \]' "$work/log.txt" || ! grep -q '\[  PASSED  \]' "$work/log.txt"; then
    cat "$work/log.txt" >&2
    fail "the render tests did not run under Xvfb"
  fi
  local picture
  for picture in "$@"; do
    [ -s "$out/$picture" ] || fail "no picture $out/$picture"
  done
  grep -E '^\[==========\].*ran' "$work/log.txt"
}
