// The LaTeX notation of the clause set: the formula in conjunctive normal
// form and the set of sets. A long formula is broken into paragraphs by a
// counter of the literals written since the last break, the wrap counter
// (see notation.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "clause/klauseln.hpp"
#include "reader/typed_item.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// The text of the variable of positive, a literal above 0, in a formula
// with names (none for indices only): "X_{5}", "p" or "p_{1}".
std::string VariableText(const VariableNames& names, Literal positive);

// The formula, e.g. "$\neg X_{3}\wedge (\neg X_{4}\vee X_{2})$" and CR LF.
// An empty clause is written "\mathbf{0}", a formula without clauses "${}$".
std::string FormulaText(const Klauseln& klauseln);

// The clause set, e.g. "$\{\{\neg X_{3}\},\:\{\}\}$" and CR LF.
std::string ClauseSetText(const Klauseln& klauseln);

// A formula as typed in implication form, e.g.
// "$(p\wedge q\rightarrow r)\wedge (\top \rightarrow p)$" and CR LF; it
// wraps like the formula, after a connective.
std::string TypedFormulaText(std::span<const TypedItem> typed, const VariableNames& names);

// Writes FormulaText(klauseln) to out, followed by a line break, as the
// report holds it. The text is made in the writer's own memory.
void PutFormulaLine(TextWriter& out, const Klauseln& klauseln);

// Writes the clause sets of one formula, ClauseSetText followed by a line
// break, as the introduction and every deletion step show them.
//
// A chain of implications loses its first clause in every step and keeps
// the rest as it was, and its wraps fall in the same places again every few
// steps: a large set is then mostly the text of a line written a few steps
// before. So the writer keeps the last few lines of a large set that is
// mostly as it was, with where each clause's text begins there and how the
// wrap counter stood at that place; once the line being written reaches a
// clause from which on the set is what a kept line held, with the counter
// standing as it stood there, the rest of the line is copied from that line.
class ClauseSetWriter {
 public:
  // A new formula: the lines kept for the former one go (they hold its
  // names).
  void Forget();

  // Writes the set; sameTail tells how many of its last clauses are the
  // last clauses of the set written before, each as it was then (0 when
  // that is not known).
  void PutLine(TextWriter& out, const Klauseln& klauseln, int16_t sameTail = 0);

  // How many lines were copied from kept ones, so that a test sees the
  // copying happen.
  int KeptLinesCopied() const { return copied_; }

  // Lines are kept for sets of at least kWorthKeeping clauses, when at
  // least half of the set is as it was written before, and when the set's
  // line was no longer than kLongestKept the last time.
  static constexpr int16_t kWorthKeeping = 64;
  static constexpr size_t kLongestKept = size_t{1} << 20;
  static constexpr size_t kKeptLines = 8;

  // Where a clause's text begins in a kept line, with the separator before
  // it, and the wrap counter there, every count that wraps taken as one.
  struct ClauseMark {
    size_t at;
    int counter;
  };

 private:
  struct Line {
    // From the start to the end of the last clause: the first length
    // characters of text, which keeps its room for the next line.
    std::string text;
    size_t length = 0;
    std::vector<ClauseMark> marks;  // one per clause
    int16_t sameTail = 0;           // of its last clauses, those still the set's last
    int used = 0;                   // the writing that made it or last copied from it
  };
  bool CopiedFromKept(TextWriter& out, const Klauseln& klauseln);

  std::array<Line, kKeptLines> lines_;
  Line scratch_;           // the line being written
  int writings_ = 0;       // since the last Forget
  int copied_ = 0;         // lines, ever
  size_t lastLength_ = 0;  // of the line written last
};

}  // namespace quarnelle
