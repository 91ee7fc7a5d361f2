// The LaTeX notation of the clause set: the formula in conjunctive normal
// form and the set of sets. A long formula is broken into paragraphs by a
// counter of the literals written since the last break, the wrap counter
// (see notation.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klauseln.hpp"
#include "reader/typed_item.hpp"
#include "report/marking.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// The text of the variable of positive, a literal above 0, in a formula
// with names (none for indices only): "X_{5}", "p" or "p_{1}".
std::string VariableText(const VariableNames& names, Literal positive);

// The formula, e.g. "$\neg X_{3}\wedge (\neg X_{4}\vee X_{2})$" and CR LF.
// An empty clause is written "\mathbf{0}", a formula without clauses "${}$".
// A line too long for TeX is broken at the blanks of its wraps
// (long_lines.hpp), here and in every line below.
std::string FormulaText(const Klauseln& klauseln);

// The clause set, e.g. "$\{\{\neg X_{3}\},\:\{\}\}$" and CR LF.
std::string ClauseSetText(const Klauseln& klauseln);

// Writes a formula as typed in implication form to out, followed by a line
// break, e.g. "$(p\wedge q\rightarrow r)\wedge (\top \rightarrow p)$" and
// CR LF; it wraps like the formula, after a connective.
void PutTypedFormulaLine(TextWriter& out, std::span<const TypedItem> typed,
                         const VariableNames& names);

// Writes before (texts::kNotHornClauseStart, whose width the clause's
// first wrap counts), the clause at index of klauseln as the clause set
// writes it, "$\{p,\:q\}$", with the wraps that keep it within the text
// width, and after, as one line.
void PutClauseLine(TextWriter& out, const Klauseln& klauseln, int16_t index,
                   std::string_view before, std::string_view after);

// Writes the implication form of klauseln, a Horn formula, e.g.
// "$(1\rightarrow p)\wedge (p\wedge q\rightarrow r)\wedge (r\rightarrow 0)$"
// and CR LF, as the marking algorithm shows it: each clause an implication
// in clause order, its negative literals' atoms the premise in the
// clause's order, joined by "\wedge ", (1 for none), its positive literal
// the conclusion (0 for none). With marking, the atoms it has marked stand
// underlined. It wraps like the formula: the counter counts each atom and
// constant, inside an implication after "\wedge " or the arrow, between two
// after the "\wedge " that joins them.
void PutImplicationLine(TextWriter& out, const Klauseln& klauseln,
                        const Marking* marking = nullptr);

// Appends the implication of clause index of klauseln to text, plain and
// without "$", "(p\wedge q\rightarrow r)", and to breaks where the blank
// after each of its connectives stands, where a line may break.
void AppendImplication(std::string& text, std::vector<size_t>& breaks, const Klauseln& klauseln,
                       int16_t index);

// Writes FormulaText(klauseln) to out, followed by a line break, as the
// report holds it. The text is made in the writer's own memory, or in a
// LongLineWriter's for a line that may be too long for TeX.
void PutFormulaLine(TextWriter& out, const Klauseln& klauseln);

// Writes the clause sets of one formula, ClauseSetText followed by a line
// break, as the introduction and every deletion step show them.
//
// A chain of implications loses its first clause in every step and keeps
// the rest as it was, and its wraps fall in the same places again every few
// steps: a large set is then mostly the text of a line written a few steps
// before. So the writer keeps the last few lines of a large set that is
// mostly as it was, with where each clause's text begins there and how the
// wrap counter and the line's width stood at that place; once the line
// being written reaches a clause from which on the set is what a kept line
// held, with the counter and the width standing as they stood there, the
// rest of the line is copied from that line. A kept line is kept whole,
// with where the blanks of its wraps stand, so that a line too long for
// TeX breaks alike whether its rest is copied or written afresh.
class ClauseSetWriter {
 public:
  // A new formula: the lines kept for the former one go (they hold its
  // names).
  void Forget();

  // Writes the set; sameTail tells how many of its last clauses are the
  // last clauses of the set written before, each as it was then (0 when
  // that is not known).
  void PutLine(TextWriter& out, const Klauseln& klauseln, int16_t sameTail = 0);

  // Lines are kept for sets of at least kWorthKeeping clauses, when at
  // least half of the set is as it was written before, and when the set's
  // line was no longer than kLongestKept the last time.
  static constexpr int16_t kWorthKeeping = 64;
  static constexpr size_t kLongestKept = size_t{1} << 20;
  static constexpr size_t kKeptLines = 8;

  // Where a clause's text begins in a kept line, with the separator before
  // it, and the wrap counter and the width of the line since the last wrap
  // there; every count that wraps is taken as one, with no width.
  struct ClauseMark {
    size_t at;
    int counter;
    int32_t width;
  };

 private:
  friend struct ClauseSetWriterProbe;  // the tests', which see lines copied

  struct Line {
    // From the start to the end of the last clause: the first length
    // characters of text, which keeps its room for the next line.
    std::string text;
    size_t length = 0;
    std::vector<ClauseMark> marks;  // one per clause
    std::vector<size_t> breaks;     // where the blank of each wrap stands
    int16_t sameTail = 0;           // of its last clauses, those still the set's last
    int used = 0;                   // the writing that made it or last copied from it
  };
  bool CopiedFromKept(TextWriter& out, const Klauseln& klauseln);

  std::array<Line, kKeptLines> lines_;
  Line scratch_;           // the line being written
  int writings_ = 0;       // since the last Forget
  size_t lastLength_ = 0;  // of the line written last
};

}  // namespace quarnelle
