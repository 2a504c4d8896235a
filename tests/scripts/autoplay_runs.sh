#!/usr/bin/env bash
# The bot plays twenty runs headless on an empty data folder: vroomly must exit 0, print one line per run
# (distance, score, coins, gems), log a ledger entry for every run that names what the run's line names, and
# leave a save.bin whose coins and gems are the ledger's: a first start's 300 and 4, plus everything earned
# (runs, missions, rewards) less everything spent (the garage, continues). Arguments: the vroomly binary and
# the source folder.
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
distance_sum=0
declare -A run_coins run_gems
while IFS= read -r text; do
  [[ "$text" =~ $line ]] || fail "not a run line: '$text'"
  count=$((count + 1))
  [ "${BASH_REMATCH[1]}" -eq "$count" ] || fail "run $count is numbered ${BASH_REMATCH[1]}"
  distance_sum=$((distance_sum + ${BASH_REMATCH[2]%.*}))
  run_coins[$count]="${BASH_REMATCH[4]}"
  run_gems[$count]="${BASH_REMATCH[5]}"
done <"$work/stdout"
[ "$count" -eq "$runs" ] || fail "$count run lines, not $runs"
[ "$distance_sum" -gt 0 ] || fail "the car never got going"

entry='Autoplay ledger: (start|earned|spent) ([0-9]+) coins ([0-9]+) gems \((.*)\)$'
coins=0
gems=0
entries=0
spent=0
while IFS= read -r text; do
  [[ "$text" =~ $entry ]] || continue
  entries=$((entries + 1))
  sign=1
  [ "${BASH_REMATCH[1]}" = spent ] && sign=-1 && spent=$((spent + BASH_REMATCH[2]))
  coins=$((coins + sign * BASH_REMATCH[2]))
  gems=$((gems + sign * BASH_REMATCH[3]))
  if [[ "${BASH_REMATCH[4]}" =~ ^run\ ([0-9]+)$ ]]; then
    n="${BASH_REMATCH[1]}"
    [[ "$text" =~ $entry ]]
    [ "${BASH_REMATCH[2]}" -eq "${run_coins[$n]}" ] || fail "the ledger's run $n earned ${BASH_REMATCH[2]} coins, its line ${run_coins[$n]}"
    [ "${BASH_REMATCH[3]}" -eq "${run_gems[$n]}" ] || fail "the ledger's run $n earned ${BASH_REMATCH[3]} gems, its line ${run_gems[$n]}"
  fi
done <"$work/stderr"
[ "$entries" -gt "$runs" ] || fail "only $entries ledger entries for $runs runs"

save="$work/data/save.bin"
[ -s "$save" ] || fail "no save.bin after the runs"
record="$(tr -d '\000' <"$save")"
saved_coins="$(grep -o '"coins":[0-9]*' <<<"$record" | head -1 | cut -d: -f2)"
saved_gems="$(grep -o '"premium":[0-9]*' <<<"$record" | head -1 | cut -d: -f2)"
[ "$saved_coins" -eq "$coins" ] || fail "save.bin holds $saved_coins coins, the ledger $coins"
[ "$saved_gems" -eq "$gems" ] || fail "save.bin holds $saved_gems gems, the ledger $gems"

echo "autoplay_runs: ok ($runs runs, $((distance_sum / runs)) units on average, $coins coins and $gems gems kept, $spent coins spent)"
