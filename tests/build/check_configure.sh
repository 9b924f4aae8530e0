#!/usr/bin/env bash
# The build as a packager or another developer configures it, row by row:
#   check_configure.sh CASE SOURCE_DIR
#   plain     cmake with no options and no flags: the programs alone (no
#             test, benchmark or browser libraries looked for), optimised
#             and hardened by default
#   dpkg      Debian's way: build type None and dpkg-buildflags' flags in
#             the environment (noopt, bindnow asked for); those flags are the
#             ones used, the project's defaults do not come on top
#   presets   every preset parses; the fuzz preset (which no other test
#             configures) configures
#   make_args the Makefile's configure: new CMAKE_ARGS configure again, the
#             same or none leave the build as it is
set -euo pipefail
row=$1 source=$2
work=$(mktemp -d "${TMPDIR:-/tmp}/configure_test_XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

configure() {  # cmake arguments...
  if ! cmake -S "$source" -B "$work/build" -DCMAKE_EXPORT_COMPILE_COMMANDS=ON "$@" >"$work/configure.log" 2>&1; then
    cat "$work/configure.log" >&2
    fail "configure $*"
    exit 1
  fi
}
# The compile command of the editor's sources and the editor's link line.
editor_compile() { grep -m1 '"command": .*/editor/' "$work/build/compile_commands.json"; }
editor_link() { cat "$work/build/editor/CMakeFiles/talmorix.dir/link.txt"; }
expect() {  # what, text, pattern
  [[ "$2" =~ $3 ]] || fail "$1 lacks $3: $2"
}
expect_not() {  # what, text, pattern
  [[ ! "$2" =~ $3 ]] || fail "$1 has $3: $2"
}
cached() { grep -E "^$1:" "$work/build/CMakeCache.txt" | cut -d= -f2-; }

plain() {
  configure
  [ "$(cached CMAKE_BUILD_TYPE)" = Release ] || fail "the build type is $(cached CMAKE_BUILD_TYPE), not Release"
  [ "$(cached BUILD_TESTING)" = OFF ] || fail "the tests are built without being asked for"
  if grep -Eq '^(GTest|benchmark)_DIR:PATH=/' "$work/build/CMakeCache.txt"; then
    fail "a plain configure looked for the test libraries"
  fi
  local compile link
  compile=$(editor_compile) link=$(editor_link)
  expect "the compile command" "$compile" "-O3"
  expect "the compile command" "$compile" "-D_FORTIFY_SOURCE=2"
  expect "the link line" "$link" "-z,relro"
  expect "the link line" "$link" "-z,now"
}

dpkg() {
  local flags
  flags=$(DEB_BUILD_OPTIONS=noopt DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --export=sh)
  eval "$flags"
  # debhelper gives CMake the preprocessor's flags with the compiler's.
  CFLAGS="$CFLAGS $CPPFLAGS" CXXFLAGS="$CXXFLAGS $CPPFLAGS" LDFLAGS=$LDFLAGS configure -DCMAKE_BUILD_TYPE=None
  local compile link
  compile=$(editor_compile) link=$(editor_link)
  expect "the compile command" "$compile" "-O0"
  expect "the compile command" "$compile" "-fstack-protector-strong"
  expect_not "the compile command" "$compile" "-O[123s]"
  [ "$(grep -o _FORTIFY_SOURCE <<<"$compile" | wc -l)" = 1 ] || fail "_FORTIFY_SOURCE given more than once: $compile"
  [ "$(grep -o 'z,now' <<<"$link" | wc -l)" = 1 ] || fail "-z,now given more than once: $link"
  # No build type given, flags from the environment: the same, flags alone.
  rm -rf "$work/build"
  CXXFLAGS="-O1" configure
  [ "$(cached CMAKE_BUILD_TYPE)" = None ] || fail "with CXXFLAGS given the build type is $(cached CMAKE_BUILD_TYPE)"
  compile=$(editor_compile)
  expect_not "the compile command with CXXFLAGS=-O1" "$compile" "-O3"
}

presets() {
  local kind
  for kind in configure build test workflow; do
    (cd "$source" && cmake --list-presets="$kind") >"$work/list" 2>&1 || { cat "$work/list" >&2; fail "presets ($kind)"; }
  done
  (cd "$source" && cmake --preset fuzz -B "$work/build") >"$work/configure.log" 2>&1 ||
    { cat "$work/configure.log" >&2; fail "the fuzz preset"; }
}

make_args() {
  local build=$work/build
  make_configure() { env -u CI -u MAKEFLAGS make -s -C "$source" BUILD="$build" configure "$@" >"$work/make.log" 2>&1 ||
    { cat "$work/make.log" >&2; fail "make configure $*"; }; }
  make_configure
  [ "$(cached DOTS_WINDOW)" = ON ] || fail "DOTS_WINDOW is $(cached DOTS_WINDOW) by default"
  make_configure CMAKE_ARGS=-DDOTS_WINDOW=OFF
  [ "$(cached DOTS_WINDOW)" = OFF ] || fail "CMAKE_ARGS=-DDOTS_WINDOW=OFF given anew did not configure again"
  local again
  for again in CMAKE_ARGS=-DDOTS_WINDOW=OFF ""; do
    make_configure ${again:+"$again"}
    [ ! -s "$work/make.log" ] || fail "configured again with nothing new (${again:-no CMAKE_ARGS}): $(cat "$work/make.log")"
  done
  [ "$(cached DOTS_WINDOW)" = OFF ] || fail "a configure without CMAKE_ARGS lost the earlier ones"
}

case $row in
  plain) plain ;;
  dpkg) dpkg ;;
  presets) presets ;;
  make_args) make_args ;;
  *) echo "usage: check_configure.sh plain|dpkg|presets|make_args SOURCE_DIR" >&2; exit 2 ;;
esac
[ "$failures" = 0 ] && echo "$row: all checks passed"
exit $((failures > 0))
