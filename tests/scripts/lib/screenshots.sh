# Shared by the screenshot tests: running vroomly under a virtual X server and measuring its pictures with
# ImageMagick. Source it after setting `vroomly`, `source_dir` and `test_name`; it makes the scratch folder
# `work` (removed on exit) and the picture folder `out` ($VROOMLY_SCREENSHOT_DIR when set, to keep them).

fail() {
  echo "$test_name: $*" >&2
  exit 1
}

require_screenshot_tools() {
  command -v xvfb-run >/dev/null || fail "xvfb-run is not installed (scripts/setup installs it)"
  command -v identify >/dev/null && command -v compare >/dev/null ||
    fail "ImageMagick is not installed (scripts/setup installs it)"
}

# shoot NAME ARGS...: runs vroomly in a 540x960 window on its own display and writes NAME.png into $out.
shoot() {
  local name="$1"
  shift
  local status=0
  xvfb-run -a -n $((100 + ($$ + RANDOM) % 400)) -s "-screen 0 1280x1024x24" \
    "$vroomly" --content "$source_dir/content" --data-dir "$work/data" "$@" --screenshot "$out/$name.png" \
    >"$work/$name.log" 2>&1 || status=$?
  [ "$status" -eq 0 ] || fail "vroomly $* exited with $status: $(tail -5 "$work/$name.log")"
  [ -s "$out/$name.png" ] || fail "no picture $out/$name.png"
}

# The size and the number of distinct colours of a picture: "540 960 11598".
picture_stats() {
  identify -format '%w %h %k' "$1"
}

# How many pixels of two pictures differ by more than a little (colour noise and edge smoothing don't count).
pixels_differing() {
  local count
  count=$(compare -metric AE -fuzz 6% "$1" "$2" null: 2>&1 || true)
  printf '%.0f' "$count"
}

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
out="${VROOMLY_SCREENSHOT_DIR:-$work}"
mkdir -p "$out"
require_screenshot_tools
