#!/bin/sh
# Prints the time stamp that every file of the package carries: the date of
# the newest entry of package/changelog, as dpkg-buildpackage takes it, so
# that the same sources give the same bytes with or without git.
set -eu
cd "$(dirname "$0")/.."
dpkg-parsechangelog -l package/changelog -S Timestamp
