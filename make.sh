#!/bin/sh
# The first command on a fresh Debian machine: installs make when it is
# missing, then runs make with the arguments given, which installs the rest
# of what its target needs:
#   ./make.sh run     builds and starts the window
#   ./make.sh test    builds and runs every test
# As root the packages are installed straight, otherwise through sudo;
# without either it says what to run as root.
set -eu
cd "$(dirname "$0")"

if ! command -v make >/dev/null 2>&1; then
  if [ "$(id -u)" = 0 ]; then
    apt-get update -q
    DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends make
  elif command -v sudo >/dev/null 2>&1; then
    sudo apt-get update -q
    sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends make
  else
    # Typed as they stand on a bare Debian: apt-get knows no package before
    # its first update, a shell of plain su has no /usr/sbin on its PATH,
    # and a new group counts from the next login on.
    echo "make is missing and there is no sudo: as root (su -), run 'apt-get update && apt-get install make sudo' and '/usr/sbin/adduser $(id -un) sudo', then log in anew and run this script again (or run it as root)." >&2
    exit 1
  fi
fi
exec make "$@"
