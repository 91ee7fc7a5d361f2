// The LaTeX notation of the clause set: the formula in conjunctive normal
// form and the set of sets. A long formula is broken into paragraphs by a
// counter of the literals written since the last break (see notation.cpp).
#pragma once

#include <string>

#include "clause/klauseln.hpp"
#include "report/text_buffer.hpp"

namespace quarnelle {

// The formula, e.g. "$\neg X_{3}\wedge (\neg X_{4}\vee X_{2})$" and CR LF.
// An empty clause is written "\mathbf{0}", a formula without clauses "${}$".
std::string FormulaText(const Klauseln& klauseln);

// The clause set, e.g. "$\{\{\neg X_{3}\},\:\{\}\}$" and CR LF.
std::string ClauseSetText(const Klauseln& klauseln);

// The same texts, appended to out.
void AppendFormulaText(const Klauseln& klauseln, TextBuffer& out);
void AppendClauseSetText(const Klauseln& klauseln, TextBuffer& out);

// Write the text to the report file, followed by a line break: the bytes of
// PutLine(kReportFile, FormulaText(klauseln)) and of the same with
// ClauseSetText. The text is made and written piece by piece, so a long
// formula never stands in memory whole.
void PutFormulaLine(const Klauseln& klauseln);
void PutClauseSetLine(const Klauseln& klauseln);

}  // namespace quarnelle
