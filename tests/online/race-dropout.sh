#!/bin/sh
# A peer that vanishes in the middle of an online race leaves it; the other races on to the end and wins.
# Arguments: the driver, the relay.
set -eu
drive=$1
relay=$2
. "$(dirname "$0")/relay.sh"
"$drive" --relay "$url" --data-dir "$work/a" --verbose "$here/race-peer.drive" >"$work/a.txt" 2>&1 &
stays=$!
"$drive" --relay "$url" --data-dir "$work/b" --verbose "$here/race-leaver.drive" >"$work/b.txt" 2>&1 || true
status=0
wait "$stays" || status=1
# It left in the race, by its kill, not at a step that failed before.
grep -q "The race starts" "$work/b.txt" && ! grep -q "race-leaver.drive:" "$work/b.txt" || {
  echo "the leaver did not leave in the middle of the race"; tail -n 5 "$work/b.txt"; status=1; }
grep -q "^race_online: Success, .*score 300 of 300" "$work/a.txt" || { echo "the one who stayed did not win"; status=1; }
[ $status -eq 0 ] || tail -n 30 "$work/a.txt"
exit $status
