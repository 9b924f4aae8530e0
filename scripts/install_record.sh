# shellcheck shell=bash disable=SC2034
# Sourced by install.sh and uninstall.sh: where an install goes and where
# what it installed is recorded. PREFIX and DESTDIR come from the
# environment and are taken byte for byte (LC_ALL=C), made absolute.
# Its argument: the build directory.
# Sets build_dir, root (DESTDIR and PREFIX together), prefix, destdir and record: one
# record per destination in BUILD/installed/, named by the destination's
# SHA-256, so that installs to several prefixes each keep theirs.
# A record's lines: "R ROOT", then "F SHA256 PATH" for each file installed
# and "D PATH" for each folder the install made; paths are absolute.
export LC_ALL=C
# A relative one would install under whatever folder make runs in: refused.
# The usual slip is PREFIX=~/.local, whose ~ the shell leaves as it is after =.
for setting in PREFIX DESTDIR; do
  value=${!setting:-}
  if [ -n "$value" ] && [ "${value:0:1}" != / ]; then
    hint=
    [ "${value:0:1}" != "~" ] || hint=" (the shell leaves a ~ after = as it is: give $setting=${value/#\~/$HOME})"
    echo "$setting=$value is not an absolute path; give one$hint." >&2
    exit 2
  fi
done
absolute() { realpath -m -s -- "$1"; }
build_dir=$(cd "$1" && pwd)
prefix=$(absolute "${PREFIX:-/usr/local}")
destdir=
[ -z "${DESTDIR:-}" ] || destdir=$(absolute "$DESTDIR")
root=$destdir$prefix
records=$build_dir/installed
record=$records/$(printf '%s' "$root" | sha256sum | cut -c1-64)

# The SHA-256 of a file's contents.
content_sum() { sha256sum <"$1" | cut -c1-64; }
