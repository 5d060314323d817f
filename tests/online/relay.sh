# Sourced by the online tests: starts the relay on a free loopback port, in a work folder that goes at the end.
# Sets work, here, url and relay_pid; needs relay.
work=$(mktemp -d)
trap 'kill "$relay_pid" 2>/dev/null; rm -rf "$work"' EXIT
"$relay" --listen 127.0.0.1:0 >"$work/relay.txt" &
relay_pid=$!
for _ in $(seq 50); do grep -q Relaying "$work/relay.txt" && break; sleep 0.1; done
url=$(sed -n 's/^Relaying on //p' "$work/relay.txt")
here=$(dirname "$0")
