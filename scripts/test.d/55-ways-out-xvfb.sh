#!/usr/bin/env bash
# Every way out of the shipped program, on a real X display with a window
# manager (Xvfb and openbox), driven by real key presses and mouse clicks
# (xdotool): File > Exit by mouse and by keys with no, one and several
# waveform windows, in Chinese and in English; an unsaved waveform and each
# answer of its save prompt (Cancel, Esc and the prompt's close box keep
# the program and the waveform; after Esc, the first click on the waveform
# window's close box, the pointer resting there, asks again);
# the main window's close box; Ctrl+F4 on every waveform window, then Exit;
# Exit after the print preview and the table have been open; a start beside a
# stale Wayland name. Each run must
# end with status 0 and nothing on stderr; most run WAYS_OUT_REPEATS times
# (2 by default). The no-window File > Exit runs once more under valgrind's
# memcheck: the write after a free it once made happens inside Qt's own
# code, which AddressSanitizer does not see.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${PELMORAN_BUILD_DIR:-$top/build}"
program="$build/app/pelmoran"
# The same program with the script of app/Drive.h, which says where the
# waveform window's close box is.
driven="$build/app/tests/driven/pelmoran-driven"
step=55-ways-out-xvfb
source "$top/scripts/steps.sh"
need_tools Xvfb openbox xdotool valgrind
need_built "$program" "$driven"
repeats="${WAYS_OUT_REPEATS:-2}"

begin_work

fail() {
  echo "$step: FAILED: $case_name: $*"
  [ -n "${run:-}" ] && [ -s "$run/err" ] && sed 's/^/  stderr: /' "$run/err" | head -40
  exit 1
}

start_display "$work" openbox

# Two small waveform files for the command line.
for name in sine ramp tri; do
  awk -v n="$name" 'BEGIN { for (i = 0; i < 200; i++)
    printf "%.4f\n", n == "sine" ? sin(i / 10) : n == "ramp" ? i / 200 : (i % 50) / 50 }' \
    >"$work/$name.csv"
done

# Lays the shipped program (or, with `drive` set, the driven one running
# that script) out in a folder of its own for each start (it writes its
# language choice beside itself) and starts it in language $1 with the
# further arguments; sets app_pid, main (the main window) and run.
# Qt's platform is xcb unless qpa names another (empty: none named);
# extra_env holds further NAME=value words for the program's environment.
runs=0
start() {
  local language=$1 from="$build/app" name=pelmoran
  shift
  driven_run=${drive:+yes}
  [ -z "${drive:-}" ] || { from=$(dirname "$driven"); name=$(basename "$driven"); }
  runs=$((runs + 1))
  run="$work/run$runs"
  mkdir -p "$run/program" "$run/home" "$run/runtime"
  chmod 700 "$run/runtime"
  for entry in "$from"/*; do
    case "$(basename "$entry")" in
      CMakeFiles | tests | *.cmake | CTestTestfile.cmake | pelmoran_write_icons) ;;
      *) cp -r "$entry" "$run/program/" ;;
    esac
  done
  sed -i "s/^Language=.*/Language=$language/" "$run/program/Languages/Multilanuage.INI"
  local qpa=${qpa-xcb}
  # shellcheck disable=SC2086 # extra_env and wrapper are lists of words
  env -u XDG_CONFIG_HOME -u XDG_DATA_HOME -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$run/home" \
    XDG_RUNTIME_DIR="$run/runtime" ${qpa:+QT_QPA_PLATFORM=$qpa} PELMORAN_DRIVE="${drive:-}" \
    ${extra_env:-} ${wrapper:-} "$run/program/$name" "$@" >"$run/out" 2>"$run/err" &
  app_pid=$!
  main=""
  poll "${start_limit:-30}" find_main || fail "no main window"
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
}
find_main() {
  ! ended "$app_pid" || fail "ended while starting"
  main=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Pelmoran' 2>/dev/null | head -n1)
  [ -n "$main" ]
}

# The program's visible windows other than the main window, newest last.
others() {
  xdotool search --onlyvisible --pid "$app_pid" 2>/dev/null | grep -vx "$main" || true
}
# Waits for a window other than the main window; sets `other`.
wait_other() {
  other=""
  poll "${1:-10}" got_other || fail "no ${2:-window} appeared"
}
got_other() {
  other=$(others | tail -n1)
  [ -n "$other" ]
}
no_other() { [ -z "$(others)" ]; }
# The driver's word on where the active waveform window's close box is;
# sets box to "x y".
close_box_told() {
  ! ended "$app_pid" || fail "ended before the driver said where the close box is"
  box=$(sed -n "s/^drive: the active window's close box is at //p" "$run/err")
  [ -n "$box" ]
}
title_is() { [ "$(xdotool getwindowname "$main" 2>/dev/null)" = "$1" ]; }

# File > Exit with the mouse: File in the menu bar, then the drop-down's
# last item.
exit_by_mouse() {
  xdotool mousemove --window "$main" 20 10 click 1
  wait_other 10 "File menu"
  eval "$(xdotool getwindowgeometry --shell "$other")"
  xdotool mousemove $((X + 30)) $((Y + HEIGHT - 12))
  xdotool click 1
}
# File > Exit by the keys of the issue: Alt, Down, Up, Enter.
exit_by_keys() {
  xdotool key --delay 150 alt Down
  wait_other 10 "File menu"
  xdotool key --delay 150 Up Return
}
# The main window's close box, as the window manager closes a window.
close_box() {
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key alt+F4
}

# Waits for the program to end; it must end by itself with status 0 and
# say nothing on stderr.
expect_clean_exit() {
  poll "${exit_limit:-30}" ended "$app_pid" || {
    kill "$app_pid" 2>/dev/null || true
    fail "still running"
  }
  local status=0
  wait "$app_pid" || status=$?
  app_pid=""
  [ "$status" -eq 0 ] || fail "exit status $status"
  if [ -n "$driven_run" ]; then  # the driver's lines are the script's, not the program's
    ! grep -qv '^drive: ' "$run/err" || fail "stderr holds more than the driver's lines"
  else
    [ ! -s "$run/err" ] || fail "stderr not empty"
  fi
  echo "$step: $case_name: status 0, stderr empty"
}

# A new, unsaved waveform through File > New... and its dialog's OK.
new_waveform() {
  xdotool key --delay 150 alt Down
  wait_other 10 "File menu"
  xdotool key Return
  poll 10 got_other_named || fail "no new-waveform dialog"
  xdotool key Return
  poll 10 no_other || fail "the new-waveform dialog stayed"
  poll 10 title_is "Pelmoran - wave1" || fail "no window wave1"
}
got_other_named() { got_other && [ "$(xdotool getwindowname "$other")" != pelmoran ]; }

# The save prompt of Exit with one unsaved waveform; its buttons are Yes,
# No and Cancel in that order, Yes the default.
prompt_on_exit() {
  exit_by_keys
  poll 10 got_other_named || fail "no save prompt"
}

for ((round = 1; round <= repeats; round++)); do
  for language in Chinese English; do
    case_name="no window, File > Exit by mouse ($language)"
    start "$language"
    exit_by_mouse
    expect_clean_exit

    case_name="no window, File > Exit by keys ($language)"
    start "$language"
    exit_by_keys
    expect_clean_exit
  done

  case_name="one window, File > Exit by mouse"
  start Chinese "$work/sine.csv"
  poll 10 title_is "Pelmoran - sine" || fail "no window sine"
  exit_by_mouse
  expect_clean_exit

  case_name="three windows, File > Exit by keys"
  start English "$work/sine.csv" "$work/ramp.csv" "$work/tri.csv"
  poll 10 title_is "Pelmoran - tri" || fail "no window tri"
  exit_by_keys
  expect_clean_exit

  case_name="three windows, File > Exit by mouse"
  start Chinese "$work/sine.csv" "$work/ramp.csv" "$work/tri.csv"
  poll 10 title_is "Pelmoran - tri" || fail "no window tri"
  exit_by_mouse
  expect_clean_exit

  case_name="no window, the main window's close box"
  start Chinese
  close_box
  expect_clean_exit

  case_name="two windows, the main window's close box"
  start English "$work/sine.csv" "$work/ramp.csv"
  poll 10 title_is "Pelmoran - ramp" || fail "no window ramp"
  close_box
  expect_clean_exit

  case_name="Ctrl+F4 on each of two windows, then File > Exit"
  start Chinese "$work/sine.csv" "$work/ramp.csv"
  poll 10 title_is "Pelmoran - ramp" || fail "no window ramp"
  xdotool key ctrl+F4
  poll 10 title_is "Pelmoran - sine" || fail "Ctrl+F4 did not close ramp"
  xdotool key ctrl+F4
  poll 10 title_is "Pelmoran" || fail "Ctrl+F4 did not close sine"
  exit_by_mouse
  expect_clean_exit

  case_name="unsaved waveform, Exit, No"
  start English
  new_waveform
  prompt_on_exit
  xdotool key --delay 100 Tab space
  expect_clean_exit
done

case_name="unsaved waveform, Exit, Cancel, then Exit, No"
start Chinese
new_waveform
prompt_on_exit
xdotool key --delay 100 Tab Tab space
poll 10 no_other || fail "the save prompt stayed"
title_is "Pelmoran - wave1" || fail "Cancel lost the waveform"
! ended "$app_pid" || fail "Cancel ended the program"
prompt_on_exit
xdotool key --delay 100 Tab space
expect_clean_exit

# Esc and the prompt's own close box answer Cancel, as the prompt has a
# Cancel button: the program, the window and its change stay (Exit asks
# again).
case_name="unsaved waveform, Exit, Esc, Exit, the prompt's close box, then Exit, No"
start English
new_waveform
prompt_on_exit
xdotool key Escape
poll 10 no_other || fail "Esc left the save prompt up"
title_is "Pelmoran - wave1" || fail "Esc lost the waveform"
! ended "$app_pid" || fail "Esc ended the program"
prompt_on_exit
xdotool windowactivate --sync "$other" >/dev/null 2>&1 || true
xdotool key alt+F4
poll 10 no_other || fail "the close box left the save prompt up"
title_is "Pelmoran - wave1" || fail "the close box lost the waveform"
! ended "$app_pid" || fail "the close box ended the program"
prompt_on_exit
xdotool key --delay 100 Tab space
expect_clean_exit

# The pointer rests on the waveform window's close box while a box is
# answered by Esc: the first click there, with no move before it, acts as
# any click does (a box's taking the pointer once made that click press
# nothing): the save prompt asks again, and No closes the window.
case_name="unsaved waveform, the pointer on its close box, Ctrl+F4, Esc, one click there"
drive="cmd:ID_FILE_NEW_WAVE;click:IDC_OK;awaitclick:60000" start English
poll 20 close_box_told || fail "the driver told no close box"
poll 10 title_is "Pelmoran - wave1" || fail "no window wave1"
xdotool mousemove --sync $box
xdotool key ctrl+F4
poll 10 got_other_named || fail "Ctrl+F4 asked nothing"
xdotool key Escape
poll 10 no_other || fail "Esc left the save prompt up"
title_is "Pelmoran - wave1" || fail "Esc lost the waveform"
xdotool click 1
poll 10 got_other_named || fail "the first click on the close box after Esc did nothing"
grep -qx "drive: clicked QMdiSubWindow in wave1" "$run/err" ||
  fail "the click did not land on the title bar of wave1 ($(grep '^drive: clicked' "$run/err"))"
xdotool key --delay 100 Tab space
poll 10 title_is "Pelmoran" || fail "No left the window open"
close_box
expect_clean_exit

case_name="unsaved waveform, Exit, Yes, a file name"
start English
new_waveform
prompt_on_exit
xdotool key Return
poll 10 got_other_named || fail "no save dialog"
xdotool type --delay 20 "$run/home/saved.csv"
xdotool key Return
expect_clean_exit
[ -s "$run/home/saved.csv" ] || fail "nothing was saved"

case_name="unsaved waveform, Exit, Yes, the save dialog cancelled, then Exit, No"
start English
new_waveform
prompt_on_exit
xdotool key Return
poll 10 got_other_named || fail "no save dialog"
xdotool key Escape
poll 10 no_other || fail "the save dialog stayed"
title_is "Pelmoran - wave1" || fail "a cancelled save lost the waveform"
prompt_on_exit
xdotool key --delay 100 Tab space
expect_clean_exit

case_name="unsaved waveform, Ctrl+F4, No, then File > Exit"
start Chinese
new_waveform
xdotool key ctrl+F4
poll 10 got_other_named || fail "Ctrl+F4 asked nothing"
xdotool key --delay 100 Tab space
poll 10 title_is "Pelmoran" || fail "the window stayed"
exit_by_keys
expect_clean_exit

case_name="the print preview closed by its close box, then File > Exit"
start English "$work/sine.csv"
poll 10 title_is "Pelmoran - sine" || fail "no window sine"
xdotool key --delay 150 alt Down
wait_other 10 "File menu"
xdotool key --delay 100 Down Down Down Down Return  # New, Open, Save, Save As, Print Preview
poll 10 got_other_named || fail "no print preview"
xdotool key alt+F4
poll 10 no_other || fail "the preview stayed"
exit_by_mouse
expect_clean_exit

case_name="the table closed by Esc, then File > Exit"
start English "$work/sine.csv"
poll 10 title_is "Pelmoran - sine" || fail "no window sine"
xdotool key --delay 150 alt Right Right Right Right Right Down  # Properties
wait_other 10 "Properties menu"
xdotool key Return
poll 10 got_other_named || fail "no table"
xdotool key Escape
poll 10 no_other || fail "the table stayed"
exit_by_keys
expect_clean_exit

# A stale Wayland name beside the X display (as after a change of session)
# in a Wayland session, Qt's platform not named: Qt would try Wayland
# first; the program asks both and starts on X, which answers.
case_name="a stale Wayland name beside the X display, File > Exit"
qpa="" extra_env="WAYLAND_DISPLAY=wayland-stale XDG_SESSION_TYPE=wayland" start English
exit_by_mouse
expect_clean_exit

# Under memcheck: every error counts, leaks are not looked at. Qt's GL
# integration stays off (its drivers' generated code is no code of ours),
# and libxcb's padding bytes, which it writes to the X server uninitialised
# by design, are no error.
case_name="no window, File > Exit by mouse, under valgrind"
cat >"$work/xcb.supp" <<'EOF'
{
   libxcb-writes-its-padding-uninitialised
   Memcheck:Param
   writev(vector[...])
   ...
   obj:*/libxcb.so*
}
EOF
wrapper="valgrind --quiet --error-exitcode=99 --leak-check=no --suppressions=$work/xcb.supp" \
  QT_XCB_GL_INTEGRATION=none QT_ENABLE_REGEXP_JIT=0 start_limit=180 exit_limit=120 start Chinese
exit_by_mouse
exit_limit=120 expect_clean_exit

echo "$step: every way out ended with status 0 and nothing on stderr"
