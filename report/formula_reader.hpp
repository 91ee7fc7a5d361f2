// Reading the typed formulas: the text of the formula box, one formula per
// line, each written as a set of clauses, "{-x3}, {-x5, -x2, -x1}, {x6}".
//
// What is read (the characters and what they count as are in
// formula_tokens.hpp):
// - Blanks are dropped wherever they stand; a blank ends an index. A line
//   feed, with or without a CR before it, ends a line.
// - A literal is an optional negation sign, an optional x or X, an optional
//   negation sign (at most one sign in all) and an index from 1 to 32767 in
//   decimal digits.
// - A literal may also name its variable: an optional negation sign and one
//   letter, a to z or A to Z but x and X, right behind it an optional index
//   from 0 to 32767, with or without "_" before it: "p", "¬q", "p1", "p_1"
//   and "p₁" (the last three the same variable). Case counts: a and A are
//   two variables; so are X1 and p1. A name is one letter: a letter or a
//   digit right behind a name is refused as a missing comma.
// - A clause is "{", literals separated by commas, "}". Empty items are
//   skipped and a literal already in the clause is not added again. Clauses
//   follow each other with any number of commas between them, or none.
// - A line whose first two characters that are no blanks are "{" "{" is a
//   set in outer braces: every literal stands in a clause inside it, and
//   only commas may follow its "}".
// - A line without any brace is one clause ("x1, -x2"), and so are literals
//   after the last "}" of a line not in outer braces ("{x1}, x3"). A "{" or
//   an outer "}" still open at the end of the line is closed by it.
// - A line of blanks only is no formula and is skipped.
// Anything else is refused: the reading stops at the first place that
// leaves the notation and says what was expected there. So are an index out
// of range, more than 32767 clauses in a line, 32767 distinct literals in a
// clause or, in a line with names, 32767 distinct variables, bytes that are
// no UTF-8, and a text without any formula line.
//
// The text is read line by line, each line as its tokens, from its first
// to its last. The report is written from the clauses that this reading
// made.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klausel.hpp"
#include "clause/variable_names.hpp"
#include "report/refusal.hpp"

namespace quarnelle {

// The clauses of every formula line of a text, in the order typed; each
// clause holds its literals in the order typed, each once. A line with
// names has its variables numbered as Klauseln::Names tells.
class FormulaSet {
 public:
  class Formula {
   public:
    int32_t ClauseCount() const { return static_cast<int32_t>(clauses_.size()); }
    std::span<const Literal> Clause(int32_t index) const {
      const size_t begin = index == 0 ? first_ : clauses_[static_cast<size_t>(index) - 1];
      return {literals_ + begin, clauses_[static_cast<size_t>(index)] - begin};
    }
    // Empty for a line of indices only.
    std::span<const VariableName> Names() const { return names_; }

   private:
    friend class FormulaSet;
    Formula(const Literal* literals, size_t first, std::span<const size_t> clauses,
            std::span<const VariableName> names)
        : literals_(literals), first_(first), clauses_(clauses), names_(names) {}
    const Literal* literals_;
    size_t first_;                     // where the first clause's literals begin
    std::span<const size_t> clauses_;  // where each clause's literals end
    std::span<const VariableName> names_;
  };

  int32_t Count() const { return static_cast<int32_t>(formulaEnds_.size()); }

  // Formula index, 0 to Count - 1.
  Formula At(int32_t index) const;

 private:
  friend class FormulaReader;
  std::vector<Literal> literals_;
  std::vector<size_t> clauseEnds_;   // behind the last literal of each clause
  std::vector<size_t> formulaEnds_;  // behind the last clause of each formula
  std::vector<VariableName> names_;  // of the lines with names, one after the other
  std::vector<size_t> namesEnds_;    // behind the last name of each formula
};

struct FormulaReading {
  FormulaSet formulas;
  std::optional<Refusal> refusal;  // set when the text is refused
};

// Reads typed, a UTF-8 text. When it is refused, formulas hold what came
// before the offending place and mean nothing.
FormulaReading ReadTypedText(std::string_view typed);

// The formula lines of typed, a text that ReadTypedText accepts, as the
// formula box shows them after a run: blanks out, one blank after each
// comma, X upper-case, names as typed, every negation sign "-" and every
// digit plain, the lines of blanks gone; lines end in CR LF.
std::string ShownFormulas(std::string_view typed);

// Whether text holds nothing but blanks, as the reading counts them.
bool OnlyBlanks(std::string_view text);

}  // namespace quarnelle
