#!/usr/bin/env bash
# The installed library as a user builds on it, from outside the tree: make
# install into a DESTDIR and PREFIX, then a C and a C++ program built with
# pkg-config and both again by a CMake project with find_package(dosvga),
# each run headless with a key script and its snapshot compared with what
# it drew (Debian's python3 and Pillow read it); then make uninstall.
#   check_library.sh BUILD
set -euo pipefail
build=$(cd "$1" && pwd)
here=$(cd "$(dirname "$0")" && pwd)
source=$(cd "$here/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/library_test_XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

make=(make -C "$source" BUILD="$build" DESTDIR="$work/root" PREFIX=/opt/dosvga)
"${make[@]}" install >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; echo "FAIL: make install" >&2; exit 1; }
prefix=$work/root/opt/dosvga

mkdir "$work/bin"
cd "$work"
PKG_CONFIG_PATH=$(dirname "$(find "$prefix" -name dosvga.pc)")
export PKG_CONFIG_PATH
flags=$(pkg-config --cflags --libs dosvga) || fail "pkg-config --cflags --libs dosvga"
# shellcheck disable=SC2086 # the flags are words
cc -std=c99 -Wall -Wextra -Wpedantic -Werror -I"$here" "$here/user_program.c" $flags -o bin/pc_c ||
  fail "the C program with pkg-config"
# clang's fortified printf is a macro of the C library's, which dos.h's
# replaces; linked as above (a library built with GCC's sanitizers takes
# GCC's run-time of them).
cflags=$(pkg-config --cflags dosvga)
# shellcheck disable=SC2086
if clang -std=c99 -O2 -D_FORTIFY_SOURCE=2 -Wall -Wextra -Wpedantic -Werror -I"$here" $cflags -c "$here/user_program.c" \
  -o clang_fortified.o; then
  # shellcheck disable=SC2086
  cc clang_fortified.o $flags -o bin/pc_c_clang_fortified || fail "the C program compiled by clang, linked"
else
  fail "the C program with clang, fortified"
fi
# shellcheck disable=SC2086
c++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -I"$here" "$here/user_program.cpp" $flags -o bin/pc_cxx ||
  fail "the C++ program with pkg-config"
if cmake -S "$here/cmake_project" -B cmake -DCMAKE_PREFIX_PATH="$prefix" >cmake.log 2>&1 &&
  cmake --build cmake >>cmake.log 2>&1; then
  cp cmake/user_c bin/cmake_c
  cp cmake/user_cxx bin/cmake_cxx
else
  cat cmake.log >&2
  fail "the CMake project with find_package(dosvga)"
fi

# Each program: its own --help is an argument like any other.
for program in bin/*; do
  name=${program#bin/}
  language=C
  [[ $name == *_cxx ]] && language=C++
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY DOSVGA_DISPLAY=headless DOSVGA_KEYS='{snap drawn}x' \
    DOSVGA_SNAPSHOT="$work/snap-$name" "$program" --help) || fail "$name: status $?"
  [ "$out" = "$language: key x, 1 arguments, first --help, sin(90) 1" ] || fail "$name said: $out"
  /usr/bin/python3 "$here/check_drawn.py" "$work/snap-$name/drawn.png" || fail "$name's snapshot"
done
[ "$(find bin -type f | wc -l)" = 5 ] || fail "not every program was built: $(ls bin)"

"${make[@]}" uninstall >>"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "make uninstall"; }
[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
