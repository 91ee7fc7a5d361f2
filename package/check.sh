#!/bin/sh
# Checks a built package: its files are those of package/files.txt, the
# desktop entry and the AppStream metadata pass their validators, the
# programs are stripped and run from the unpacked package, the manual
# pages format without warnings, and lintian reports no error or warning.
#   package/check.sh PACKAGE.deb
set -eu
deb=$1
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/files"
if ! sort "$here/files.txt" | diff -u - "$work/files"; then
  echo "The package's files differ from package/files.txt (- expected, + packaged)." >&2
  exit 1
fi

dpkg-deb -x "$deb" "$work/root"
desktop-file-validate "$work/root/usr/share/applications/org.quarnelle.Quarnelle.desktop"
appstreamcli validate --no-net "$work/root/usr/share/metainfo/org.quarnelle.Quarnelle.metainfo.xml"
for program in quarnelle quarnelle-report; do
  if file "$work/root/usr/bin/$program" | grep -q 'not stripped'; then
    echo "$program is not stripped." >&2
    exit 1
  fi
done
"$work/root/usr/bin/quarnelle-report" --version
printf '{p}, {-p, q}, {-q}\n' | "$work/root/usr/bin/quarnelle-report" -o - > "$work/report.tex"
grep -q 'unerf"ullbar' "$work/report.tex"
for page in "$work"/root/usr/share/man/man1/*.1.gz; do
  warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null || true)
  if [ -n "$warnings" ]; then
    echo "$(basename "$page"): $warnings" >&2
    exit 1
  fi
done
# lintian warns that it runs as root; its verdict is what counts.
lintian --fail-on error,warning "$deb"
echo "package checked: $(basename "$deb")"
