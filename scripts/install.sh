#!/usr/bin/env bash
# shellcheck source-path=SCRIPTDIR
# `make install`: CMake's install rules into DESTDIR and PREFIX, and the
# record of what they put there that `make uninstall` goes by: each file
# with the sum of its contents, and each folder that was not there before.
#   install.sh BUILD   (PREFIX and DESTDIR from the environment)
# Installing again to the same place adds to the record. As root in a build
# directory of another user, the files written there (the record, CMake's
# install_manifest.txt) are given to that user.
set -euo pipefail
# shellcheck source=install_record.sh
source "$(dirname "$0")/install_record.sh" "$1"

if [ ! -O "$build_dir" ]; then
  echo "Installing what $(stat -c %U "$build_dir") built in $build_dir (run make as that user first if the sources changed)."
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# The files' places, from an install into a folder of its own first: the
# folders on the way to them that do not exist yet are the ones this install
# makes.
DESTDIR=$work/stage cmake --install "$build_dir" --prefix "$prefix" >"$work/stage.log" ||
  { cat "$work/stage.log" >&2; exit 1; }
# CMake's manifest names the files without DESTDIR.
declare -A made_dirs=()
while IFS= read -r installed || [ -n "$installed" ]; do
  dir=$destdir${installed%/*}
  while [ -n "$dir" ] && [ ! -e "$dir" ] && [ ! -L "$dir" ]; do
    made_dirs[$dir]=1
    dir=${dir%/*}
  done
done <"$build_dir/install_manifest.txt"

DESTDIR=$destdir cmake --install "$build_dir" --prefix "$prefix"

# The record: what an earlier install to the same place recorded, with this
# install's files and folders over it.
declare -A file_sums=()
if [ -f "$record" ]; then
  while IFS= read -r line; do
    case ${line:0:2} in
      "F ") file_sums[${line:67}]=${line:2:64} ;;
      "D ") made_dirs[${line:2}]=1 ;;
    esac
  done <"$record"
fi
while IFS= read -r installed || [ -n "$installed" ]; do
  file_sums[$destdir$installed]=$(content_sum "$destdir$installed")
done <"$build_dir/install_manifest.txt"

mkdir -p "$records"
{
  printf 'R %s\n' "$root"
  for path in "${!file_sums[@]}"; do printf 'F %s %s\n' "${file_sums[$path]}" "$path"; done
  for dir in "${!made_dirs[@]}"; do printf 'D %s\n' "$dir"; done
} >"$record.new"
mv -f -- "$record.new" "$record"
if [ ! -O "$build_dir" ]; then
  chown --reference="$build_dir" -- "$records" "$record" "$build_dir/install_manifest.txt"
fi
echo "Installed into $root; what make uninstall with the same PREFIX and DESTDIR removes is in $record."
