// Formula loading: one formula's clauses into the clause set, the window into
// the busy state, and the formula's introduction into the report.
#pragma once

#include "clause/klauseln.hpp"
#include "reader/typed_text.hpp"
#include "report/notation.hpp"
#include "report/run_window.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// Empties klauseln and fills it with the clauses of formula, sets the Start
// button to "&Abbrechen" and the window to busy, and writes the
// introduction of algorithm to out, its clause set, when it shows one, as
// the first of the formula's sets. Returns the index of the formula's first
// clause with more than one positive literal, -1 for a Horn formula: the
// deletion report says so after the clause set, and the marking algorithm
// shows the clause set instead of the implication form.
int16_t LoadFormula(RunWindow& window, TextWriter& out, ClauseSetWriter& sets, Klauseln& klauseln,
                    const FormulaSet::Formula& formula, Algorithm algorithm = Algorithm::Deletion);

}  // namespace quarnelle
