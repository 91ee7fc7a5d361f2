#!/bin/sh
# Prints the time stamp that every file of the package carries: the time of
# the last commit of the source folder this script stands in, or, outside a
# git checkout, the date of the last entry of package/changelog, as
# dpkg-buildpackage takes it.
set -eu
cd "$(dirname "$0")/.."
git log -1 --format=%ct 2>/dev/null || dpkg-parsechangelog -l package/changelog -S Timestamp
