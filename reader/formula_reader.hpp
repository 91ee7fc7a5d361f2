// Reading the typed formulas: the text of the formula box, one formula per
// line (a formula may go on over several lines), in one of two notations.
// The characters and the tokens they make are in formula_tokens.hpp.
//
// The clause-set notation: "{-x3}, {-x5, -x2, -x1}, {x6}".
// - A literal is an optional negation and a variable: x or X with an index
//   from 1 to 32767 (x3, X3, x_3, x₃), an index alone (3), one letter with
//   or without an index from 0 to 32767 (p, p1, p_1, p₁), or a word (rain,
//   has_friends, x). Case counts. The negation may also be the word "not"
//   or "nicht"; a literal has one at most.
// - A clause is "{", literals separated by commas, "}". Empty items are
//   skipped and a literal already in the clause is not added again. Clauses
//   follow each other with any number of commas between them, or none.
// - A line whose first two tokens are "{" "{" is a set in outer braces:
//   every literal stands in a clause inside it, and only commas may follow
//   its "}".
// - A line without any brace is one clause ("x1, -x2"); literals outside
//   braces beside clauses are refused. A "{" or an outer "}" still open at
//   the end of the line is closed by it.
//
// The formula notation, for a line that holds a connective (∧, ∨, an
// arrow, in any spelling), a parenthesis or a constant (⊤, ⊥): a formula
// in conjunctive normal form, "(¬p ∨ q) ∧ p", or in implication form,
// "(p ∧ q → r) ∧ (⊤ → p)". ∧ binds tighter than ∨, both tighter than an
// arrow; arrows do not chain. A conjunct is a clause (a literal, literals
// joined by ∨, or a braced set), an implication, a constant, or a
// conjunction in parentheses. An implication's premise is a conjunction of
// literals and constants, a disjunction of literals, empty (true), ∅ or a
// braced set (its elements joined by ∧); its conclusion a disjunction of
// literals and constants, a conjunction of literals, or empty (false). 1
// and 0 are the constants; other numbers are refused. T is true where
// every T of the formula is a whole premise, F false where every F is a
// whole conclusion; elsewhere they are variables. The words of the
// connectives and constants are reserved (and, or, not, true, false and
// their German words), v and V are "or" where a connective must stand.
//
// In both notations:
// - A line may begin with an enumeration mark ("a)", "(a)", "1.", "1)",
//   "3a)"; "(a)" only where a formula follows it that does not begin with
//   a connective) and with a name and "=", ":=", "≡" or "\equiv" ("F =",
//   "F_3 :=", "\text{Sa} ="); a name begins with an upper-case letter.
// - A formula goes on on the next line when its line ends within an open
//   parenthesis, with ∧ or ∨, or with a comma, and the next line is not
//   blank; a final "." is dropped. A line of blanks only is no formula.
// Anything else is refused: the reading stops at the first place that
// leaves the notation and says what was expected there. So are an index out
// of range, a word of more than 32 characters, more than 32767 clauses in a
// formula, 32767 distinct literals in a clause or 32767 distinct variables
// in a formula, bytes that are no UTF-8, and a text without any formula.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klausel.hpp"
#include "clause/variable_names.hpp"
#include "reader/refusal.hpp"
#include "reader/typed_item.hpp"

namespace quarnelle {

// The clauses of every formula of a text, in the order typed; each clause
// holds its literals in the order typed, each once. A formula with names
// has its variables numbered as Klauseln::Names tells.
class FormulaSet {
 public:
  class Formula {
   public:
    int32_t ClauseCount() const { return static_cast<int32_t>(clauses_.size()); }
    std::span<const Literal> Clause(int32_t index) const {
      const size_t begin = index == 0 ? first_ : clauses_[static_cast<size_t>(index) - 1];
      return {literals_ + begin, clauses_[static_cast<size_t>(index)] - begin};
    }
    // Empty for a formula of indices only.
    std::span<const VariableName> Names() const { return names_; }
    // The enumeration mark as typed ("b)"), empty for none.
    std::string_view Mark() const { return mark_; }
    // The formula's name ("F_3"), null for none.
    const VariableName* Name() const { return name_; }
    // The formula as typed, when it was typed in implication form (with
    // an arrow); empty otherwise.
    std::span<const TypedItem> Typed() const { return typed_; }

   private:
    friend class FormulaSet;
    const Literal* literals_ = nullptr;
    size_t first_ = 0;                 // where the first clause's literals begin
    std::span<const size_t> clauses_;  // where each clause's literals end
    std::span<const VariableName> names_;
    std::string_view mark_;
    const VariableName* name_ = nullptr;
    std::span<const TypedItem> typed_;
  };

  int32_t Count() const { return static_cast<int32_t>(formulas_.size()); }

  // Formula index, 0 to Count - 1.
  Formula At(int32_t index) const;

  // Whether a formula has a mark or a name: then every formula gets its
  // heading.
  bool AnyHeading() const;

 private:
  friend class FormulaReader;
  // What the reading keeps of each formula, by where it ends in the lists,
  // and its heading in headings_, -1 for none.
  struct Ends {
    size_t clauses;  // behind its last clause in clauseEnds_
    size_t names;    // behind its last name in names_
    size_t typed;    // behind its last item in typed_
    int32_t heading;
  };
  struct Heading {
    std::string mark;
    std::optional<VariableName> name;
  };
  std::vector<Literal> literals_;
  std::vector<size_t> clauseEnds_;   // behind the last literal of each clause
  std::vector<VariableName> names_;  // of the formulas with names, one after the other
  std::vector<TypedItem> typed_;     // of the formulas in implication form, one after the other
  std::vector<Ends> formulas_;
  std::vector<Heading> headings_;  // of the formulas with a mark or a name
};

// Where a formula stands in the typed text, in bytes: from its first token
// (its mark or name when it has one) to behind its last, prefixEnd behind
// the mark and name; and whether it is in formula notation. What the
// formula box shows is made from it.
struct FormulaSpan {
  size_t lineStart;  // of its first line
  size_t begin;
  size_t prefixEnd;
  size_t end;
  size_t lineEnd;  // of its last line: behind the blanks and dropped LaTeX after it
  bool formulaNotation;
};

struct FormulaReading {
  FormulaSet formulas;
  std::optional<Refusal> refusal;  // set when the text is refused
  std::vector<FormulaSpan> spans;  // of each formula read, when asked for
};

// Reads typed, a UTF-8 text; with forTheBox, the reading keeps the spans
// of its formulas, for ShownFormulas and ShownLineOf. When it is refused,
// formulas hold what came before the offending place and mean nothing.
FormulaReading ReadTypedText(std::string_view typed, bool forTheBox = false);

// The formulas of typed, a text that ReadTypedText accepts, as the formula
// box shows them after a run, one line per formula, lines ended by CR LF:
// a clause set with its blanks out, one blank after each comma, the index
// prefix X upper-cased, every negation "-", every digit plain and no comma
// at its end, words and names as typed; a formula in formula notation as
// typed, each run of blanks and line breaks made one blank. Read again, it
// gives the same formulas. From read, the reading of typed for the box,
// or by reading typed.
std::string ShownFormulas(std::string_view typed, const FormulaReading& read);
std::string ShownFormulas(std::string_view typed);

// The line of ShownFormulas, counted from 0, that shows the formula typed
// around byte at of the text read: the formula whose lines hold it, else
// the first behind it, else the last; 0 when the text is refused. read is
// the reading for the box. The formula box keeps its text cursor on that
// formula's line.
int32_t ShownLineOf(const FormulaReading& read, size_t at);

// Whether text holds nothing but blanks, as the reading counts them.
bool OnlyBlanks(std::string_view text);

}  // namespace quarnelle
