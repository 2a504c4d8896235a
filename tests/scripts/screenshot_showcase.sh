#!/usr/bin/env bash
# The showcase in a real window under a virtual X server: the picture after 30 frames must be a real drawing
# (thousands of colours), the same frame drawn again must come out the same, and the same frame with the
# world bent another way must differ over a large part of the picture; with --lang de_DE the texts, and only
# they, change from the English ones. A run in real time must end cleanly,
# and a headless screenshot must be refused with a reason.
# Arguments: the vroomly binary and the source folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail
vroomly="$1"
source_dir="$2"
test_name=screenshot_showcase
# shellcheck source=lib/screenshots.sh
source "$(dirname "$0")/lib/screenshots.sh"

shoot showcase_straight --showcase --frames 30 --bend 0,0.001
shoot showcase_straight_again --showcase --frames 30 --bend 0,0.001
shoot showcase_bent --showcase --frames 30 --bend 0.35,0.003
shoot showcase_english --showcase --frames 30 --bend 0,0.001 --lang en_US
shoot showcase_german --showcase --frames 30 --bend 0,0.001 --lang de_DE

read -r width height colours <<<"$(picture_stats "$out/showcase_straight.png")"
[ "$width" -eq 540 ] && [ "$height" -eq 960 ] || fail "the picture is ${width}x${height}, not the window's 540x960"
[ "$colours" -gt 3000 ] || fail "only $colours colours: the road, sky, car and text did not draw"

total=$((width * height))
same=$(pixels_differing "$out/showcase_straight.png" "$out/showcase_straight_again.png")
[ "$same" -lt $((total / 200)) ] || fail "the same frame drawn twice differs in $same pixels"
bent=$(pixels_differing "$out/showcase_straight.png" "$out/showcase_bent.png")
[ "$bent" -gt $((total / 10)) ] || fail "bending the world changed only $bent of $total pixels"
german=$(pixels_differing "$out/showcase_english.png" "$out/showcase_german.png")
[ "$german" -gt 2000 ] || fail "--lang de_DE changed only $german pixels: the texts did not follow the language"
[ "$german" -lt $((total / 10)) ] || fail "--lang de_DE changed $german pixels: more than the texts changed"

status=0
xvfb-run -a -n $((100 + ($$ + RANDOM) % 400)) -s "-screen 0 1280x1024x24" \
  "$vroomly" --showcase --frames 20 --content "$source_dir/content" --data-dir "$work/data" \
  >"$work/realtime.log" 2>&1 || status=$?
[ "$status" -eq 0 ] || fail "a real-time window run of 20 frames exited with $status: $(tail -5 "$work/realtime.log")"

status=0
"$vroomly" --headless --showcase --frames 5 --screenshot "$work/none.png" --data-dir "$work/data" \
  2>"$work/headless.log" || status=$?
[ "$status" -ne 0 ] || fail "a headless screenshot claimed success"
grep -q "nothing to capture" "$work/headless.log" || fail "a headless screenshot did not say why: $(cat "$work/headless.log")"
[ ! -e "$work/none.png" ] || fail "a headless run wrote a picture"

echo "$test_name: ok ($colours colours; the bend changed $bent of $total pixels, a redraw $same)"
