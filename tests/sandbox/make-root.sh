#!/usr/bin/env bash
# Makes the bare Debian root the image is tried in, once: a minimal Debian system (debootstrap
# minbase) plus only the base libraries the image leaves out (packaging/BaseLibraries.txt) and a
# font with fontconfig's cache of it, as every desktop has. None of the packages the project
# installs is in it.
#
#   make-root.sh <root> <BaseLibraries.txt> [<mount point>...]
#
# The root is kept and made again only when the list of packages changes. Packages come from the
# same archive as this machine's own. The mount points are directories the sandbox mounts things
# on (the root is mounted read-only, so they must exist in it).
set -euo pipefail
root=$1
base_list=$2
shift 2
mount_points=("$@")

make_mount_points() {
  for point in "${mount_points[@]}"; do
    mkdir -p "$root/$point"
  done
}

packages=$( (grep -v '^[[:space:]]*#' "$base_list" | awk 'NF >= 2 { print $2 }'; echo fonts-dejavu-core; echo fontconfig) | sort -u | paste -sd, -)
stamp="$root.packages"
if [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$packages" ] && [ -x "$root/bin/sh" ]; then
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

rm -rf "$root" "$stamp"
partial="$root.partial"
rm -rf "$partial"
debootstrap --variant=minbase --include="$packages" bookworm "$partial" "$archive" >"$root.log" 2>&1 || {
  tail -20 "$root.log" >&2
  exit 1
}
mv "$partial" "$root"
make_mount_points
echo "$packages" >"$stamp"
echo "sandbox root: $root ($(du -sh "$root" | cut -f1))"
