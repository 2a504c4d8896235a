#!/usr/bin/env bash
# The collectable adjustment tool on a segment file with comments: a dry run writes nothing; a real run moves
# the coins onto the platform, keeps the comments and the untouched rows byte for byte, leaves a .bak, and a
# second run has nothing to do. Bad files are refused and left as they were. Arguments: the vroomly binary
# and the source folder.
set -euo pipefail
vroomly="$1"
tool="${VROOMLY_ADJUST_COLLECTABLES:-$(dirname "$vroomly")/../tools/adjust_collectables/vroomly-adjust-collectables}"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

fail() {
  echo "adjust_collectables: $*" >&2
  exit 1
}

[ -x "$tool" ] || fail "no tool at $tool"

segments="$work/segments.json"
cat >"$segments" <<'JSON'
{
  // Designers' notes stay where they are.
  "assets": {
    "Hop": {
      "components": [{"component": "SegmentController", "rows": [
        {"center": {"walkable": "WalkableLenght2"}},  // the platform
        {"center": {"collectable": "Single"}},
        {"left": {"obstacle": "Full"}} /* untouched */
      ]}]
    }
  }
}
JSON
original="$(cat "$segments")"

out="$("$tool" "$segments" --dry-run)" || fail "dry run failed: $out"
[[ "$out" == *"Hop row 1 center: collectable moved onto the WalkableLenght2 of row 0"* ]] || fail "dry run did not report the move: $out"
[ "$(cat "$segments")" == "$original" ] || fail "the dry run changed the file"
[ ! -e "$segments.bak" ] || fail "the dry run left a backup"

out="$("$tool" "$segments")" || fail "the run failed: $out"
[ "$(cat "$segments.bak")" == "$original" ] || fail "the backup is not the old file"
grep -q '// Designers'"'"' notes stay where they are.' "$segments" || fail "the first comment was lost"
grep -q '}},  // the platform' "$segments" || fail "the comment after the changed row was lost"
grep -qF '{"left": {"obstacle": "Full"}} /* untouched */' "$segments" || fail "the untouched row changed"
grep -qF '{"center": {"walkable": "WalkableLenght2", "children": [{"collectable": "Single", "PositionBaseLine": [0, 2.5, 4], "position": [0, 2.5, 4]}]}},' "$segments" ||
  fail "the coin is not on the platform: $(cat "$segments")"
ls "$work" | grep -qv -e '^segments.json$' -e '^segments.json.bak$' && fail "a temporary file was left: $(ls "$work")"

adjusted="$(cat "$segments")"
out="$("$tool" "$segments")" || fail "the second run failed: $out"
[[ "$out" == *"nothing to move"* ]] || fail "the second run moved something: $out"
[ "$(cat "$segments")" == "$adjusted" ] || fail "the second run changed the file"

# Refused files stay exactly as they were and get no backup.
refuse() {
  local name="$1" text="$2" message="$3"
  local file="$work/$name.json"
  printf '%s' "$text" >"$file"
  local status=0
  "$tool" "$file" >"$work/out" 2>"$work/err" || status=$?
  [ "$status" -ne 0 ] || fail "$name: accepted"
  grep -qF "$message" "$work/err" || fail "$name: no clear error: $(cat "$work/err")"
  [ "$(cat "$file")" == "$text" ] || fail "$name: the file changed"
  [ ! -e "$file.bak" ] || fail "$name: a backup was written"
}
refuse not_json '{"assets": {' "not valid JSON"
refuse settings '{"musicVolume": 1}' "not a segment file"
refuse no_rows '{"assets": {"S": {"components": [{"component": "SegmentController", "pathParent": "Path"}]}}}' \
  "its SegmentController has no \"rows\""
# A comment inside a row that would be rewritten: refused rather than dropped.
refuse inner_comment '{"assets": {"S": {"components": [{"component": "SegmentController", "rows": [
  {"center": [{"walkable": "Ramp"}, // ramp
              {"collectable": "Single"}]}]}]}}}' "holds a comment"

status=0
"$tool" >/dev/null 2>&1 || status=$?
[ "$status" -eq 2 ] || fail "no arguments gave $status, not the usage error"
"$tool" "$work/missing.json" 2>"$work/err" && fail "a missing file was accepted"
grep -qF "can't read the file" "$work/err" || fail "a missing file gave no clear error"
echo "adjust_collectables: ok"
