#!/usr/bin/env bash
# The model library for the page: the Debian source packages of the very
# assimp, minizip and zlib the native dotshape links (the installed versions), as
# Debian builds them, compiled with Emscripten into static libraries.
#   build-web-assimp.sh DIR JOBS
# DIR/install then holds include/ and lib/ (libassimp.a, libminizip.a,
# libz.a). Slow (about a minute on six cores), so it runs once per DIR: a
# second run with the same versions and the same script does nothing. Only Debian's archive is asked, through apt with a list and
# a cache of its own, so the machine's sources stay as they are and no root
# is needed.
set -euo pipefail
for tool in dpkg-query apt-get dpkg-source patch emcc emcmake; do
  command -v "$tool" >/dev/null || {
    echo "build-web-assimp.sh: $tool is missing; the page's model library is built from Debian's source packages with Emscripten (scripts/install-deps.sh web)" >&2
    exit 1
  }
done
dir=$(realpath -m "$1")
jobs=${2:-4}

assimp=$(dpkg-query -W -f='${source:Version}' libassimp-dev)
minizip=$(dpkg-query -W -f='${source:Version}' libminizip-dev)
zlib=$(dpkg-query -W -f='${source:Version}' zlib1g)
prefix=$dir/install
script=$(sha256sum <"${BASH_SOURCE[0]}" | cut -c1-12)
stamp=$prefix/built-assimp-$assimp-minizip-$minizip-zlib-$zlib-script-$script
# Built already: the libraries only marked as new, for make's sake.
if [ -e "$stamp" ]; then
  touch "$prefix"/lib/*.a
  exit 0
fi
rm -rf "$dir"
mkdir -p "$dir/apt/lists/partial" "$dir/apt/cache/archives/partial" "$dir/source" "$prefix/include" "$prefix/lib/pkgconfig"

# Debian's source packages of the native build's suite (bookworm's, by the
# machine's os-release), with its point and security updates.
suite=$(sed -n 's/^VERSION_CODENAME=//p' /etc/os-release)
cat >"$dir/apt/sources.list" <<EOF
deb-src http://deb.debian.org/debian $suite main
deb-src http://deb.debian.org/debian $suite-updates main
deb-src http://deb.debian.org/debian-security $suite-security main
EOF
apt_options=(-o "Dir::Etc::SourceList=$dir/apt/sources.list" -o Dir::Etc::SourceParts=/dev/null
  -o "Dir::State::Lists=$dir/apt/lists" -o "Dir::Cache=$dir/apt/cache" -o APT::Sandbox::User=root -qq)
apt-get "${apt_options[@]}" update
(cd "$dir/source" && apt-get "${apt_options[@]}" source --download-only "assimp=$assimp" "minizip=$minizip" "zlib=$zlib")
assimp_source=$dir/source/assimp
minizip_source=$dir/source/minizip
zlib_source=$dir/source/zlib
dpkg-source -x "$dir"/source/minizip_*.dsc "$minizip_source" >/dev/null
dpkg-source -x "$dir"/source/zlib_*.dsc "$zlib_source" >/dev/null
# Debian's patches but the one that links its system Draco, which has no
# Emscripten build (so glTF's Draco compression stays out, as upstream).
dpkg-source --skip-patches -x "$dir"/source/assimp_*.dsc "$assimp_source" >/dev/null
grep -v -e '^#' -e '^use-system-libdraco.patch$' "$assimp_source/debian/patches/series" | while read -r p; do
  patch -s -d "$assimp_source" -p1 <"$assimp_source/debian/patches/$p"
done

# zlib, and minizip (its unzip, which assimp reads zipped formats with),
# plain C compiled as their configure scripts would on a POSIX system.
zlib_files=(adler32 compress crc32 deflate gzclose gzlib gzread gzwrite infback inffast inflate inftrees trees uncompr zutil)
objects=()
for f in "${zlib_files[@]}"; do
  emcc -O2 -DHAVE_UNISTD_H -DHAVE_STDARG_H -c "$zlib_source/$f.c" -o "$dir/$f.o"
  objects+=("$dir/$f.o")
done
emar rcs "$prefix/lib/libz.a" "${objects[@]}"
cp "$zlib_source/zlib.h" "$zlib_source/zconf.h" "$prefix/include/"
mkdir -p "$prefix/include/minizip"
for f in ioapi unzip; do
  emcc -O2 -I"$prefix/include" -c "$minizip_source/$f.c" -o "$dir/minizip-$f.o"
  cp "$minizip_source/$f.h" "$prefix/include/minizip/"
done
cp "$minizip_source/crypt.h" "$prefix/include/minizip/"
emar rcs "$prefix/lib/libminizip.a" "$dir/minizip-ioapi.o" "$dir/minizip-unzip.o"
cat >"$prefix/lib/pkgconfig/minizip.pc" <<EOF
Name: minizip
Description: minizip for Emscripten
Version: $minizip
Cflags: -I$prefix/include/minizip
Libs: -L$prefix/lib -lminizip -lz
EOF

# The headers Debian's assimp takes from other packages (utf8cpp, stb),
# copied so that no host header is on Emscripten's path.
mkdir -p "$dir/headers"
cp -r /usr/include/utf8cpp/. "$dir/headers/"
cp -r /usr/include/stb "$dir/headers/"

# Debian's configuration (debian/rules), less what the page has no use for:
# the tools, the documentation, the exporters. The library reports a
# damaged file by throwing, which Emscripten catches only with -fexceptions.
PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig PKG_CONFIG_PATH='' emcmake cmake -S "$assimp_source" -B "$dir/build" \
  -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
  -DCMAKE_CXX_FLAGS="-I$dir/headers -fexceptions" -DCMAKE_C_FLAGS="-I$dir/headers" \
  -DBUILD_SHARED_LIBS=OFF -DASSIMP_BUILD_ZLIB=OFF -DZLIB_LIBRARY="$prefix/lib/libz.a" -DZLIB_INCLUDE_DIR="$prefix/include" \
  -DASSIMP_BUILD_ASSIMP_TOOLS=OFF -DASSIMP_BUILD_SAMPLES=OFF -DASSIMP_BUILD_TESTS=OFF -DASSIMP_BUILD_DOCS=OFF \
  -DASSIMP_NO_EXPORT=ON -DASSIMP_WARNINGS_AS_ERRORS=OFF -DASSIMP_INJECT_DEBUG_POSTFIX=OFF -DASSIMP_IGNORE_GIT_HASH=ON \
  >"$dir/configure.log"
cmake --build "$dir/build" -j "$jobs" >"$dir/build.log"
cmake --install "$dir/build" >"$dir/install.log"
touch "$stamp"
