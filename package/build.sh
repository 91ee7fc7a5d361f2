#!/bin/sh
# Builds the Debian package build-package/quarnelle_*.deb from the source
# folder this script stands in, with the package preset. The same sources
# give the same bytes wherever and whenever they are built: every time stamp
# is SOURCE_DATE_EPOCH (the date of package/changelog's newest entry unless
# it is set, with or without git), which
# CPack takes for the files in the package and Qt's resource compiler for
# the icon it embeds. CPack sorts the files; their modes are the install
# rules', but the folders' and the archive's own follow the umask, which is
# therefore 0022: folders 0755, as dh_fixperms leaves a Debian package's.
# The build folder is made anew each time, as Debian builds a package from
# a clean tree: what an earlier build compiled with another time stamp would
# otherwise stay in.
#   package/build.sh        (JOBS=N builds with N jobs)
set -eu
umask 022
cd "$(dirname "$0")/.."
if [ -z "${SOURCE_DATE_EPOCH:-}" ]; then
  SOURCE_DATE_EPOCH=$(package/source_date_epoch.sh)
fi
export SOURCE_DATE_EPOCH
rm -rf build-package
cmake --preset package
cmake --build --preset package -j "${JOBS:-$(nproc)}"
cd build-package
cpack -G DEB
