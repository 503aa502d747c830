#!/usr/bin/env bash
# The program as a user installs it: cmake --install into a temporary
# prefix (the programs stripped, a manual page for each, the README naming
# only installed commands, one version in --version, the About box and the
# package) and the .deb (its contents listed, lintian without an error or a
# warning); the installed program started offscreen from a read-only copy
# of that prefix, with PELMORAN_RESOURCES unset and an empty home folder;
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
need_tools cmake ninja cpack readelf man dpkg-deb dpkg-query lintian apt-get fc-list python3
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DPELMORAN_WERROR=ON >/dev/null
cmake --build build -j "$(nproc)" >/dev/null

work=$(mktemp -d)
sudo=""; [ "$(id -u)" -ne 0 ] && sudo="sudo"
installed_deb=""
cleanup() {
  [ -n "$installed_deb" ] && $sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pelmoran >/dev/null
  chmod -R u+w "$work" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() { echo "$step: FAILED: $*" >&2; exit 1; }

# A start that cannot read its resources ends at once; one that can says
# so once its main window is up and it waits for the user (asked by
# PELMORAN_SAY_READY), and is closed then.
stays_up() {
  local program=$1 home
  home=$(mktemp -d -p "$work")
  (cd / && exec env -u PELMORAN_RESOURCES -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    QT_QPA_PLATFORM=offscreen PELMORAN_SAY_READY=1 "$program" 2>"$home.err") &
  local pid=$!
  poll 60 ready_or_ended "$home.err" "$pid" || true
  if ended "$pid" || ! grep -qx "pelmoran: ready" "$home.err"; then
    kill "$pid" 2>/dev/null || true
    wait "$pid" || true
    cat "$home.err" >&2
    fail "$program did not start: it ended, or said nothing ready within 60 s"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "$step: $program started"
}
ready_or_ended() { grep -qx "pelmoran: ready" "$1" || ended "$2"; }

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
stays_up "$copy/bin/pelmoran"
PELMORAN_TEST_PREFIX=$copy ctest --test-dir build -L pelmoran_process_tests -j 7 \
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
stays_up /usr/bin/pelmoran
$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pelmoran >/dev/null
installed_deb=""
[ ! -e /usr/share/pelmoran ] || fail "/usr/share/pelmoran is left after the package's removal"
echo "$step: ok"
