#!/usr/bin/env bash
# Makes one bare Debian root the image is tried in, once: a minimal Debian system (debootstrap
# minbase) of the given release with only the given packages added. None of the packages the
# project installs is in it unless named.
#
#   make-root.sh <root> <release> [--mount=<dir>]... [<package>...]
#
# The root is kept and made again only when its release or list of packages changes. Packages
# come from the same archive as this machine's own. A package that this release names otherwise
# is written "<name>|<release>=<other name>" (libasound2|trixie=libasound2t64). The mount points
# are directories the sandbox mounts things on (the root is mounted read-only, so they must exist
# in it).
set -euo pipefail
root=$1
release=$2
shift 2

mount_points=()
entries=()
for argument in "$@"; do
  case $argument in
    --mount=*) mount_points+=("${argument#--mount=}") ;;
    *) entries+=("$argument") ;;
  esac
done
make_mount_points() {
  for point in "${mount_points[@]}"; do
    mkdir -p "$root/$point"
  done
}

packages=()
for entry in "${entries[@]}"; do
  name=${entry%%|*}
  if [ "$name" != "$entry" ]; then
    for rename in $(echo "${entry#*|}" | tr '|' ' '); do
      [ "${rename%%=*}" = "$release" ] && name=${rename#*=}
    done
  fi
  packages+=("$name")
done
list=$( ( [ ${#packages[@]} -eq 0 ] || printf '%s\n' "${packages[@]}") | sort -u | paste -sd, -)
stamp="$root.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$release:$list" ] && [ -x "$root/bin/sh" ]; then
  make_mount_points
  echo "sandbox root: $root (made before)"
  exit 0
fi

# The archive this machine installs from: the first URI of its Debian sources.
archive=""
if [ -f /etc/apt/sources.list.d/debian.sources ]; then
  archive=$(awk '/^URIs:/ { print $2; exit }' /etc/apt/sources.list.d/debian.sources)
fi
if [ -z "$archive" ] && [ -f /etc/apt/sources.list ]; then
  archive=$(awk '$1 == "deb" { for (i = 2; i <= NF; i++) if ($i ~ /^[a-z]+:\/\//) { print $i; exit } }' /etc/apt/sources.list)
fi
if [ -z "$archive" ]; then
  echo "no Debian archive found in this machine's apt sources" >&2
  exit 1
fi

mkdir -p "$(dirname "$root")"
rm -rf "$root" "$stamp"
mkdir -p "$(dirname "$root")"
partial="$root.partial"
rm -rf "$partial"
include=()
[ -z "$list" ] || include=(--include="$list")
debootstrap --variant=minbase "${include[@]}" "$release" "$partial" "$archive" >"$root.log" 2>&1 || {
  tail -20 "$root.log" >&2
  exit 1
}
# Fontconfig's cache of the root's fonts, as a desktop has it.
if [ -x "$partial/usr/bin/fc-cache" ]; then
  chroot "$partial" /usr/bin/fc-cache -s >/dev/null 2>&1 || true
fi
mv "$partial" "$root"
make_mount_points
echo "$release:$list" >"$stamp"
echo "sandbox root: $root ($(du -sh "$root" | cut -f1))"
