# shellcheck shell=bash
# Sourced by scripts/test.sh and the steps of scripts/test.d: what a step
# needs before it can check anything, test runs that fail when they select
# nothing, a display of its own, and waiting for something to happen instead
# of sleeping for it. The step sets `step` (its name) first.
#
# A step whose tool, display or program is missing checks nothing. Under
# CI (CI set; .ci/run sets it) that fails the step, naming what is missing;
# elsewhere the step is skipped and says SKIPPED, naming it.
steps_dir=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
# The checks of the runs below are python: Debian's, which scripts/setup.sh
# installs, before any on PATH (a version manager's shim there takes
# seconds to start, and a run may start several).
steps_python=/usr/bin/python3
[ -x "$steps_python" ] || steps_python=python3

# Ends the step for want of what the arguments name.
missing() {
  if [ -n "${CI:-}" ]; then
    echo "$step: FAILED: missing $*"
    exit 1
  fi
  echo "$step: SKIPPED: missing $*"
  exit 0
}

# Each command named must be on PATH.
need_tools() {
  local tool absent=()
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || absent+=("$tool"); done
  [ ${#absent[@]} -eq 0 ] || missing "${absent[*]} (installed by scripts/setup.sh)"
}

# Each program named must be built.
need_built() {
  local program absent=()
  for program in "$@"; do [ -x "$program" ] || absent+=("$program"); done
  [ ${#absent[@]} -eq 0 ] || missing "${absent[*]} (not built; is PELMORAN_GUI off?)"
}

# ctest, failing when its selection (-R, -L) selects no test: ctest itself
# says "No tests were found!!!" and succeeds. A selection of several
# alternatives ("^(a|b)$") fails when any one of them selects none
# (scripts/ctest_selects.py). The tests that skipped themselves, which ctest
# counts as passed, are listed with why; under CI one that no step runs by
# name fails the run (scripts/ctest_skips.py).
run_ctest() {
  local name=${step:-${0##*/}} report status=0
  "$steps_python" "$steps_dir/ctest_selects.py" "$name" "$@" || return 1
  report=$(mktemp)
  ctest --no-tests=error --output-junit "$report" "$@" || status=$?
  if [ -s "$report" ] || [ "$status" -eq 0 ]; then
    "$steps_python" "$steps_dir/ctest_skips.py" "$name" "$report" "$steps_dir/test.d" || status=1
  fi
  rm -f "$report"
  return "$status"
}

# Runs a test program with --gtest_filter=$1; the rest is the command that
# runs it (a wrapper such as xvfb-run first, the program last). A filter
# that names no test of the program runs nothing and succeeds, so each of
# its patterns must match a test that ran, not skipped (scripts/gtest_ran.py,
# on the run's report); the step fails naming each that did not.
run_gtest() {
  local filter=$1 report status=0
  shift
  report=$(mktemp)
  "$@" --gtest_filter="$filter" --gtest_output="json:$report" || status=$?
  if [ "$status" -eq 0 ] && ! "$steps_python" "$steps_dir/gtest_ran.py" "$filter" "$report"; then
    echo "${step:-${0##*/}}: FAILED: ${*: -1} did not run each test its filter names" >&2
    status=1
  fi
  rm -f "$report"
  return "$status"
}

# Runs the command until it succeeds, for at most $1 seconds; fails then.
poll() {
  local limit=$1
  shift
  local end=$((SECONDS + limit))
  until "$@"; do
    ((SECONDS < end)) || return 1
    sleep 0.1
  done
}

# Whether process $1, a child of the step not yet waited for, has ended.
ended() { ! kill -0 "$1" 2>/dev/null || [[ "$(ps -o stat= -p "$1")" == Z* ]]; }

# A folder of the step's own in `work`, removed when the step ends, as the
# display and the program whose process is in `app_pid` are ended then.
begin_work() {
  work=$(mktemp -d)
  app_pid=""
  trap end_work EXIT
}
end_work() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  stop_display
  rm -rf "$work"
}

# An X display of the step's own, exported in DISPLAY, and with "openbox"
# as $2 that window manager on it, each polled until it is up; their files
# go into folder $1. stop_display ends them.
display_pids=()
start_display() {
  local folder=$1 manager=${2:-}
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$folder/display" \
    2>"$folder/xvfb.log" &
  display_pids+=($!)
  poll 20 written_or_ended "$folder/display" $! || true
  [ -s "$folder/display" ] ||
    missing "an X display (Xvfb did not start: $(tail -n1 "$folder/xvfb.log"))"
  export DISPLAY=":$(head -n1 "$folder/display")"
  [ "$manager" = openbox ] || return 0
  openbox --startup "touch $folder/manager-ready" >"$folder/openbox.log" 2>&1 &
  display_pids+=($!)
  poll 20 test -e "$folder/manager-ready" || missing "a window manager (openbox did not start)"
}
written_or_ended() { [ -s "$1" ] || ended "$2"; }
stop_display() {
  local pid
  for pid in "${display_pids[@]}"; do kill "$pid" 2>/dev/null || true; done
}
