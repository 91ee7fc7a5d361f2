// Formula loading: one formula line into the clause set, the window into the
// busy state, and the formula's introduction into the report.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "klauseln.hpp"
#include "window_ops.hpp"

namespace quarnelle {

// Empties klauseln, sets the Start button to "&Abbrechen" and the window to
// busy, reads line into klauseln (see formula_reader.hpp) and writes the
// introduction to the report file, which must be open. The line must keep to
// the 16-bit limits (see limits.hpp).
void LoadFormula(WindowOps& window, Klauseln& klauseln, std::string_view line);

// Only the reading part of LoadFormula: line into klauseln.
void ReadClauses(std::string_view line, Klauseln& klauseln);

// ReadClauses for a line not yet checked: the 16-bit limits are checked in
// the same pass, and the first breach, as LimitBreach words it, stops the
// reading (klauseln then holds what came before it).
std::optional<std::string> ReadCheckedClauses(std::string_view line, Klauseln& klauseln);

// The rest of LoadFormula, for clauses read already: the busy state and the
// introduction.
void IntroduceFormula(WindowOps& window, const Klauseln& klauseln);

}  // namespace quarnelle
