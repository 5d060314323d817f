#!/bin/sh
# Two app processes race on loopback through one relay and agree on the places; a third, arriving once the room is
# ready, lands in the next session. Arguments: the driver, the relay.
set -eu
drive=$1
relay=$2
. "$(dirname "$0")/relay.sh"
for peer in a b; do
  "$drive" --relay "$url" --data-dir "$work/$peer" --verbose "$here/race-peer.drive" >"$work/$peer.txt" 2>&1 &
  eval "pid_$peer=\$!"
done
# The third comes once the first two have met and waited out the matchmaking clock.
for _ in $(seq 1200); do grep -q "The race starts" "$work/a.txt" 2>/dev/null && break; sleep 0.1; done
"$drive" --relay "$url" --data-dir "$work/c" --verbose "$here/race-late-peer.drive" >"$work/c.txt" 2>&1 || {
  cat "$work/c.txt"; exit 1; }
status=0
wait "$pid_a" || status=1
wait "$pid_b" || status=1
grep -h -E "^race_online|Start game|room is ready|race starts" "$work/a.txt" "$work/b.txt" "$work/c.txt" || true
grep -q "glidero_session_version_2.0_0" "$work/a.txt" && grep -q "glidero_session_version_2.0_0" "$work/b.txt" || {
  echo "the first two did not meet in session 0"; status=1; }
grep -q "glidero_session_version_2.0_1" "$work/c.txt" || { echo "the late peer is not in session 1"; status=1; }
# One first place and one second: each score is that of its place.
scores=$(sed -n 's/^race_online: Success, .*score \([0-9]*\) of .*/\1/p' "$work/a.txt" "$work/b.txt" | sort | tr '\n' ' ')
[ "$scores" = "200 300 " ] || { echo "places disagree: scores $scores"; status=1; }
[ $status -eq 0 ] || tail -n 30 "$work/a.txt" "$work/b.txt"
exit $status
