#!/usr/bin/env bash
# Usage: pose_tool.sh ORVESSA-POSE. The pose tool's output and its errors, as a person or a script reads them.
set -euo pipefail
tool=$1
photos=/usr/share/doc/opencv-doc/examples/data
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
fail() {
  echo "pose_tool: $*" >&2
  exit 1
}

"$tool" "$photos/messi5.jpg" "$photos/fruits.jpg" >"$scratch/out"
grep -qx "$photos/messi5.jpg: 1 people" "$scratch/out" || fail "messi5.jpg: not one person"
grep -qx "$photos/fruits.jpg: 0 people" "$scratch/out" || fail "fruits.jpg: not nobody"
[[ $(grep -c '^person ' "$scratch/out") == 1 ]] || fail "not one person line"
[[ $(grep -cE '^[A-Z][A-Za-z]+ [0-9.-]+ [0-9.-]+ [01]\.[0-9]{2}$' "$scratch/out") == 33 ]] || fail "not 33 landmarks"
grep -qE '^LeftShoulder ' "$scratch/out" || fail "landmarks not by their names"

status=0
"$tool" --models "$scratch/none" "$photos/messi5.jpg" >/dev/null 2>"$scratch/err" || status=$?
((status == 2)) || fail "a missing model exits $status"
grep -q "pose_detector.onnx is missing" "$scratch/err" || fail "a missing model says: $(cat "$scratch/err")"

echo "not a picture" >"$scratch/bad.jpg"
status=0
"$tool" "$scratch/bad.jpg" "$photos/fruits.jpg" >"$scratch/out" 2>"$scratch/err" || status=$?
((status == 1)) || fail "an unreadable picture exits $status"
grep -q "bad.jpg: the picture is damaged" "$scratch/err" || fail "an unreadable picture says: $(cat "$scratch/err")"
grep -q "fruits.jpg: 0 people" "$scratch/out" || fail "an unreadable picture stops the others"
