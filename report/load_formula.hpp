// Formula loading: one formula's clauses into the clause set, the window into
// the busy state, and the formula's introduction into the report.
#pragma once

#include "clause/klauseln.hpp"
#include "report/formula_reader.hpp"
#include "report/notation.hpp"
#include "report/run_window.hpp"

namespace quarnelle {

// Empties klauseln and fills it with the clauses of formula, sets the Start
// button to "&Abbrechen" and the window to busy, and writes the
// introduction to the report file, which must be open; the clause set is
// the first that writer writes for the formula.
void LoadFormula(RunWindow& window, Klauseln& klauseln, const FormulaSet::Formula& formula,
                 ClauseSetWriter& writer);

}  // namespace quarnelle
