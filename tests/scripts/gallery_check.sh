#!/usr/bin/env bash
# The gallery's headless check over the shipped content: every placeholder of every segment has a model in
# every zone that shows it, so vroomly exits 0 and prints its summary; asking for a zone that does not exist
# fails with the zones there are. Arguments: the vroomly binary and the source folder.
set -euo pipefail
vroomly="$1"
source_dir="$2"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "gallery_check: $*" >&2
  exit 1
}

status=0
"$vroomly" --gallery --headless --content "$source_dir/content" --data-dir "$work/data" \
  >"$work/out" 2>"$work/err" || status=$?
[ "$status" -eq 0 ] || fail "the shipped content has placeholders without a model (exit $status):
$(cat "$work/out")"
summary="$(tail -1 "$work/out")"
[[ "$summary" =~ ^gallery:\ ([0-9]+)\ segments\ in\ ([0-9]+)\ zones\ \(.*\)\ checked,\ 0\ placeholders ]] ||
  fail "unexpected summary: $summary"
[ "${BASH_REMATCH[1]}" -gt 0 ] && [ "${BASH_REMATCH[2]}" -gt 0 ] || fail "nothing was checked: $summary"
[ ! -e "$work/data/save.bin" ] || fail "the check wrote a player record"

status=0
"$vroomly" --gallery --headless --zone moon --content "$source_dir/content" --data-dir "$work/data" \
  >/dev/null 2>"$work/err" || status=$?
[ "$status" -eq 1 ] || fail "an unknown zone exited with $status, not 1"
grep -q "no zone named 'moon' (the zones are tutorial, toy" "$work/err" || fail "no useful message: $(cat "$work/err")"
echo "gallery_check: ok ($summary)"
