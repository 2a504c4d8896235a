#!/usr/bin/env bash
# The bot plays twenty runs headless on an empty data folder: vroomly must exit 0, print one line per run
# (distance, score, coins, gems), and leave a save.bin whose coins and gems grew from a first start's 300 and 4
# by exactly what the runs picked up. Arguments: the vroomly binary and the source folder.
set -euo pipefail
vroomly="$1"
source_dir="$2"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "autoplay_runs: $*" >&2
  exit 1
}

runs=20
status=0
"$vroomly" --headless --autoplay --runs "$runs" --seed 7 --data-dir "$work/data" --content "$source_dir/content" \
  >"$work/stdout" 2>"$work/stderr" || status=$?
[ "$status" -eq 0 ] || fail "vroomly exited with $status: $(tail -5 "$work/stderr")"

line='^run ([0-9]+): distance ([0-9]+\.[0-9]) score ([0-9]+) coins ([0-9]+) gems ([0-9]+)( paid ([0-9]+) gems to continue)?( \(time limit\))?$'
count=0
coins=0
gems=0
distance_sum=0
while IFS= read -r text; do
  [[ "$text" =~ $line ]] || fail "not a run line: '$text'"
  count=$((count + 1))
  [ "${BASH_REMATCH[1]}" -eq "$count" ] || fail "run $count is numbered ${BASH_REMATCH[1]}"
  distance_sum=$((distance_sum + ${BASH_REMATCH[2]%.*}))
  coins=$((coins + BASH_REMATCH[4]))
  gems=$((gems + BASH_REMATCH[5] - ${BASH_REMATCH[7]:-0}))
done <"$work/stdout"
[ "$count" -eq "$runs" ] || fail "$count run lines, not $runs"
[ "$distance_sum" -gt 0 ] || fail "the car never got going"

save="$work/data/save.bin"
[ -s "$save" ] || fail "no save.bin after the runs"
record="$(tr -d '\000' <"$save")"
saved_coins="$(grep -o '"coins":[0-9]*' <<<"$record" | head -1 | cut -d: -f2)"
saved_gems="$(grep -o '"premium":[0-9]*' <<<"$record" | head -1 | cut -d: -f2)"
[ "$saved_coins" -eq $((300 + coins)) ] || fail "save.bin holds $saved_coins coins, not 300 + $coins picked up"
[ "$saved_gems" -eq $((4 + gems)) ] || fail "save.bin holds $saved_gems gems, not 4 + $gems picked up less the continues paid"

echo "autoplay_runs: ok ($runs runs, $((distance_sum / runs)) units on average, $coins coins, $gems gems)"
