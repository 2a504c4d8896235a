#!/usr/bin/env bash
# The gallery in a real window under a virtual X server: one picture of the first segment of every zone of the
# shipped catalogue. Each must be a real drawing, and no two zones may look alike (their roads, scenery, sky,
# fog and light differ). Arguments: the vroomly binary and the source folder. Set VROOMLY_SCREENSHOT_DIR to
# keep the pictures.
set -euo pipefail
vroomly="$1"
source_dir="$2"
test_name=gallery_screenshots
# shellcheck source=lib/screenshots.sh
source "$(dirname "$0")/lib/screenshots.sh"

# The zones, in the catalogue's order, as the headless gallery names them in its summary.
"$vroomly" --gallery --headless --content "$source_dir/content" --data-dir "$work/data" \
  >"$work/zones.log" 2>/dev/null || fail "the headless gallery failed: $(cat "$work/zones.log")"
zone_list="$(sed -n 's/^gallery: .* zones (\(.*\)) checked.*$/\1/p' "$work/zones.log")"
[ -n "$zone_list" ] || fail "could not read the zones: $(cat "$work/zones.log")"
IFS=', ' read -r -a zones <<<"$zone_list"
[ "${#zones[@]}" -ge 2 ] || fail "only one zone to compare: $zone_list"

for zone in "${zones[@]}"; do
  shoot "gallery_$zone" --gallery --zone "$zone" --frames 60
  read -r width height colours <<<"$(picture_stats "$out/gallery_$zone.png")"
  [ "$width" -eq 540 ] && [ "$height" -eq 960 ] || fail "$zone: the picture is ${width}x${height}"
  [ "$colours" -gt 500 ] || fail "$zone: only $colours colours, the segment did not draw"
done

total=$((540 * 960))
for ((i = 0; i < ${#zones[@]}; ++i)); do
  for ((j = i + 1; j < ${#zones[@]}; ++j)); do
    a="${zones[i]}"
    b="${zones[j]}"
    differing=$(pixels_differing "$out/gallery_$a.png" "$out/gallery_$b.png")
    [ "$differing" -gt $((total / 20)) ] || fail "zones $a and $b look alike: only $differing pixels differ"
  done
done
echo "$test_name: ok (${#zones[@]} zones: $zone_list, every pair differs)"
