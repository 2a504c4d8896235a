#!/usr/bin/env bash
# Starts vroomly headless on an empty data folder for a few frames: it must exit 0 and leave a save.bin
# that begins with a plausible length prefix. Arguments: the vroomly binary and the source folder.
set -euo pipefail
vroomly="$1"
source_dir="$2"

data="$(mktemp -d)"
trap 'rm -rf "$data"' EXIT

fail() {
  echo "headless_start: $*" >&2
  exit 1
}

status=0
"$vroomly" --headless --data-dir "$data/save" --frames 5 --content "$source_dir/content" 2>"$data/stderr" || status=$?
[ "$status" -eq 0 ] || fail "vroomly exited with $status: $(cat "$data/stderr")"

save="$data/save/save.bin"
[ -s "$save" ] || fail "no save.bin in the empty data folder after a start"

# The record is prefixed with its length, 7 bits per byte, low bits first; a set top bit means more follow.
read -r -a bytes <<<"$(od -An -tu1 -N5 "$save")"
length=0
shift_bits=0
for byte in "${bytes[@]}"; do
  length=$((length | ((byte & 127) << shift_bits)))
  shift_bits=$((shift_bits + 7))
  if [ "$byte" -lt 128 ]; then
    break
  fi
done
size=$(stat -c %s "$save")
prefix=$((shift_bits / 7))
[ "$length" -gt 0 ] || fail "save.bin does not start with a length prefix"
[ $((prefix + length)) -le "$size" ] || fail "length prefix $length does not fit a file of $size bytes"
[ "$(dd if="$save" bs=1 skip="$prefix" count=1 2>/dev/null)" = "{" ] || fail "the record after the prefix is not JSON"

status=0
"$vroomly" --frames 2>/dev/null || status=$?
[ "$status" -eq 2 ] || fail "a bad option exited with $status, not 2"
echo "headless_start: ok (save.bin holds a record of $length bytes)"
