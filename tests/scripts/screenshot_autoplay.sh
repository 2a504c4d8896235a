#!/usr/bin/env bash
# The bot's run in a real window under a virtual X server, pictured at the moments --screenshot-when waits for:
# the world bent far sideways, far up and far down, and a tutorial action marker waiting under its hint. Each bent
# picture is set against the same frame drawn with the bend pinned at rest: far ahead they differ much more than
# by the car, and the far road lines up again once moved the way the world bent. The hint's arrows and its hand
# must stand where the hint does. A moment that does not come in time must fail and write no picture.
# Arguments: the vroomly binary and the source folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail
vroomly="$1"
source_dir="$2"
test_name=screenshot_autoplay
# shellcheck source=lib/screenshots.sh
source "$(dirname "$0")/lib/screenshots.sh"

seed=8
rest_bend=0,0.001 # the world curver's rest: straight sideways, the slight vertical bend it always keeps

# moment NAME WHEN ARGS...: the bot's run on a new record, pictured at the moment WHEN.
moment() {
  local name="$1" when="$2"
  shift 2
  shoot "$name" --autoplay --seed "$seed" --seconds 1200 --data-dir "$work/data-$name" --screenshot-when "$when" "$@"
  grep -q "^screenshot $out/$name.png: $when at frame [0-9]*$" "$work/$name.log" ||
    fail "$name: no line naming the moment's frame: $(tail -3 "$work/$name.log")"
}

frame_of() {
  grep -o ' at frame [0-9]*$' "$work/$1.log" | grep -o '[0-9]*'
}

# A moment bent and the same moment with the bend pinned at rest, side by side on the two cores.
moment_pair() {
  local name="$1" when="$2"
  (RANDOM=$BASHPID && moment "$name" "$when") &
  local bent=$!
  (RANDOM=$((BASHPID + 7)) && moment "${name}_rest" "$when" --bend "$rest_bend") &
  local rest=$!
  wait "$bent" || exit 1
  wait "$rest" || exit 1
  [ "$(frame_of "$name")" = "$(frame_of "${name}_rest")" ] ||
    fail "$name: the pinned bend changed the run (frame $(frame_of "$name"), at rest $(frame_of "${name}_rest"))"
}

check_picture() {
  local width height colours
  read -r width height colours <<<"$(picture_stats "$out/$1.png")"
  [ "$width" -eq 540 ] && [ "$height" -eq 960 ] || fail "$1 is ${width}x${height}, not the window's 540x960"
  [ "$colours" -gt 3000 ] || fail "$1 has only $colours colours: the track, sky and car did not draw"
}

# Pixels of two pictures that differ in the rows from TOP, HEIGHT rows high.
band_differing() {
  local count
  count=$(compare -metric AE -fuzz 6% -extract "540x$3+0+$2" "$1" "$4" null: 2>&1 || true)
  printf '%.0f' "$count"
}

# How far the bent picture's band of the far road is from the rest picture's, moved DX, DY pixels: the RMSE.
far_band="340x100+100+340" # the road from about 15 units ahead to the horizon, away from the picture's sides
moved_error() {
  local dx="$3" dy="$4" error
  error=$(compare -metric RMSE -extract "340x100+$((100 + dx))+$((340 + dy))" "$1" "$work/rest_band.png" \
    null: 2>&1 || true)
  printf '%.0f' "${error%% *}"
}

# best_move BENT REST AXIS: "error shift" of the move along x or y (0 included) that fits the far road best.
best_move() {
  local bent="$1" rest="$2" axis="$3" best="" best_shift=0 shift error
  convert "$rest" -crop "$far_band" +repage "$work/rest_band.png"
  for shift in -96 -64 -48 -32 -16 0 16 32 48 64 96; do
    if [ "$axis" = x ]; then
      error=$(moved_error "$bent" "$rest" "$shift" 0)
    else
      error=$(moved_error "$bent" "$rest" 0 "$shift")
    fi
    if [ -z "$best" ] || [ "$error" -lt "$best" ]; then
      best=$error
      best_shift=$shift
    fi
  done
  echo "$best $best_shift"
}

# check_bend NAME AXIS SIGN: the picture bends away from its rest twin more and more with the distance, and the far
# road fits best moved along AXIS (x: either way; y with SIGN + down the picture, - up it).
check_bend() {
  local name="$1" axis="$2" sign="$3" bent="$out/$1.png" rest="$out/$1_rest.png"
  check_picture "$name"
  check_picture "${name}_rest"
  # Shares in thousandths of the band: the bottom rows by the car, the rows from 15 units ahead to the horizon.
  local near far
  near=$(($(band_differing "$bent" 860 100 "$rest") * 1000 / (540 * 100)))
  far=$(($(band_differing "$bent" 300 200 "$rest") * 1000 / (540 * 200)))
  [ "$far" -gt 250 ] || fail "$name: only $far/1000 of the far road differs from the straight world"
  [ $((3 * near)) -lt "$far" ] ||
    fail "$name: the bend does not grow with the distance: $near/1000 differs by the car, $far/1000 far ahead"
  local along across still shift other
  read -r along shift <<<"$(best_move "$bent" "$rest" "$axis")"
  read -r across other <<<"$(best_move "$bent" "$rest" "$([ "$axis" = x ] && echo y || echo x)")"
  still=$(moved_error "$bent" "$rest" 0 0)
  [ "$shift" -ne 0 ] && [ "$along" -lt "$still" ] && [ "$along" -lt "$across" ] ||
    fail "$name: the far road does not fit best moved along $axis (best $shift px: $along, unmoved $still," \
      "the other way $other px: $across)"
  if { [ "$sign" = + ] && [ "$shift" -lt 0 ]; } || { [ "$sign" = - ] && [ "$shift" -gt 0 ]; }; then
    fail "$name: the far road moved $shift px along $axis, the wrong way"
  fi
  echo "$name: frame $(frame_of "$name"), $far/1000 bent far ahead and $near/1000 by the car, the far road" \
    "moved $shift px along $axis"
}

# Pixels of the picture's hint area (the middle of the lower half) within a little of COLOUR.
hint_pixels() {
  convert "$1" -crop 300x150+120+645 +repage -fuzz "$3" -fill black +opaque "$2" -fill white -opaque "$2" \
    -format '%[fx:round(mean*w*h)]' info:
}

moment_pair sideways sideways-bend
moment_pair upward upward-bend
moment_pair downward downward-bend
moment hint tutorial-hint

check_bend sideways x any
check_bend upward y +
check_bend downward y -

check_picture hint
arrow='rgb(255,217,61)'   # the arrows' fill
outline='rgb(83,51,25)'   # the dark rims of the arrows and of the hand's ring
arrows=$(hint_pixels "$out/hint.png" "$arrow" 8%)
rims=$(hint_pixels "$out/hint.png" "$outline" 10%)
arrows_without=$(hint_pixels "$out/sideways_rest.png" "$arrow" 8%)
[ "$arrows" -gt 1000 ] && [ "$arrows" -gt $((5 * arrows_without + 500)) ] ||
  fail "the hint's arrows are not on screen: $arrows arrow pixels, $arrows_without in a picture without the hint"
[ "$rims" -gt 1500 ] || fail "the hint's outlines are not on screen: $rims pixels"
echo "hint: frame $(frame_of hint), $arrows arrow and $rims outline pixels ($arrows_without without the hint)"

status=0
xvfb-run -a -n $((100 + ($$ + RANDOM) % 400)) -s "-screen 0 1280x1024x24" \
  "$vroomly" --autoplay --seed "$seed" --seconds 5 --screenshot "$work/never.png" --screenshot-when upward-bend \
  --content "$source_dir/content" --data-dir "$work/data-never" >"$work/never.log" 2>&1 || status=$?
[ "$status" -eq 1 ] || fail "a moment that never came exited with $status: $(tail -3 "$work/never.log")"
grep -q "upward-bend: the moment did not come in 300 frames" "$work/never.log" ||
  fail "a moment that never came did not say so: $(tail -3 "$work/never.log")"
[ ! -e "$work/never.png" ] || fail "a moment that never came wrote a picture"

echo "$test_name: ok"
