#!/usr/bin/env bash
# Installs every Debian package the build, the program, the tests and the benchmarks need.
# Safe to run any number of times: packages already present are left alone.
set -euo pipefail

packages=(
  cmake g++ make pkgconf
  qt6-base-dev qt6-base-dev-tools libqt6sql6-ibase qt6-webengine-dev libqt6opengl6-dev
  firebird3.0-server-core firebird3.0-utils libfbclient2 firebird3.0-server
  firebird-dev    # the client's own interface (its headers), through which the search catalog is read fast
  util-linux   # setpriv: tests run the program as an ordinary user when they run as root
  xvfb xauth fonts-dejavu-core libgl1-mesa-dri
  libxapian-dev   # full-text index of titles, keywords and abstracts
  libical-dev     # iCalendar export of the programme
  python3-icalendar   # the tests read the calendar files back as Debian 12's calendar readers do
  libxml2-utils   # xmllint: the tests validate the phones' schedule.xml against its schema
  libcsv-dev      # CSV sources of the image builder
  libicu-dev      # names and titles folded for matching, and titles ordered, as the engine does
  xorriso         # the ISO image to burn
  bubblewrap debootstrap   # the image is tried in bare Debian roots
  weston          # a Wayland compositor (headless) the image is tried on
  bindfs          # the image as a FAT32 stick shows it (no file may run)
  xkb-data        # the keyboard descriptions the image carries for machines without them
  libfontconfig-dev  # the program asks fontconfig whether the machine has fonts before Qt starts
  qt6-wayland     # the Wayland platform plugins the image carries for Wayland desktops
  patchelf        # gives the web engine's helper process a run path into the image's libraries
  pandoc biber bibutils   # tests read the references back as reference managers do (BibTeX, RIS)
  qt6-pdf-dev     # the full papers shown in the program (Qt PDF)
  libpoppler-cpp-dev   # the full papers' text, for the word index
  at-spi2-core dbus python3-pyatspi   # a test reads the window through AT-SPI as a screen reader does
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done

if [ ${#missing[@]} -gt 0 ]; then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  export DEBIAN_FRONTEND=noninteractive
  # The server package would start a system service; the project starts its own servers.
  policy_created=""
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' | $sudo tee /usr/sbin/policy-rc.d >/dev/null
    $sudo chmod +x /usr/sbin/policy-rc.d
    policy_created=1
  fi
  # Waits for another install on the machine to finish instead of failing on its lock.
  $sudo apt-get -o DPkg::Lock::Timeout=900 update -qq || true
  $sudo apt-get -o DPkg::Lock::Timeout=900 install -y -qq --no-install-recommends "${missing[@]}"
  [ -z "$policy_created" ] || $sudo rm -f /usr/sbin/policy-rc.d
fi
echo "setup: all packages present"
