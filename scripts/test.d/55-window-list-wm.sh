#!/usr/bin/env bash
# Window > More Windows... on a real X display with a window manager, after
# a user's mouse click into the active waveform window, with the keyboard
# focus in that window: OK brings the chosen window to the front, and it
# stays there once the manager has given the frame its focus back.
# (Offscreen, and on a display without a manager, the frame never gets the
# focus back, so only this run shows the window that had the focus coming
# back to the front.) The run proves its premise from what the driver says:
# the click landed in that waveform window, and the focus was there just
# before More Windows opened; a run without the click fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${PELMORAN_BUILD_DIR:-$top/build}"
program="$build/app/tests/driven/pelmoran-driven"
step=55-window-list-wm
source "$top/scripts/steps.sh"
need_tools Xvfb openbox xdotool
need_built "$program"

begin_work
fail() {
  echo "$step: FAILED: $*"
  [ -s "$work/err.txt" ] && sed 's/^/  stderr: /' "$work/err.txt"
  exit 1
}

printf 'xpos,value\n0,0\n1,1\n2,0\n' >"$work/first.csv"
cp "$work/first.csv" "$work/second.csv"
start_display "$work" openbox

# "second" opens last and is the active window. The driver waits for the
# click into it and says where the focus went; then More Windows, the
# list's first row ("first") and OK.
HOME="$work" QT_QPA_PLATFORM=xcb PELMORAN_DRIVE="open:$work/second.csv;awaitclick:30000;focus;\
cmd:65289;row:100:0;click:IDOK;idle:800;active;cmd:ID_FILE_EXIT" \
  "$program" "$work/first.csv" 2>"$work/err.txt" &
app_pid=$!

# The main window, made the active one by the manager.
main=""
main_is_active() {
  ! ended "$app_pid" || fail "the program ended before the click"
  main=$(xdotool search --onlyvisible --pid "$app_pid" --name '^Pelmoran' 2>/dev/null | head -n1)
  [ -n "$main" ] && [ "$(xdotool getactivewindow 2>/dev/null)" = "$main" ]
}
poll 60 main_is_active || fail "the program's main window never became the active window"
# The driver waits for the click and says where the waveform window's
# view is on the screen.
target=""
awaits_click() {
  target=$(sed -n 's/^drive: awaiting a click; the active view.s centre is at //p' "$work/err.txt")
  [ -n "$target" ]
}
poll 60 awaits_click || fail "the driver awaited no click into a waveform window"
read -r x y <<<"$target"
xdotool mousemove --sync "$x" "$y" click 1 || fail "xdotool could not click"

poll 60 ended "$app_pid" || fail "the program is still running"
status=0
wait "$app_pid" || status=$?
app_pid=""
[ "$status" -eq 0 ] || fail "exit status $status"
grep -qx "drive: clicked .* in second" "$work/err.txt" ||
  fail "the click did not land in the waveform window second"
grep -qx "drive: focus .* in second" "$work/err.txt" ||
  fail "the keyboard focus was not in the waveform window second before More Windows"
grep -qx "drive: active first" "$work/err.txt" ||
  fail "More Windows did not keep the chosen window in front"
echo "$step: with the focus in a waveform window, the chosen window stays in front"
