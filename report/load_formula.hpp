// Formula loading: one formula line into the clause set, the window into the
// busy state, and the formula's introduction into the report.
#pragma once

#include <string_view>

#include "klauseln.hpp"
#include "window_ops.hpp"

namespace quarnelle {

// Empties klauseln, sets the Start button to "&Abbrechen" and the window to
// busy, reads line into klauseln (see formula_reader.hpp) and writes the
// introduction to the report file, which must be open. The line must be
// prepared (PreparedLine) and keep to the 16-bit limits (see limits.hpp).
void LoadFormula(WindowOps& window, Klauseln& klauseln, std::string_view line);

// Only the reading part of LoadFormula: the prepared line into klauseln.
void ReadClauses(std::string_view line, Klauseln& klauseln);

}  // namespace quarnelle
