#!/usr/bin/env bash
# The Makefile's configure step: a build directory configured with one of
# CMakePresets.json's presets and the arguments given, again whenever these
# differ from the last time (new CMAKE_ARGS, another preset), else left as
# it is, so that a build or an install does not reconfigure for nothing.
#   configure.sh BUILD PRESET [ARGUMENT...] -- [CMAKE_ARGS...]
# The arguments before -- are the Makefile's own, those after it the user's
# CMAKE_ARGS; none of the latter means the ones of the last time (they are
# in the cache anyway). PRESET "last" is the preset BUILD was last
# configured with, release for a new one: `make install` after `make test`
# keeps the tests.
set -euo pipefail
build=$1 preset=$2
shift 2
fixed=()
while [ $# -gt 0 ] && [ "$1" != -- ]; do
  fixed+=("$1")
  shift
done
[ $# -gt 0 ] && shift
user=("$@")

# The record: the preset, the Makefile's arguments, --, the user's, each
# ended by a NUL byte.
record=$build/configured-with
recorded=()
[ -f "$record" ] && mapfile -d '' -t recorded <"$record"
if [ "$preset" = last ]; then
  preset=${recorded[0]:-release}
fi
if [ ${#user[@]} -eq 0 ] && [ ${#recorded[@]} -gt 0 ]; then
  for ((i = 1; i < ${#recorded[@]}; i++)); do
    if [ "${recorded[i]}" = -- ]; then
      user=("${recorded[@]:i+1}")
      break
    fi
  done
fi
wanted=("$preset" "${fixed[@]}" -- "${user[@]}")
if [ -f "$build/CMakeCache.txt" ] && [ "${#recorded[@]}" = "${#wanted[@]}" ]; then
  same=yes
  for ((i = 0; i < ${#wanted[@]}; i++)); do
    [ "${recorded[i]}" = "${wanted[i]}" ] || same=
  done
  [ -z "$same" ] || exit 0
fi
here=$(cd "$(dirname "$0")/.." && pwd)
(set -x; cmake -S "$here" --preset "$preset" -B "$build" "${fixed[@]}" "${user[@]}")
printf '%s\0' "${wanted[@]}" >"$record"
