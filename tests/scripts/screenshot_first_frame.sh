#!/usr/bin/env bash
# A picture of the very first frame shows the first scene rather than a black window, and a screenshot run,
# whose frames before a moment go by far faster than sounds can be heard, plays none of them.
# Arguments: the vroomly binary and the source folder. Set VROOMLY_SCREENSHOT_DIR to keep the pictures.
set -euo pipefail
vroomly="$1"
source_dir="$2"
test_name=screenshot_first_frame
# shellcheck source=lib/screenshots.sh
source "$(dirname "$0")/lib/screenshots.sh"

shoot first --frames 1
read -r width height colours <<<"$(picture_stats "$out/first.png")"
[ "$colours" -gt 100 ] || fail "the first frame's picture has only $colours colours: nothing was drawn"

shoot hint --autoplay --seed 2 --screenshot-when tutorial-hint
if grep -q "channels busy\|SdlAudioBackend" "$work/hint.log"; then
  fail "a screenshot run played sound: $(grep -m 2 "channels busy\|SdlAudioBackend" "$work/hint.log")"
fi
echo "$test_name: ok (${width}x${height}, $colours colours in the first frame)"
