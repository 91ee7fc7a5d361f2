#!/bin/sh
# Builds the Debian package and checks it:
# - it is reproducible: the same sources, copied to another folder and built
#   there again later, under another umask and time zone and without git on
#   the PATH, give the same bytes, and neither build's folder is named in
#   the programs;
# - its files are those of package/files.txt;
# - the programs and the preview's module are stripped as Debian strips
#   them (no .comment, no .note), the programs run from the unpacked
#   package, which depends on Qt's PDF widget and recommends Qt's German
#   texts;
# - the README installed is the users', with the example sheet it uses,
#   which the packaged program reads;
# - every raster icon has its size and is the scalable icon drawn at it;
# - the desktop entry speaks English with German translations, and it and
#   the AppStream metadata pass their validators without a single note;
# - the package, both changelogs, the metadata, the programs and the manual
#   pages name the same version;
# - each program has an English and a German manual page, and every page
#   formats without warnings, in a UTF-8 locale and in plain ASCII;
# - lintian reports nothing, not even an informational tag, but what
#   package/lintian-overrides overrides with a reason.
#   package/check.sh        (make package runs it; JOBS=N builds with N jobs)
# The package stays in build-package/; when the two builds differ, the
# other one is kept beside it in build-package/elsewhere/.
set -eu
source=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "$*" >&2
  exit 1
}

# Each build takes its time stamps from the sources' changelog itself.
unset SOURCE_DATE_EPOCH
"$source/package/build.sh"
deb=$(ls "$source"/build-package/quarnelle_*.deb)

# The second build: the sources as they stand (not only what is committed),
# with the times of the copy and modes of umask 027, in a folder of
# another name and length, with a PATH on which git is not found.
other=$work/elsewhere/quarnelle-source
mkdir -p "$other"
(cd "$source" && tar --anchored --exclude='./build*' --exclude=./.git -cf - .) |
  tar -C "$other" --touch --no-same-permissions -xf -
nogit=$work/nogit
mkdir -p "$nogit"
for program in /usr/bin/*; do
  [ "${program##*/}" = git ] || ln -s "$program" "$nogit/"
done
path_without_git=$nogit:/usr/sbin:/sbin
PATH=$path_without_git command -v git > /dev/null && fail "git is still on the PATH of the second build."
echo "Building the package again in $other, without git"
if ! (umask 027 && PATH=$path_without_git TZ=Pacific/Kiritimati "$other/package/build.sh") \
    > "$work/elsewhere.log" 2>&1; then
  cat "$work/elsewhere.log" >&2
  fail "The second build of the package failed."
fi
again=$(ls "$other"/build-package/quarnelle_*.deb)
if ! cmp "$deb" "$again"; then
  rm -rf "$source/build-package/elsewhere"
  mkdir -p "$source/build-package/elsewhere"
  cp "$again" "$source/build-package/elsewhere/"
  fail "Two builds of the same sources differ: compare $deb with" \
    "build-package/elsewhere/$(basename "$again") (diffoscope shows where)."
fi
echo "reproducible: both builds give $(sha256sum < "$deb" | cut -c1-64)"

dpkg-deb -x "$deb" "$work/root"
# The programs, and the preview's module that the window loads.
elves="usr/bin/quarnelle usr/bin/quarnelle-report
  usr/lib/x86_64-linux-gnu/quarnelle/quarnelle-preview.so"
for program in $elves; do
  for folder in "$source" "$other"; do
    if grep -q -F -a "$folder" "$work/root/$program"; then
      fail "$program names the folder it was built in, $folder."
    fi
  done
done

dpkg-deb -c "$deb" | awk '$1 !~ /^d/ { print $6 }' | sort > "$work/files"
if ! sort "$source/package/files.txt" | diff -u - "$work/files"; then
  fail "The package's files differ from package/files.txt (- expected, + packaged)."
fi

# Stripped as Debian strips: no symbols, no compiler notes.
for program in $elves; do
  if file "$work/root/$program" | grep -q 'not stripped'; then
    fail "$program is not stripped."
  fi
  notes=$(readelf -S -W "$work/root/$program" |
    sed -n 's/^ *\[ *[0-9]*\] \(\.comment\|\.note\) .*/\1/p')
  if [ -n "$notes" ]; then
    fail "$program keeps the section(s)" $notes
  fi
done
# The window's German Qt texts come from a package that no library pulls in;
# Debian recommends translations rather than depending on them.
dpkg-deb -f "$deb" Recommends | grep -q 'qt6-translations-l10n' ||
  fail "The package does not recommend qt6-translations-l10n, the window's German Qt texts."
! dpkg-deb -f "$deb" Depends | grep -q 'qt6-translations-l10n' ||
  fail "The package depends on qt6-translations-l10n, which it should only recommend."
# The preview's module loads Qt's PDF widget, which the programs do not.
dpkg-deb -f "$deb" Depends | grep -q 'libqt6pdfwidgets6' ||
  fail "The package does not depend on libqt6pdfwidgets6, the preview's PDF widget."
printf '{p}, {-p, q}, {-q}\n' | "$work/root/usr/bin/quarnelle-report" -o - > "$work/report.tex"
grep -q 'unerf"ullbar' "$work/report.tex" || fail "The packaged quarnelle-report wrote no report."

icons=$work/root/usr/share/icons/hicolor
for size in 16 24 32 48 64 128 256; do
  icon=$icons/${size}x$size/apps/org.quarnelle.quarnelle.png
  file -b "$icon" | grep -q "^PNG image data, $size x $size," ||
    fail "The ${size}x$size icon is $(file -b "$icon")."
  rsvg-convert --width="$size" --height="$size" "$icons/scalable/apps/org.quarnelle.quarnelle.svg" |
    cmp -s - "$icon" || fail "The ${size}x$size icon is not the scalable one drawn at that size."
done

entry=$work/root/usr/share/applications/org.quarnelle.quarnelle.desktop
for key in Name GenericName Comment Keywords; do
  grep -q "^$key=" "$entry" && grep -q "^$key\[de\]=" "$entry" ||
    fail "The desktop entry lacks $key or $key[de]."
done
said=$(desktop-file-validate "$entry" 2>&1) || fail "desktop-file-validate: $said"
[ -z "$said" ] || fail "desktop-file-validate has notes: $said"
metainfo=$work/root/usr/share/metainfo/org.quarnelle.quarnelle.metainfo.xml
said=$(LC_ALL=C.UTF-8 appstreamcli validate --pedantic --no-net --no-color "$metainfo" 2>&1) ||
  fail "appstreamcli validate: $said"
case $said in
  *"Validation was successful.") ;;
  *) fail "appstreamcli validate --pedantic has notes: $said" ;;
esac

# One version everywhere: the package's is the Debian changelog's, whose
# upstream part is the last release of the upstream changelog and of the
# metadata (with the same date) and the one the programs and manual pages
# name.
doc=$work/root/usr/share/doc/quarnelle
zcat "$doc/README.md.gz" > "$work/README.md"
grep -q '^# Quarnelle$' "$work/README.md" || fail "The README is not in $doc."
! grep -q 'make\.sh\|build/bin\|\.png' "$work/README.md" ||
  fail "The README in $doc is the developers', not the users'."
example=$doc/examples/blatt.txt
grep -q "${example#"$work/root"}" "$work/README.md" ||
  fail "The README does not use the example sheet ${example#"$work/root"}."
for option in "" --marking; do
  # shellcheck disable=SC2086 # the option is one word or none
  "$work/root/usr/bin/quarnelle-report" $option -o - "$example" > "$work/example.tex" ||
    fail "The packaged quarnelle-report $option refuses the example sheet."
  [ "$(grep -c '^\\textbf{.) Quarnelle' "$work/example.tex")" = "$(wc -l < "$example")" ] ||
    fail "The report of the example sheet $option lacks a formula's heading."
done
zcat "$doc/changelog.Debian.gz" > "$work/changelog.Debian"
version=$(dpkg-parsechangelog -l "$work/changelog.Debian" -S Version)
upstream=${version%-*}
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] ||
  fail "The package's version $(dpkg-deb -f "$deb" Version) is not the changelog's $version."
released=$(zcat "$doc/changelog.gz" | sed -n 's/^## \([^ ]*\) (\([0-9-]*\))$/\1 \2/p' | head -n 1)
[ "${released% *}" = "$upstream" ] ||
  fail "The upstream changelog's last release is '$released', not $upstream."
metainfo_release=$(sed -n 's/.*<release version="\([^"]*\)" date="\([^"]*\)".*/\1 \2/p' \
  "$metainfo" | head -n 1)
[ "$metainfo_release" = "$released" ] ||
  fail "The metadata's last release is '$metainfo_release', the changelog's '$released'."
[ "$("$work/root/usr/bin/quarnelle-report" --version)" = "quarnelle-report (Quarnelle) $upstream" ] ||
  fail "quarnelle-report --version does not name $upstream."
# The window program answers --version before it looks for a display.
[ "$(env -u DISPLAY -u WAYLAND_DISPLAY "$work/root/usr/bin/quarnelle" --version)" = \
  "quarnelle (Quarnelle) $upstream" ] || fail "quarnelle --version does not name $upstream."

man=$work/root/usr/share/man
for program in quarnelle quarnelle-report; do
  for page in man1/$program.1.gz de/man1/$program.1.gz; do
    [ -f "$man/$page" ] || fail "The manual page $page is missing."
  done
done
for page in "$man"/man1/*.1.gz "$man"/de/man1/*.1.gz; do
  zcat "$page" | grep -q "^\.TH .* \"Quarnelle $upstream\"" ||
    fail "${page#"$man/"} does not name Quarnelle $upstream."
  for locale in C.UTF-8 C; do
    warnings=$(LANG=$locale LC_ALL=$locale MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null ||
      true)
    [ -z "$warnings" ] || fail "${page#"$man/"} in the locale $locale: $warnings"
  done
done

# lintian warns that it runs as root; its verdict is what counts.
lintian --fail-on error,warning,info --display-info "$deb"
echo "package checked: $(basename "$deb")"
