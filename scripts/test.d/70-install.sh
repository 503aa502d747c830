#!/usr/bin/env bash
# The program as a user installs it: cmake --install into a temporary
# prefix and the .deb (its contents listed); the installed program started
# offscreen from a read-only copy of that prefix, with PELMORAN_RESOURCES
# unset and an empty home folder; the process tests run once against that
# copy, through pelmoran-driven put beside the installed program (the
# shipped one carries no driver); and the .deb installed with apt-get,
# started and removed again. Nothing in the copy may change.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)
cd "$top"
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
fail() { echo "install: $*" >&2; exit 1; }

# A start that cannot read its resources ends at once; one that can stays
# up until it is closed (the shipped program ignores PELMORAN_DRIVE's Exit).
stays_up() {
  local program=$1 home
  home=$(mktemp -d -p "$work")
  (cd / && exec env -u PELMORAN_RESOURCES -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" \
    QT_QPA_PLATFORM=offscreen PELMORAN_DRIVE=cmd:33001 "$program" 2>"$home.err") &
  local pid=$!
  sleep 4
  if ! kill -0 "$pid" 2>/dev/null; then
    wait "$pid" || true
    cat "$home.err" >&2
    fail "$program ended at its start"
  fi
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  echo "install: $program started"
}

prefix=$work/prefix
cmake --install build --prefix "$prefix" >/dev/null
for program in "$prefix"/bin/*; do
  cmake -DPROGRAM="$program" -DSOURCE_DIR="$top" -DBINARY_DIR="$top/build" \
    -P cmake/CheckShippedProgram.cmake >/dev/null || fail "$program holds the above"
done

(cd build && rm -f pelmoran_*.deb && cpack -G DEB >/dev/null)
deb=$(ls "$top"/build/pelmoran_*.deb)
dpkg-deb --field "$deb" Package Version Depends Recommends
dpkg-deb --contents "$deb"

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
stays_up /usr/bin/pelmoran
$sudo env DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq pelmoran >/dev/null
installed_deb=""
[ ! -e /usr/share/pelmoran ] || fail "/usr/share/pelmoran is left after the package's removal"
echo "install: ok"
