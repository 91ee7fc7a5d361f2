#!/bin/sh
# Typesets reports with pdflatex; any LaTeX error, and any line that runs
# past the text width (an Overfull \hbox), fails the test; so does a run of
# the batch command's --pdf that leaves no PDF.
#   typeset.sh REPORT-COMMAND FIXTURES-FOLDER WORK-FOLDER
# The reports are those of the inputs in FIXTURES-FOLDER/typeset, without
# and with --model and with --marking, of the largest inputs there are,
# made here, with both algorithms (a clause of 32767 literals, negative or
# positive, 32767 clauses decided before the first step, one of them empty,
# and 32767 facts: lines far longer than TeX reads whole, unless broken),
# and the reports stored as fixtures (*.tex). Exits 77,
# which the test counts as skipped, when pdflatex is not installed.
set -eu
command=$1
fixtures=$2
work=$3

if ! command -v pdflatex >/dev/null 2>&1; then
  echo "pdflatex not found: typesetting test skipped (install texlive-latex-base and texlive-lang-german)"
  exit 77
fi

rm -rf "$work"
mkdir -p "$work"
for input in "$fixtures"/typeset/*.txt; do
  name=$(basename "$input" .txt)
  "$command" -o "$work/$name" "$input"
  "$command" --model -o "$work/$name-model" "$input"
  "$command" --marking -o "$work/$name-marking" "$input"
done
awk 'BEGIN { printf "{"; for (i = 1; i <= 32767; i++) printf "%s-x%d", (i > 1 ? ", " : ""), i; print "}" }' \
  > "$work/longest-clause.txt"
awk 'BEGIN { printf "{}"; for (i = 1; i < 32767; i++) printf ", {-x%d}", i; print "" }' \
  > "$work/most-clauses.txt"
# 32767 facts, which the marking algorithm names in one round; a clause of
# 32767 positive literals, which both reports name as no Horn formula.
awk 'BEGIN { printf "{x1}"; for (i = 2; i <= 32767; i++) printf ", {x%d}", i; print "" }' \
  > "$work/most-facts.txt"
awk 'BEGIN { printf "{"; for (i = 1; i <= 32767; i++) printf "%sx%d", (i > 1 ? ", " : ""), i; print "}" }' \
  > "$work/longest-positive-clause.txt"
for name in longest-clause most-clauses longest-positive-clause; do
  "$command" -o "$work/$name" "$work/$name.txt"
done
# The deletion algorithm would take 32767 steps of the facts, each with
# the set left, gigabytes of report.
for name in longest-clause most-clauses most-facts longest-positive-clause; do
  "$command" --marking -o "$work/$name-marking" "$work/$name.txt"
done
cp "$fixtures"/*.tex "$work"/

failed=0
for report in "$work"/*.TEX "$work"/*.tex; do
  [ -e "$report" ] || continue
  log="$work/$(basename "$report" | sed 's/\.[^.]*$//').log"
  if ! pdflatex -interaction=nonstopmode -halt-on-error -output-directory "$work" "$report" \
      > "$report.out" 2>&1; then
    echo "LaTeX failed on $(basename "$report"):"
    grep -A3 '^!' "$report.out" || tail -20 "$report.out"
    failed=1
  elif grep -q '^Overfull \\hbox' "$log"; then
    echo "Lines run past the text width in $(basename "$report"):"
    grep -A1 '^Overfull \\hbox' "$log" | head -20
    failed=1
  else
    echo "typeset: $(basename "$report")"
  fi
done
# The batch command's own typesetting, with the real pdflatex, for both
# algorithms: the PDF beside the report, LaTeX's auxiliary files gone.
for algorithm in deletion marking; do
  mkdir -p "$work/pdf-$algorithm"
  option=$([ "$algorithm" = marking ] && echo --marking || true)
  if "$command" --pdf $option -o "$work/pdf-$algorithm/blatt" "$fixtures/typeset/names.txt" \
      > "$work/pdf.out" 2>&1 && [ -s "$work/pdf-$algorithm/BLATT.pdf" ] &&
      [ ! -e "$work/pdf-$algorithm/BLATT.aux" ] && [ ! -e "$work/pdf-$algorithm/BLATT.log" ]; then
    echo "typeset with --pdf $option: BLATT.pdf"
  else
    echo "--pdf $option did not leave BLATT.pdf alone beside the report:"
    ls "$work/pdf-$algorithm"
    cat "$work/pdf.out"
    failed=1
  fi
done
exit $failed
