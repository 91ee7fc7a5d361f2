#!/bin/sh
# Prints a note for each test that the last ctest run in a build folder
# skipped, saying why and what installs what it lacks; make test and make
# sanitize run it after ctest, which wrote its output to Testing/ctest.log.
#   tests/skip_notes.sh BUILD-FOLDER
set -eu
build=$1
[ -f "$build/Testing/ctest.log" ] || exit 0  # ctest did not get to run
sed -n 's/^[[:space:]]*[0-9]* - \(.*\) (Skipped)$/\1/p' "$build/Testing/ctest.log" |
  while read -r test; do
    case $test in
      Typesetting | *PdflatexNameTest.* | PdfPreview.ShowsTheRunsPdfAndMovesAndZoomsWithTheKeys)
        why="pdflatex is not installed (make typeset-deps installs it)" ;;
      *)
        why="its output in $build/Testing/Temporary/LastTest.log says why" ;;
    esac
    echo "NOTE: the test $test was skipped: $why."
  done
