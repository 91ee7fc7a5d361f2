// The LaTeX notation of the clause set: the formula in conjunctive normal
// form and the set of sets. A long formula is broken into paragraphs by a
// counter of the literals written since the last break, the wrap counter
// (see notation.cpp).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klauseln.hpp"
#include "support/text_buffer.hpp"

namespace quarnelle {

// The text of the variable of positive, a literal above 0 of a formula
// with names (none for indices only): "X_{5}", "p" or "p_{1}". It stands in
// the object itself: a deletion step writes it twice, and a report of many
// small formulas makes hundreds of thousands of them.
class VariableText {
 public:
  VariableText(const VariableNames& names, Literal positive);
  std::string_view View() const { return {text_, size_}; }
  operator std::string_view() const { return View(); }

 private:
  char text_[16];  // "X_{32767}" and "p_{32767}" take 9
  size_t size_ = 0;
};

// The formula, e.g. "$\neg X_{3}\wedge (\neg X_{4}\vee X_{2})$" and CR LF.
// An empty clause is written "\mathbf{0}", a formula without clauses "${}$".
std::string FormulaText(const Klauseln& klauseln);

// The clause set, e.g. "$\{\{\neg X_{3}\},\:\{\}\}$" and CR LF.
std::string ClauseSetText(const Klauseln& klauseln);

// Writes FormulaText(klauseln) to the report file, followed by a line
// break. The text is made and written piece by piece, so a long formula
// never stands in memory whole.
void PutFormulaLine(const Klauseln& klauseln);

// Writes the clause set of one formula, again after every deletion step.
// From the third writing of a set of 32 clauses or more on, it keeps
// the text of each short clause and copies it the next times, as long as
// the clause is the same: a chain of implications writes every clause once
// per step, and most clauses stay as they are. Whether a clause is the one
// a text was kept for is told by its literals, so nothing of the clause or
// the set has to say so. Fewer writings or clauses, as most formulas have,
// keep nothing: keeping would cost more than it saves.
//
// When a step leaves most of a large set as it was, the writer also keeps
// a few of the lines it writes, with where each clause's text begins there
// and how the wrap counter stands at that place. Once the line being
// written reaches a clause from which on the set is what a kept line held,
// with the counter standing as it stood there, the rest of the line is that
// line's rest: a chain of implications loses its first clause in every
// step, and its wraps fall in the same places again every few steps. The
// report file writes that rest from the kept line itself (AppendShared in
// text_buffer.hpp), so a kept line is never changed once it was copied from.
class ClauseSetWriter {
 public:
  // A new formula: what was kept for the former one goes. The kept texts
  // hold the former formula's names, so a set with other names needs this.
  void Forget();

  // Appends ClauseSetText(klauseln) to out. sameTail tells how many of the
  // set's last clauses are the last clauses of the set written before, each
  // as it was then; 0 when that is not known.
  void Append(const Klauseln& klauseln, TextBuffer& out, int16_t sameTail = 0);

  // Writes ClauseSetText(klauseln) to the report file, followed by a line
  // break.
  void PutLine(const Klauseln& klauseln, int16_t sameTail = 0);

  // The clauses of up to kKeptLiterals literals have their texts kept.
  static constexpr size_t kKeptLiterals = 4;
  // The longest text of such a clause: "\{", four times "\neg X_{32767}"
  // with ",\:" behind all but the last, and "\}".
  static constexpr size_t kKeptRoom = 72;
  // Lines are kept for sets of at least kWorthLines clauses, when at least
  // half of the set is as it was written before.
  static constexpr int16_t kWorthLines = 64;
  static constexpr size_t kKeptLines = 8;
  // A longer line is not kept (but for the clause it ends in): a set of
  // long clauses would keep many megabytes.
  static constexpr size_t kLongestKept = 1 << 20;

 private:
  struct Kept {
    uint64_t literals;   // the clause's literals, 16 bits each, the first lowest
    uint8_t count;       // of literals; 0 while nothing is kept here
    uint8_t beforeLast;  // what the literals but the last count towards the wrap counter
    uint8_t all;         // what all of them count
    uint8_t length;      // of the text
    char text[kKeptRoom];
  };
  // Where a clause's text begins in a kept line (with the separator before
  // it), and the wrap counter there, every count that wraps taken as one.
  struct ClauseMark {
    uint32_t at;
    int counter;
  };
  struct Line {
    // From the start to the end of the last clause; never changed again once
    // it is handed on, which the report file may write from later.
    std::shared_ptr<TextBuffer> text;
    std::vector<ClauseMark> marks;  // one per clause
    int16_t sameTail = 0;           // of its last clauses, those still the set's last
    int used = 0;                   // the writing that made it or last copied from it
    bool handedOn = false;          // whether text went to the report where it stands
  };
  void PutKept(TextBuffer::Piece& piece, const Klausel& clause, int& counter,
               const VariableName* names);
  void AppendKept(const Klauseln& klauseln, TextBuffer& out);
  void AppendByLines(const Klauseln& klauseln, TextBuffer& out, bool keepTexts);

  std::vector<Kept> kept_;  // by where a clause stands in memory; empty until in use
  size_t mask_ = 0;
  int writings_ = 0;  // since the last Forget
  std::array<Line, kKeptLines> lines_;
  Line scratch_;  // the line being written, kept in place of another unless copied
};

}  // namespace quarnelle
