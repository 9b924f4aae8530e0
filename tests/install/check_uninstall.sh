#!/usr/bin/env bash
# make uninstall takes away what make install put there and nothing else.
#   check_uninstall.sh CASE BUILD
# CASE is one row of the table below. A case that needs root and cannot
# have it ends with status 77 (skipped, and ctest says so).
set -euo pipefail
row=$1 build=$(cd "$2" && pwd)
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/uninstall_test_XXXXXX")
lent_to=  # the build directory's owner while root_after_user_build lends it
# shellcheck disable=SC2317  # run by the trap
finish() {
  [ -z "$lent_to" ] || chown "$lent_to" "$build"
  rm -rf "$work"
}
trap finish EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# make install / uninstall with the given PREFIX and DESTDIR; the output in $work/out.
make_target() {  # target prefix destdir [command prefix...]
  local target=$1 prefix=$2 destdir=$3
  shift 3
  "$@" make -s -C "$source" BUILD="$build" PREFIX="$prefix" DESTDIR="$destdir" "$target" >"$work/out" 2>&1 ||
    { cat "$work/out" >&2; fail "make $target PREFIX=$prefix DESTDIR=$destdir"; }
}
installed_files() { find "$1" -type f | wc -l; }
expect_gone() { [ ! -e "$1" ] || fail "left after make uninstall: $(find "$1" | head -5)"; }
expect_there() { [ -e "$1" ] || fail "make uninstall removed $1"; }

# A prefix inside a folder named like the project, beside the user's own
# folders: the prefix goes (the install made it), the folders beside stay.
beside_user_folders() {
  local home=$work/home/x/dotchain
  mkdir -p "$home/other" "$home/notes"
  echo mine >"$home/notes/list"
  make_target install "$home/inst" ""
  [ "$(installed_files "$home/inst")" -gt 30 ] || fail "make install put only $(installed_files "$home/inst") files in $home/inst"
  make_target uninstall "$home/inst" ""
  expect_gone "$home/inst"
  expect_there "$home/other"
  expect_there "$home/notes/list"
}

# An empty folder the user made inside the project's own: it stays, and so
# do the folders around it; every installed file goes.
user_folder_inside() {
  local prefix=$work/prefix
  make_target install "$prefix" ""
  mkdir "$prefix/share/dotchain/mine"
  make_target uninstall "$prefix" ""
  expect_there "$prefix/share/dotchain/mine"
  [ "$(installed_files "$prefix")" = 0 ] || fail "files left: $(find "$prefix" -type f)"
  [ ! -e "$prefix/bin" ] || fail "bin/, made by the install and empty, is still there"
  grep -qF "Kept $prefix/share/dotchain/" "$work/out" || fail "uninstall does not say why share/dotchain stays: $(cat "$work/out")"
}

# A file changed since the install is kept, and uninstall names it.
changed_file() {
  local prefix=$work/prefix example
  make_target install "$prefix" ""
  example=$prefix/share/dotchain/examples/torus.dot
  printf 'changed' >>"$example"
  make_target uninstall "$prefix" ""
  expect_there "$example"
  [ "$(installed_files "$prefix")" = 1 ] || fail "files left besides the changed one: $(find "$prefix" -type f)"
  grep -qF "Kept $example: changed since it was installed." "$work/out" ||
    fail "uninstall does not name the changed file: $(cat "$work/out")"
}

# A DESTDIR with the shell's and sed's special characters and spaces.
special_destdir() {
  local destdir="$work/stage & more|and 'so' on"
  make_target install /usr/local "$destdir"
  [ -x "$destdir/usr/local/bin/kuglario" ] || fail "no kuglario under the DESTDIR: $(cat "$work/out")"
  make_target uninstall /usr/local "$destdir"
  expect_gone "$destdir"
}

# Two prefixes: each keeps its own record; removing one leaves the other whole.
two_prefixes() {
  local first=$work/first second=$work/second count
  make_target install "$first" ""
  count=$(installed_files "$first")
  make_target install "$second" ""
  make_target uninstall "$first" ""
  expect_gone "$first"
  [ "$(installed_files "$second")" = "$count" ] || fail "the second prefix lost files with the first's uninstall"
  make_target uninstall "$second" ""
  expect_gone "$second"
}

# As root after a user's build (sudo make install after make): the build
# directory gets no file of root's. When the tests run as root the build
# directory is lent to another user for the case.
root_after_user_build() {
  local as_root=()
  if [ "$(id -u)" != 0 ]; then
    sudo -n true 2>/dev/null || { echo "SKIP: needs root or sudo without a password"; exit 77; }
    as_root=(sudo -n)
  else
    lent_to=$(stat -c %u:%g "$build")
    chown nobody: "$build"
  fi
  touch "$work/before"
  local destdir=$work/root
  make_target install /usr/local "$destdir" "${as_root[@]}"
  grep -q "^Installing what .* built in $build" "$work/out" || fail "the install did not say whose build it takes: $(cat "$work/out")"
  # The tests themselves and ctest write into tests/ and Testing/.
  local roots
  roots=$(find "$build" \( -path "$build/tests" -o -path "$build/Testing" \) -prune -o -newer "$work/before" -uid 0 -print)
  [ -z "$roots" ] || fail "root's files in the build directory: $roots"
  make_target uninstall /usr/local "$destdir" "${as_root[@]}"
  expect_gone "$destdir"
}

# A relative PREFIX or DESTDIR is refused, by install and uninstall alike,
# and nothing lands under the folder make runs in.
relative_refused() {
  local settings status
  for settings in "PREFIX=~/.local" "PREFIX=inst" "DESTDIR=stage PREFIX=/usr/local"; do
    for target in install uninstall; do
      status=0
      # shellcheck disable=SC2086 # the settings are words
      (cd "$work" && env -u PREFIX -u DESTDIR make -s -C "$source" BUILD="$build" $settings "$target") >"$work/out" 2>&1 ||
        status=$?
      [ "$status" != 0 ] || fail "make $target $settings was not refused"
      grep -q "is not an absolute path" "$work/out" || fail "make $target $settings said: $(cat "$work/out")"
      [[ $settings != "PREFIX=~"* ]] || grep -qF "give PREFIX=$HOME/.local" "$work/out" ||
        fail "make $target $settings does not say what to give instead: $(cat "$work/out")"
    done
  done
  local made
  for made in "~" inst stage; do
    [ ! -e "$source/$made" ] || fail "make made $source/$made"
  done
}

case $row in
  relative_refused) relative_refused ;;
  beside_user_folders) beside_user_folders ;;
  user_folder_inside) user_folder_inside ;;
  changed_file) changed_file ;;
  special_destdir) special_destdir ;;
  two_prefixes) two_prefixes ;;
  root_after_user_build) root_after_user_build ;;
  *) echo "usage: check_uninstall.sh CASE BUILD" >&2; exit 2 ;;
esac
[ "$failures" = 0 ] && echo "$row: all checks passed"
exit $((failures > 0))
