#!/usr/bin/env bash
# The simulator as a normal user runs it, in a network and mount namespace
# of its own (its own loopback, port 111 and /run, so neither the machine's
# portmapper nor the pyvisa step's port is touched): with no portmapper, a
# user without privileges gets one line saying what to do and root serves
# port 111 itself; with rpcbind started, the simulator run as nobody
# registers with it, a killed one's registration is replaced, the program's
# discovery finds it through port 111, and its end unregisters it; two
# started at the same moment over a killed one's registration, round after
# round, leave one ready and registered and the other refused; an rpcbind
# that serves only its local socket (no /etc/services, so no port 111) is
# named as what is missing, never announced as port 111.
set -euo pipefail
[ -n "${SIM_RPCBIND_TRACE:-}" ] && { exec 9>>"$SIM_RPCBIND_TRACE"; BASH_XTRACEFD=9; set -x; }
top=$(cd "$(dirname "$0")/../.." && pwd)
sim=${PELMORAN_SIM:-$top/build/sim/pelmoran-sim}
tests=$top/build/instrument/tests/instrument_tests
fail() { echo "sim rpcbind: $*" >&2; exit 1; }
source "$top/scripts/steps.sh"

if [ "${1:-}" != --inside ]; then
  [ -x "$sim" ] && [ -x "$tests" ] || fail "build the simulator and instrument_tests first"
  command -v rpcbind >/dev/null || fail "rpcbind is not installed (scripts/setup.sh)"
  sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
  exec $sudo timeout 120 unshare --net --mount bash "$0" --inside
fi

ip link set lo up
mount -t tmpfs tmpfs /run
work=$(mktemp -d)
chmod 755 "$work"
cp "$sim" "$work/pelmoran-sim"  # where nobody may run it, wherever the build is
sim=$work/pelmoran-sim
out=$work/out
err=$work/err
simpid="" rpcbindpid=""
cleanup() {
  [ -n "$simpid" ] && kill -9 $simpid 2>/dev/null
  [ -n "$rpcbindpid" ] && kill "$rpcbindpid" 2>/dev/null && wait "$rpcbindpid" 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT
nobody=(setpriv --reuid=65534 --regid=65534 --clear-groups)  # execs: the pid stays the same

# Starts the simulator (the command given) in the background and waits for
# its ready line. The output is emptied first: the background job opens it
# only later, and the last one's ready line must not be taken for its own.
start() {
  : >"$out"
  "$@" --quiet >"$out" 2>"$err" &
  simpid=$!
  for _ in $(seq 100); do
    grep -q '^ready' "$out" && return 0
    kill -0 "$simpid" 2>/dev/null || break
    sleep 0.05
  done
  cat "$err" >&2
  fail "the simulator did not start: $*"
}
stop() {
  kill -TERM "$simpid"
  local status=0
  wait "$simpid" || status=$?
  simpid=""
  [ "$status" -eq 0 ] || fail "the simulator ended with status $status on SIGTERM"
}
discovery_finds() {
  PELMORAN_SIM_RUNNING_MODEL=$1 run_gtest Discovery.TheIpPathFindsARunningSimulatorThroughPort111 \
    "$tests" >"$work/gtest" 2>&1 ||
    { cat "$work/gtest" >&2; fail "the program's discovery did not find $1"; }
}
core_registered() { rpcinfo -p 127.0.0.1 | awk '$1 == 395183 && $2 == 1 && $3 == "tcp" {print $4}'; }

# No portmapper at all.
status=0
"${nobody[@]}" timeout 10 "$sim" --quiet >"$out" 2>"$err" || status=$?
[ "$status" -eq 1 ] || fail "without rpcbind, as nobody: status $status, not 1"
expected="pelmoran-sim: TCP port 111: Permission denied; no rpcbind runs to register with: install and start rpcbind, or run as root"
[ "$(cat "$err")" = "$expected" ] || fail "without rpcbind, as nobody, it said: $(cat "$err")"
[ ! -s "$out" ] || fail "without rpcbind, as nobody, it printed: $(cat "$out")"
start "$sim" --model KRV1000
grep -qx 'ready portmapper=111 core=[0-9]*' "$out" || fail "as root: $(cat "$out")"
discovery_finds KRV1000
stop

# The system's portmapper.
rpcbind -f &
rpcbindpid=$!
for _ in $(seq 100); do [ -S /run/rpcbind.sock ] && break; sleep 0.05; done
[ -S /run/rpcbind.sock ] || fail "rpcbind did not start"

start "${nobody[@]}" "$sim" --model KRV2000
[ -n "$(core_registered)" ] || fail "no registration after the simulator's start"

# A second one while the first runs is refused, and the first keeps its name.
status=0
"${nobody[@]}" timeout 10 "$sim" --quiet >/dev/null 2>"$work/second" || status=$?
[ "$status" -eq 1 ] && grep -q 'is another simulator running' "$work/second" ||
  fail "a second simulator: status $status, $(cat "$work/second")"
[ -n "$(core_registered)" ] || fail "the second simulator took the first one's registration"
kill -9 "$simpid"  # killed: its registration stays behind
wait "$simpid" 2>/dev/null || true
simpid=""
[ -n "$(core_registered)" ] || fail "the killed simulator's registration is gone"

start "${nobody[@]}" "$sim" --model KRV1000X
core=$(sed -n 's/^ready portmapper=111 core=\([0-9]*\) rpcbind$/\1/p' "$out")
[ -n "$core" ] || fail "as nobody with rpcbind: $(cat "$out")"
[ "$(core_registered)" = "$core" ] || fail "rpcbind names port $(core_registered), not $core"
discovery_finds KRV1000X
stop
[ -z "$(core_registered)" ] || fail "the registration outlived the simulator"

# Two at the same moment over a killed one's registration: one is ready, the
# other refused with its message, and rpcbind names the one that runs, also
# once the refused one has ended. The one ready is killed in turn, so every
# round starts from a stale registration.
start "${nobody[@]}" "$sim" --model KRV1000X
kill -9 "$simpid"
wait "$simpid" 2>/dev/null || true
simpid=""
rounds=${SIM_RPCBIND_ROUNDS:-20}
for round in $(seq "$rounds"); do
  [ -n "$(core_registered)" ] || fail "round $round: no registration left to start from"
  : >"$work/a.out"
  : >"$work/b.out"
  "${nobody[@]}" "$sim" --quiet >"$work/a.out" 2>"$work/a.err" &
  a=$!
  "${nobody[@]}" "$sim" --quiet >"$work/b.out" 2>"$work/b.err" &
  b=$!
  simpid="$a $b"
  settled() { grep -q '^ready' "$work/$1.out" || ! kill -0 "$2" 2>/dev/null; }
  for _ in $(seq 200); do
    settled a "$a" && settled b "$b" && break
    sleep 0.05
  done
  if grep -q '^ready' "$work/a.out"; then
    winner=$a loser=$b lost=b won=a
  else
    winner=$b loser=$a lost=a won=b
  fi
  grep -q '^ready' "$work/$lost.out" && fail "round $round: both simulators said ready"
  status=0
  wait "$loser" || status=$?
  simpid=$winner
  core=$(sed -n 's/^ready portmapper=111 core=\([0-9]*\) rpcbind$/\1/p' "$work/$won.out")
  [ -n "$core" ] || fail "round $round: neither is ready: $(cat "$work/a.err" "$work/b.err")"
  expected="pelmoran-sim: rpcbind already names a VXI-11 server at port $core, which answers: is another simulator running?"
  [ "$status" -eq 1 ] && [ "$(cat "$work/$lost.err")" = "$expected" ] ||
    fail "round $round: the second simulator ended with status $status: $(cat "$work/$lost.err")"
  [ "$(core_registered)" = "$core" ] ||
    fail "round $round: rpcbind names port $(core_registered), not the running one's $core"
  kill -9 "$winner"
  wait "$winner" 2>/dev/null || true
  simpid=""
done
echo "sim rpcbind: $rounds rounds of two at the same moment, one ready each time"
start "${nobody[@]}" "$sim" --model KRV1000X
stop
[ -z "$(core_registered)" ] || fail "the registration outlived the last simulator"

# rpcbind without /etc/services serves only its local socket.
kill "$rpcbindpid"
wait "$rpcbindpid" 2>/dev/null || true
rpcbindpid=""
rm -f /run/rpcbind.sock  # left behind: the wait below is for the new one
mount --bind /dev/null /etc/services
rpcbind -f >"$work/rpcbind.log" 2>&1 &
rpcbindpid=$!
for _ in $(seq 100); do [ -S /run/rpcbind.sock ] && break; sleep 0.05; done
[ -S /run/rpcbind.sock ] || fail "rpcbind without /etc/services did not start: $(cat "$work/rpcbind.log")"
status=0
"${nobody[@]}" timeout 10 "$sim" --quiet >"$out" 2>"$err" || status=$?
expected="pelmoran-sim: rpcbind does not answer on TCP port 111, where the program looks for instruments (the connection was refused): restart it with /etc/services in place (package netbase)"
[ "$status" -eq 1 ] && [ "$(cat "$err")" = "$expected" ] ||
  fail "with rpcbind off port 111: status $status, $(cat "$err")"
[ ! -s "$out" ] || fail "with rpcbind off port 111 it printed: $(cat "$out")"
echo "sim rpcbind: ok"
