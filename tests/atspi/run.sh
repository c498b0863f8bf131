#!/usr/bin/env bash
# The browser window as a screen reader finds it, through AT-SPI: runs the image's program under
# Xvfb with the accessibility bus of at-spi2-core on a session bus of its own, lists every paper
# by title and opens the first abstract (the probe's script), and walks what the program
# publishes there with python3-pyatspi (walk.py). Skipped (77) where the machine lacks any of it.
#
#   run.sh <image dir> <probe library>
set -euo pipefail
image=$1
probe=$2
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

launcher=""
for candidate in /usr/libexec/at-spi-bus-launcher /usr/lib/at-spi2-core/at-spi-bus-launcher; do
  [ -x "$candidate" ] && launcher=$candidate && break
done
missing=()
command -v Xvfb >/dev/null || missing+=(Xvfb)
command -v dbus-run-session >/dev/null || missing+=(dbus-run-session)
[ -n "$launcher" ] || missing+=(at-spi-bus-launcher)
/usr/bin/python3 -c 'import pyatspi' 2>/dev/null || missing+=(python3-pyatspi)
if [ ${#missing[@]} -gt 0 ]; then
  echo "SKIP: no ${missing[*]} on this machine: the AT-SPI walk needs xvfb, dbus, at-spi2-core and python3-pyatspi"
  exit 77
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LAUNCHER=$launcher IMAGE=$image PROBE=$probe WORK=$work HERE=$here
exec dbus-run-session -- bash "$here/session.sh"
