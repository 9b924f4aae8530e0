#!/usr/bin/env bash
# The installed tool chain, as a user and as Debian see it.
#   check_install.sh tree BUILD VERSION WINDOW   make install's tree under a DESTDIR:
#       the file list, the programs run from elsewhere, the manual pages and
#       the desktop entries
#   check_install.sh deb BUILD VERSION WINDOW    the packages make deb builds: their
#       control fields and contents, lintian, and an install and removal with
#       dpkg into a directory of its own
# WINDOW is 1 when the build has the SDL2 window (DOTS_WINDOW), else 0.
set -euo pipefail
mode=$1 build=$(cd "$2" && pwd) version=$3 window=$4
source=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/install_test_XXXXXX")
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*" >&2; failures=$((failures + 1)); }

# What an install holds under its prefix, one path a line, sorted: the
# programs' package's files, and the library's (dev).
programs_files() {
  local programs=(talmorix kuglario brentavo dotshape pcxshape)
  local pages=(man1/talmorix.1 man1/kuglario.1 man1/brentavo.1 man1/dotshape.1 man1/pcxshape.1 man7/dosvga.7)
  {
    for p in "${programs[@]}"; do echo "bin/$p"; done
    for p in "${pages[@]}"; do echo "share/man/$p.gz"; done
    # Every example object the build made.
    for e in "$build"/examples/*.dot; do echo "share/dotchain/examples/$(basename "$e")"; done
    echo share/applications/talmorix.desktop
    echo share/applications/kuglario.desktop
    for n in 16 24 32 48 64 128 192 256 512; do
      echo "share/icons/hicolor/${n}x$n/apps/talmorix.png"
      echo "share/icons/hicolor/${n}x$n/apps/kuglario.png"
    done
    echo share/doc/dotchain/copyright
    echo share/doc/dotchain/changelog.gz
  } | sort
}
dev_files() {
  local libdir
  libdir=lib/$(cc -print-multiarch)
  {
    for h in dos.h modex.h fixedl.h rotation.h; do echo "include/dosvga/$h"; done
    echo "$libdir/libdosvga.a"
    echo "$libdir/pkgconfig/dosvga.pc"
    echo "$libdir/cmake/dosvga/dosvgaConfig.cmake"
    echo "$libdir/cmake/dosvga/dosvgaConfigVersion.cmake"
    echo share/man/man3/dosvga.3.gz
    echo share/doc/libdosvga-dev/copyright
    echo share/doc/libdosvga-dev/changelog.gz
  } | sort
}
expected_files() { { programs_files; dev_files; } | sort; }

# The files under $1 (a prefix), relative to it, sorted.
files_under() { (cd "$1" && find . -type f -o -type l) | sed 's|^\./||' | sort; }

compare_lists() {  # what, expected, actual
  if ! diff -u <(echo "$2") <(echo "$3") >"$work/diff"; then
    fail "$1 differs from the expected list:"
    cat "$work/diff" >&2
  fi
}

check_tree() {
  local root=$work/root prefix=$work/root/usr/local
  # As a user installs.
  local make=(make -C "$source" BUILD="$build" DESTDIR="$root" PREFIX=/usr/local)
  "${make[@]}" install >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "make install"; return; }
  compare_lists "the installed tree" "$(expected_files)" "$(files_under "$prefix")"
  [ "$(find "$root" -mindepth 1 -maxdepth 1)" = "$root/usr" ] || fail "files outside the prefix: $(find "$root" -mindepth 1 -maxdepth 1)"

  # From another directory, nothing of the build tree at hand.
  mkdir "$work/elsewhere"
  cd "$work/elsewhere"
  local out status
  for p in talmorix kuglario brentavo; do
    out=$("$prefix/bin/$p" --version) || fail "$p --version: status $?"
    [ "$out" = "$p $version" ] || fail "$p --version said: $out"
  done
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY DOSVGA_DISPLAY=headless DOSVGA_KEYS='{wait 8s}x' \
    "$prefix/bin/kuglario" "$prefix/share/dotchain/examples/torus.dot") || status=$?
  [ "$status" = 0 ] || fail "the installed viewer on the installed torus: status $status"
  [[ "$out" == *"We hope this has been a 'moving' experience." ]] || fail "the viewer's closing line is missing: $out"
  status=0
  out=$(env -u DISPLAY -u WAYLAND_DISPLAY DOSVGA_DISPLAY=headless DOSVGA_KEYS='xq' "$prefix/bin/talmorix") || status=$?
  [ "$status" = 0 ] || fail "the installed editor: status $status"
  [[ "$out" == *"TALMORIX  successfully terminated"* ]] || fail "the editor's closing line is missing: $out"
  cd - >/dev/null

  # The manual pages: the version from the build, no warnings when rendered.
  local page warnings
  for page in "$prefix"/share/man/man*/*.gz; do
    zcat "$page" | grep -q "^\.TH .*\"dotchain $version\"" || fail "$(basename "$page") does not name dotchain $version"
    warnings=$(zcat "$page" | groff -man -ww -z 2>&1)
    [ -z "$warnings" ] || fail "$(basename "$page") renders with warnings: $warnings"
  done
  zcat "$prefix/share/man/man1/kuglario.1.gz" | grep -q "/usr/local/share/dotchain/examples/torus.dot" ||
    fail "kuglario.1 does not name the installed examples"

  # The desktop entries: valid; the viewer's opens the installed torus when given no file.
  desktop-file-validate "$prefix"/share/applications/*.desktop >"$work/validate" 2>&1 ||
    { fail "desktop-file-validate:"; cat "$work/validate" >&2; }
  grep -q '^Exec=.*/usr/local/share/dotchain/examples/torus.dot.* %f$' "$prefix/share/applications/kuglario.desktop" ||
    fail "the viewer's entry does not fall back to the installed torus"
  for n in 16 256; do
    [[ "$(file "$prefix/share/icons/hicolor/${n}x$n/apps/kuglario.png")" == *"PNG image data, $n x $n, 8-bit/color RGBA"* ]] ||
      fail "the ${n}x$n icon is not a $n x $n RGBA PNG"
  done

  # make uninstall takes it all away again, the DESTDIR too, which the install made.
  "${make[@]}" uninstall >>"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "make uninstall"; }
  [ ! -e "$root" ] || fail "left after make uninstall: $(find "$root" | head)"
}

check_deb() {
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" 2>&1 ||
    { cat "$work/cpack.log" >&2; fail "cpack"; return; }
  local deb dev arch
  arch=$(dpkg --print-architecture)
  compare_lists "the packages" "$(printf '%s\n' "dotchain_${version}_$arch.deb" "libdosvga-dev_${version}_$arch.deb")" \
    "$(find "$work/package" -maxdepth 1 -name '*.deb' -printf '%f\n' | sort)"
  deb=$work/package/dotchain_${version}_$arch.deb dev=$work/package/libdosvga-dev_${version}_$arch.deb
  [ -f "$deb" ] && [ -f "$dev" ] || return

  local field
  for field in "Package=dotchain" "Version=$version" "Architecture=$(dpkg --print-architecture)" "Section=graphics" \
    "Priority=optional"; do
    [ "$(dpkg-deb -f "$deb" "${field%%=*}")" = "${field#*=}" ] || fail "control field ${field%%=*}: $(dpkg-deb -f "$deb" "${field%%=*}")"
  done
  [ -n "$(dpkg-deb -f "$deb" Maintainer)" ] || fail "no Maintainer"
  [ -n "$(dpkg-deb -f "$deb" Description)" ] || fail "no Description"
  # The libraries the programs link, as dpkg-shlibdeps found them, with
  # versions: the window's SDL2 and X11 only in a build with the window.
  local depends lib
  depends=$(dpkg-deb -f "$deb" Depends)
  for lib in libc6 libpng16-16 libgif7; do
    [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
  done
  for lib in libsdl2-2.0-0 libx11-6; do
    if [ "$window" = 1 ]; then
      [[ "$depends" == *"$lib"* ]] || fail "Depends lacks $lib: $depends"
    else
      [[ "$depends" != *"$lib"* ]] || fail "Depends has $lib in a build without the window: $depends"
    fi
  done
  [[ "$depends" == *"(>= "* ]] || fail "Depends has no versions: $depends"

  compare_lists "the package's files" "$(programs_files | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$deb" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)"
  [ -z "$(dpkg-deb -c "$deb" | awk '$2 != "root/root"')" ] || fail "files not owned by root in the package"
  # The library's package: its files, the -dev packages its pkg-config file requires.
  compare_lists "the library package's files" "$(dev_files | sed 's|^|usr/|')" \
    "$(dpkg-deb -c "$dev" | awk '$1 !~ /^d/ {print $6}' | sed 's|^\./||' | sort)"
  [ "$(dpkg-deb -f "$dev" Section)" = libdevel ] || fail "the library package's section: $(dpkg-deb -f "$dev" Section)"
  for lib in libpng-dev libgif-dev; do
    [[ "$(dpkg-deb -f "$dev" Depends)" == *"$lib"* ]] || fail "the library package's Depends lacks $lib"
  done
  local entry
  entry=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/applications/kuglario.desktop)
  [[ "$entry" == *"/usr/share/dotchain/examples/torus.dot"* ]] || fail "the packaged viewer entry does not name /usr/share's torus"

  lintian --fail-on error,warning "$deb" "$dev" >"$work/lintian" 2>&1 || { fail "lintian:"; cat "$work/lintian" >&2; }

  # Installed and removed with dpkg, into a root of its own: everything goes.
  local root=$work/dpkg-root
  mkdir -p "$root/var/lib/dpkg/updates" "$root/var/lib/dpkg/info"
  touch "$root/var/lib/dpkg/status"
  local dpkg=(dpkg --root="$root" --force-not-root --log=/dev/null)
  "${dpkg[@]}" --force-depends -i "$deb" "$dev" >"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg -i"; }
  [ -x "$root/usr/bin/kuglario" ] || fail "dpkg -i left no /usr/bin/kuglario"
  [ -f "$root/usr/include/dosvga/modex.h" ] || fail "dpkg -i left no /usr/include/dosvga/modex.h"
  # The packaged library (stripped as the package strips) builds the least example and runs it.
  local flags pc_dir
  pc_dir=$(dirname "$(find "$root/usr/lib" -name dosvga.pc)")
  flags=$(PKG_CONFIG_PATH=$pc_dir pkg-config --cflags --libs dosvga) || fail "pkg-config on the packaged dosvga.pc"
  # shellcheck disable=SC2086 # the flags are words
  cc "$source/examples/least/least.c" $flags -o "$work/least" || fail "the least example against the package"
  env -u DISPLAY -u WAYLAND_DISPLAY DOSVGA_DISPLAY=headless DOSVGA_KEYS=x "$work/least" ||
    fail "the least example built against the package: status $?"
  "${dpkg[@]}" --purge dotchain libdosvga-dev >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg --purge"; }
  [ -z "$(find "$root" -path "$root/var" -prune -o -mindepth 1 -print)" ] || fail "left after removal: $(find "$root/usr")"
}

case $mode in
  tree) check_tree ;;
  deb) check_deb ;;
  *) echo "usage: check_install.sh tree|deb BUILD VERSION WINDOW" >&2; exit 2 ;;
esac
[ "$failures" = 0 ] && echo "all checks passed"
exit $((failures > 0))
