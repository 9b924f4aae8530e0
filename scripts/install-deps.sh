#!/usr/bin/env bash
# Installs the Debian packages the build needs, and only those that are missing.
#   install-deps.sh [--check] SET
#   install-deps.sh build   what `make` and `make run` need
#   install-deps.sh test    also what the tests and benchmarks need
#   install-deps.sh web     what `make web` needs (the site)
#   install-deps.sh package what `make deb` needs
# With --check (`make`, which installs nothing) it names the missing ones
# and what installs them, and installs nothing.
set -euo pipefail
check=
if [ "${1:-}" = --check ]; then
  check=1
  shift
fi

build_pkgs=(
  build-essential cmake pkg-config
  libsdl2-dev libx11-dev libpng-dev libgif-dev zlib1g-dev
  console-setup-linux            # the VGA console fonts embedded in the emulated PC
  libassimp-dev                  # dotshape reads and writes 3D models through it
  libseccomp-dev                 # dotshape's child that reads models may only read
  nlohmann-json3-dev             # dotshape counts a glTF scene's nodes before the library copies them
  libstb-dev libwebp-dev         # pcxshape reads pictures through stb_image (also in the page) and libwebp
)
package_pkgs=(
  dpkg-dev file                  # make deb: dpkg-shlibdeps finds the dependencies
)
test_pkgs=(
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  xvfb xdotool                   # the window tests run a real X server
  openbox                        # a window manager that takes PrintScreen, for the window keys' test
  netpbm imagemagick             # PCX fixtures made during the tests
  clang libclang-rt-14-dev       # fuzzers and sanitizers
  xxd                            # the converter's benchmark compares against it
  "${package_pkgs[@]}" lintian    # make deb and the package's check
  groff-base desktop-file-utils  # the installed manual pages and desktop entries checked
  time                           # GNU time: dotshape's benchmark measures peak memory with it
  python3 python3-pil           # Pillow: make docs cuts and scales the recorded pictures
  chromium firefox-esr nodejs    # the browser tests and the page's benchmarks (npm's puppeteer-core drives both)
  strace                         # signals sent at a chosen moment of a program's writing
  shellcheck                     # the project's shell scripts checked
  clang-format-14                # the C++ sources' layout checked (the version it was made with)
  assimp-testmodels              # the page's models compared with dotshape's objects
)
web_pkgs=(
  emscripten nodejs              # the programs as WebAssembly
  python3                        # Emscripten runs on Debian's own python3
  dpkg-dev patch xz-utils        # the model library's Debian source unpacked for the page's build
  libutfcpp-dev libstb-dev       # headers Debian's build of that library takes from other packages
)
# npm fetches the page's GIF and PNG encoders and the browser tests' client;
# a nodejs from elsewhere may bring its own.
command -v npm >/dev/null 2>&1 || { web_pkgs+=(npm); test_pkgs+=(npm); }

want=("${build_pkgs[@]}")
case "${1:-build}" in
  test) want+=("${test_pkgs[@]}") ;;
  web) want+=("${web_pkgs[@]}") ;;
  package) want+=("${package_pkgs[@]}") ;;
esac

# Elsewhere than on Debian the packages go by other names: the build then
# finds what it needs or says what is missing.
if ! command -v dpkg-query >/dev/null 2>&1; then
  [ -n "$check" ] || echo "install-deps.sh: not a Debian system; install these packages' counterparts yourself: ${want[*]}" >&2
  exit 0
fi

missing=()
for p in "${want[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ -n "$check" ]; then
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "make deps installs them (apt-get install ${missing[*]}); the build goes on without them." >&2
  exit 0
fi

# As root directly; as a user through sudo, which may ask for the password
# at a terminal.
if [ "$(id -u)" -eq 0 ]; then
  sudo=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  sudo=(sudo -n)
elif command -v sudo >/dev/null 2>&1 && [ -t 0 ]; then
  sudo=(sudo)
else
  echo "These Debian packages are missing: ${missing[*]}" >&2
  echo "Install them (apt-get install ${missing[*]}) and run make again." >&2
  exit 1
fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
"${sudo[@]}" apt-get update -qq
"${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
