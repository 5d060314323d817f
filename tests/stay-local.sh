#!/usr/bin/env bash
# Usage: tests/stay-local.sh LIBRARY. Within tools/own-network's namespace only (elsewhere a fault here could reach
# out): a connection beyond the namespace stops its process with a line that names it; loopback and the namespace's
# own address are reached as ever.
set -uo pipefail
guard=$1
if [[ ${ORVESSA_OWN_NETWORK:-} != 1 ]]; then
  echo "Runs only in the network namespace of tools/own-network (./test makes one)"
  exit 77
fi
fail() {
  echo "$*" >&2
  exit 1
}
for address in 10.0.0.5 192.0.2.1 "[2001:db8::1]"; do
  output=$(LD_PRELOAD=$guard bash -c "exec 3<>/dev/tcp/${address//[\[\]]/}/8443" 2>&1)
  status=$?
  ((status == 134)) || fail "a connection to $address was not stopped (exit $status): $output"
  [[ $output == *"to ${address//[\[\]]/} port 8443 would leave this machine"* ]] || fail "no line names $address: $output"
done
for address in 127.0.0.1 127.0.0.2 10.231.0.1 ::1; do
  output=$(LD_PRELOAD=$guard bash -c "exec 3<>/dev/tcp/$address/1" 2>&1)
  status=$?
  ((status == 1)) || fail "a connection to $address on this machine was stopped (exit $status): $output"
done
echo "Stays local"
