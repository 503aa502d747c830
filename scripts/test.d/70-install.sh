#!/usr/bin/env bash
# The program as a user installs it: cmake --install into a temporary
# prefix (the programs stripped, a manual page for each, the README naming
# only installed commands, one version in --version, the About box and the
# package) and the .deb (its contents listed, lintian without an error or a
# warning); the installed program started from a read-only copy of that
# prefix, with PELMORAN_RESOURCES unset and an empty home folder, on an X
# display with a window manager, watched for a while after it says it is
# ready and closed by its main window's close box;
# the process tests run once against that copy, through pelmoran-driven put
# beside the installed program (the shipped one carries no driver); and the
# .deb installed with apt-get without its recommendations, its CJK font
# dependency shown to cover every Chinese text of the program, started and
# removed again. Nothing in the copy may change.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
step=70-install
source "$top/scripts/steps.sh"
need_tools cmake ninja cpack readelf man dpkg-deb dpkg-query lintian apt-get fc-list python3 \
  Xvfb openbox xdotool cc

work=$(mktemp -d)
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
installed_deb=""
cleanup() {
  [ -n "$installed_deb" ] && $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pelmoran >/dev/null
  stop_display
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$step: FAILED: $*" >&2; exit 1; }

# The program started as a user starts it, on a display of the step's own
# with a window manager. A start that cannot read its resources ends at
# once; one that can says so once its main window is up and it waits for
# the user (asked by PELMORAN_SAY_READY). It must stay up for
# watch_seconds after that line; then the main window's close box (Alt+F4,
# as the window manager closes a window; File > Exit has no accelerator)
# must end it with status 0, as it ends for the user.
watch_seconds=3
stays_up() {
  local program=$1 home pid status=0 main=""
  home=$(mktemp -d -p "$work")
  mkdir -m 700 "$home.runtime"  # a desktop session's own, as the user has one
  (cd / && ulimit -c 0 && exec env -u PELMORAN_RESOURCES -u XDG_CONFIG_HOME -u XDG_DATA_HOME \
    -u WAYLAND_DISPLAY HOME="$home" XDG_RUNTIME_DIR="$home.runtime" QT_QPA_PLATFORM=xcb \
    PELMORAN_SAY_READY=1 "$program" 2>"$home.err") &
  pid=$!
  poll 60 ready_or_ended "$home.err" "$pid" || true
  if ! grep -qx "pelmoran: ready" "$home.err"; then
    not_up "$pid" "$home.err" "$program did not start: it ended, or said nothing ready within 60 s"
    return 1
  fi
  if poll "$watch_seconds" ended "$pid"; then
    wait "$pid" || status=$?
    not_up "" "$home.err" "$program ended after its ready line, with status $status"
    return 1
  fi
  if ! poll 10 shows_main "$pid"; then
    not_up "$pid" "$home.err" "$program shows no main window"
    return 1
  fi
  xdotool windowactivate --sync "$main" >/dev/null 2>&1 || true
  xdotool key alt+F4 || true
  if ! poll 30 ended "$pid"; then
    not_up "$pid" "$home.err" "$program did not end when its main window was closed"
    return 1
  fi
  wait "$pid" || status=$?
  if [ "$status" -ne 0 ]; then
    not_up "" "$home.err" "$program ended with status $status when its main window was closed"
    return 1
  fi
  echo "$step: $program started, stayed up ${watch_seconds} s and ended by its close box"
}
ready_or_ended() { grep -qx "pelmoran: ready" "$1" || ended "$2"; }
shows_main() {
  main=$(xdotool search --onlyvisible --pid "$1" --name '^Pelmoran' 2>/dev/null | head -n1)
  [ -n "$main" ]
}
# Ends process $1 (if given), shows its stderr $2 and says $3.
not_up() {
  if [ -n "$1" ]; then
    kill "$1" 2>/dev/null || true
    wait "$1" 2>/dev/null || true
  fi
  sed 's/^/  stderr: /' "$2" >&2
  echo "$step: FAILED: $3" >&2
}

# stays_up's own check, on stand-ins that show a window and say ready as
# the program does: one aborts half a second after that line and must
# fail it, named with its status; one stays up until its window is closed
# and must pass.
start_display "$work" openbox
cat >"$work/stand-in.c" <<'EOF'
/* Says it is ready once its window is mapped, as the program does, and ends
   with status 0 when the window manager closes that window; built with
   ABORTS it aborts half a second after saying so. */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>
#include <xcb/xcb.h>

static xcb_atom_t atom(xcb_connection_t *x, const char *name) {
  xcb_intern_atom_reply_t *reply =
      xcb_intern_atom_reply(x, xcb_intern_atom(x, 0, strlen(name), name), NULL);
  xcb_atom_t found = reply ? reply->atom : XCB_NONE;
  free(reply);
  return found;
}

int main(void) {
  xcb_connection_t *x = xcb_connect(NULL, NULL);
  if (xcb_connection_has_error(x)) return 1;
  xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(x)).data;
  xcb_window_t window = xcb_generate_id(x);
  xcb_create_window(x, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 320, 200, 0,
                    XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, NULL);
  const char title[] = "Pelmoran stand-in";
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, XCB_ATOM_WM_NAME, XCB_ATOM_STRING, 8,
                      strlen(title), title);
  xcb_atom_t delete_window = atom(x, "WM_DELETE_WINDOW");
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "WM_PROTOCOLS"), XCB_ATOM_ATOM,
                      32, 1, &delete_window);
  uint32_t pid = getpid();
  xcb_change_property(x, XCB_PROP_MODE_REPLACE, window, atom(x, "_NET_WM_PID"),
                      XCB_ATOM_CARDINAL, 32, 1, &pid);
  xcb_map_window(x, window);
  xcb_flush(x);
  fputs("pelmoran: ready\n", stderr);
#ifdef ABORTS
  usleep(500000);
  abort();
#endif
  for (xcb_generic_event_t *event; (event = xcb_wait_for_event(x)); free(event)) {
    if ((event->response_type & 0x7f) == XCB_CLIENT_MESSAGE &&
        ((xcb_client_message_event_t *)event)->data.data32[0] == delete_window)
      return 0;
  }
  return 1;
}
EOF
cc -O1 -o "$work/stays" "$work/stand-in.c" -lxcb
cc -O1 -DABORTS -o "$work/aborts" "$work/stand-in.c" -lxcb
if stays_up "$work/aborts" 2>"$work/aborts.said"; then
  fail "stays_up passed a program that aborts after its ready line"
fi
grep -qx "$step: FAILED: $work/aborts ended after its ready line, with status 134" \
  "$work/aborts.said" || { cat "$work/aborts.said" >&2; fail "stays_up did not name the abort"; }
stays_up "$work/stays" >/dev/null || fail "stays_up failed a program that stays up"
echo "$step: stays_up fails a program that aborts after its ready line, passes one that stays up"

cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORAN_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

prefix=$work/prefix
cmake --install build --prefix "$prefix" >/dev/null
for program in "$prefix"/bin/*; do
  cmake -DPROGRAM="$program" -DSOURCE_DIR="$top" -DBINARY_DIR="$top/build" \
    -P cmake/CheckShippedProgram.cmake >/dev/null || fail "$program holds the above"
  sections=$(readelf -SW "$program")
  for section in .symtab .comment; do
    ! grep -q " \\$section " <<<"$sections" || fail "$program is installed with its $section"
  done
  name=$(basename "$program")
  page=$prefix/share/man/man1/$name.1.gz
  [ -f "$page" ] || fail "$name has no manual page"
  warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 \
    >/dev/null)
  [ -z "$warnings" ] || fail "$page: $warnings"
done
echo "$step: the programs are stripped, each with its manual page"

# The installed README's commands are the installed programs.
readme=$prefix/share/doc/pelmoran/README.md
! grep -n 'build/' "$readme" || fail "the installed README names a build folder"
commands=$(grep -E '^    [^ ]' "$readme" | sed -E 's/^ +//; s/^sudo //; s/^[A-Z_]+=[^ ]+ //' | cut -d' ' -f1 |
  sort -u) || true
[ -n "$commands" ] || fail "the installed README shows no command"
for command in $commands; do
  [ -x "$prefix/bin/$command" ] || fail "the installed README runs $command, which is not installed"
done
echo "$step: the installed README runs $(echo $commands)"

# One version: --version, the About box and the package.
version=$(env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$prefix/bin/pelmoran" --version)
[[ $version =~ ^Pelmoran\ ([0-9.]+)$ ]] || fail "--version says \"$version\""
version=${BASH_REMATCH[1]}
grep -q "\"Pelmoran, version $version\"" "$prefix/share/pelmoran/pelmoran.pmr" ||
  fail "the About box does not show version $version"

(cd build && rm -f pelmoran_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$top"/build/pelmoran_*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends Suggests
dpkg-deb --contents "$deb"
[[ $(dpkg-deb --field "$deb" Version) == "$version"-* ]] || fail "the package's version is not $version"
# The simulator needs rpcbind for a user without the right to port 111.
[ "$(dpkg-deb --field "$deb" Suggests)" = rpcbind ] || fail "the package does not suggest rpcbind"
lintian -EvIL +pedantic --fail-on error,warning "$deb" || fail "lintian finds the above"
echo "$step: lintian finds no error and no warning"

copy=$work/read-only
cp -a "$prefix" "$copy"
cp build/app/tests/driven/pelmoran-driven "$copy/bin/"
chmod -R a-w "$copy"
stays_up "$copy/bin/pelmoran" || exit 1
PELMORAN_TEST_PREFIX=$copy run_ctest --test-dir build -L pelmoran_process_tests -j 7 \
  --output-on-failure
diff -r -x pelmoran-driven "$prefix" "$copy" || fail "the installed files changed"

if dpkg-query -W -f='${Status}' pelmoran 2>/dev/null | grep -q 'install ok installed'; then
  fail "a pelmoran package is installed here already; remove it first"
fi
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "$deb" \
  >/dev/null
installed_deb=$deb
# The font the package depends on has a glyph for every character of the
# program's Chinese texts (the menus it starts with among them): installed
# without recommendations, nothing else brings one.
fonts=$(dpkg-deb --field "$deb" Depends | tr ',' '\n' | grep -E 'fonts-(wqy|noto-cjk)') ||
  fail "the package depends on no CJK font"
charset=$(python3 -c 'import sys; print(" ".join(sorted({format(ord(c), "x") for c in
  open(sys.argv[1], encoding="utf-8").read() if ord(c) > 0x7f})))' \
  /usr/share/pelmoran/Languages/Chinese.lng)
covering=""
for font in $(tr '|' ' ' <<<"$fonts"); do
  dpkg-query -W -f='${Status}' "$font" 2>/dev/null | grep -q 'install ok installed' || continue
  for file in $(dpkg -L "$font" | grep -E '\.(ttf|ttc|otf)$'); do
    if fc-list ":charset=$charset" file | grep -qF "$file"; then covering=$file; fi
  done
done
[ -n "$covering" ] || fail "no installed font of \"$fonts\" covers the Chinese texts"
echo "$step: $covering draws every Chinese text"
stays_up /usr/bin/pelmoran || exit 1
$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pelmoran >/dev/null
installed_deb=""
[ ! -e /usr/share/pelmoran ] || fail "/usr/share/pelmoran is left after the package's removal"
echo "$step: ok"
