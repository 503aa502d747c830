#!/usr/bin/env bash
# Window > More Windows... on a real X display with a window manager, the
# keyboard focus put into the active waveform window by a mouse click: OK
# brings the chosen window to the front, and it stays there once the
# manager has given the frame its focus back. (Offscreen, and on a display
# without a manager, the frame never gets the focus back, so only this run
# shows the window that had the focus coming back to the front.)
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
build="${PELMORAN_BUILD_DIR:-$top/build}"
program="$build/app/tests/driven/pelmoran-driven"
for need in "$program" "$(command -v openbox || true)" "$(command -v xdotool || true)"; do
  [ -n "$need" ] && [ -x "$need" ] || { echo "55-window-list-wm: $need missing; skipped"; exit 0; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'xpos,value\n0,0\n1,1\n2,0\n' >"$work/first.csv"
cp "$work/first.csv" "$work/second.csv"
cat >"$work/run.sh" <<SCRIPT
#!/usr/bin/env bash
openbox >/dev/null 2>&1 & manager=\$!
sleep 1
export QT_QPA_PLATFORM=xcb HOME="$work"
PELMORAN_DRIVE="open:$work/second.csv;idle:2500;cmd:65289;row:100:0;click:1;idle:800;active;cmd:33001" \
  "$program" "$work/first.csv" 2>"$work/err.txt" & program=\$!
sleep 2.5
eval \$(xdotool getactivewindow getwindowgeometry --shell)
xdotool mousemove \$((X + WIDTH / 2)) \$((Y + HEIGHT / 2)) click 1
wait \$program; status=\$?
kill \$manager
exit \$status
SCRIPT
chmod +x "$work/run.sh"
xvfb-run -a -s "-screen 0 1280x1024x24" "$work/run.sh"
if ! grep -qx "drive: active first" "$work/err.txt"; then
  echo "55-window-list-wm: More Windows did not keep the chosen window in front:"
  cat "$work/err.txt"
  exit 1
fi
echo "55-window-list-wm: the chosen window stays in front"
