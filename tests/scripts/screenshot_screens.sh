#!/usr/bin/env bash
# The screens shown over the game (--open), each in a real window under a virtual X server over the same
# frame of the same run: every popup layout, the quit prompt and the parental gate must cover a large part of
# the picture, the layouts must differ from each other, the input blocker must darken the whole picture, and
# --safe-area must move the popup's panel clear of the pretend notch.
# Arguments: the vroomly binary and the source folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail
vroomly="$1"
source_dir="$2"
test_name=screenshot_screens
# shellcheck source=lib/screenshots.sh
source "$(dirname "$0")/lib/screenshots.sh"

frame=(--frames 90 --seed 3)
shoot game "${frame[@]}"
for screen in quit-prompt notice choice unlock parental-gate input-blocker; do
  shoot "$screen" "${frame[@]}" --open "$screen"
done
shoot notice_safe_area "${frame[@]}" --open notice --safe-area

total=$((540 * 960))
for screen in quit-prompt notice choice unlock parental-gate; do
  covered=$(pixels_differing "$out/game.png" "$out/$screen.png")
  [ "$covered" -gt $((total / 4)) ] || fail "--open $screen changed only $covered of $total pixels"
done
for pair in "quit-prompt choice" "notice unlock" "notice quit-prompt" "unlock parental-gate"; do
  read -r first second <<<"$pair"
  differing=$(pixels_differing "$out/$first.png" "$out/$second.png")
  [ "$differing" -gt 2000 ] || fail "$first and $second look the same ($differing pixels differ)"
done

brightness() { identify -format '%[fx:mean]' "$1"; }
game_light=$(brightness "$out/game.png")
blocked_light=$(brightness "$out/input-blocker.png")
awk -v game="$game_light" -v blocked="$blocked_light" 'BEGIN { exit !(blocked < game * 0.7) }' ||
  fail "the input blocker did not darken the picture (mean $blocked_light against $game_light)"

moved=$(pixels_differing "$out/notice.png" "$out/notice_safe_area.png")
[ "$moved" -gt 1000 ] || fail "--safe-area left the popup where it was ($moved pixels differ)"

echo "$test_name: ok (the blocker darkens the mean from $game_light to $blocked_light; --safe-area moved $moved pixels)"
