#!/usr/bin/env bash
# What installs Debian packages and what does not: with every package
# missing (a dpkg-query that knows none), `make`'s check names them and
# what installs them and runs no apt-get, as a packager's build needs; the
# script asked to install runs apt-get for them. apt-get and sudo are
# stand-ins that only note that they ran.
# Then the npm packages the web build fetches: an npm that cannot reach its
# registry leaves a message naming them.
#   check_deps.sh SOURCE_DIR
set -euo pipefail
source=$(cd "$1" && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/deps_test_XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

mkdir "$work/bin"
printf '#!/bin/sh\nexit 1\n' >"$work/bin/dpkg-query"
printf '#!/bin/sh\necho "$*" >>"%s"\n' "$work/apt-get.log" >"$work/bin/apt-get"
printf '#!/bin/sh\nexec "$@"\n' >"$work/bin/sudo"
chmod +x "$work/bin/"*
export PATH="$work/bin:$PATH"

status=0
scripts=$source/scripts
"$scripts/install-deps.sh" --check build >"$work/out" 2>&1 || status=$?
[ "$status" = 0 ] || fail "the check ended with status $status: $(cat "$work/out")"
[ ! -e "$work/apt-get.log" ] || fail "the check ran apt-get: $(cat "$work/apt-get.log")"
grep -q "missing: .*libsdl2-dev" "$work/out" || fail "the check does not name the missing packages: $(cat "$work/out")"
grep -q "make deps installs them" "$work/out" || fail "the check does not say what installs them: $(cat "$work/out")"

# make's default goal checks; make deps installs.
make -n -C "$source" BUILD="$work/build" all >"$work/all" 2>&1
if ! grep -q "install-deps.sh --check build" "$work/all" || grep -q "install-deps.sh build" "$work/all"; then
  fail "make does not only check the packages: $(cat "$work/all")"
fi
make -n -C "$source" BUILD="$work/build" deps >"$work/deps" 2>&1
grep -q "install-deps.sh build" "$work/deps" || fail "make deps does not install them: $(cat "$work/deps")"
"$scripts/install-deps.sh" build >"$work/out" 2>&1 || fail "installing: $(cat "$work/out")"
grep -q "install .*libsdl2-dev" "$work/apt-get.log" 2>/dev/null || fail "installing ran no apt-get install of the packages"
# shellcheck disable=SC2016 # the stand-in's own $1
printf '#!/bin/sh\n[ "$1" = ci ] || exit 1\necho "npm error network request failed" >&2\nexit 1\n' >"$work/bin/npm"
chmod +x "$work/bin/npm"
status=0
"$scripts/npm_ci.sh" "$work/bin/npm" "$source/web" "$work/npm" >"$work/out" 2>&1 || status=$?
[ "$status" != 0 ] || fail "npm_ci.sh succeeded with an npm that failed"
grep -q "could not install gifenc [0-9.]*, fast-png [0-9.]*" "$work/out" ||
  fail "npm_ci.sh does not name the packages: $(cat "$work/out")"
[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
