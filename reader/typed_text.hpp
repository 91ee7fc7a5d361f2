// Reading the typed formulas: the text of the formula box, one formula per
// line (a formula may go on over several lines), in one of two notations,
// into their clause sets; and the text the box shows after a run.
//
// How it goes, formula by formula (typed_text.cpp):
//   the tokens (tokenizer.hpp), by the rows of spellings.hpp
//   → the mark and name, then the notation decided, then its grammar
//     (grammar.hpp), which builds the formula's tree (tree.hpp)
//   → from the tree: the clauses, each literal once, the variables
//     numbered, and the formula as typed for the report (formula_set.hpp)
//   → and, for the box, its line: a clause set normalised, a formula in
//     formula notation as typed.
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
// The formula notation, for a formula that holds a connective (∧, ∨, an
// arrow, in any spelling) or a parenthesis outside braces, or a constant
// symbol (⊤, ⊥, ∅): a formula in conjunctive normal form, "(¬p ∨ q) ∧ p",
// or in implication form, "(p ∧ q → r) ∧ (⊤ → p)". ∧ binds tighter than ∨,
// both tighter than an arrow; arrows do not chain. A conjunct is a clause
// (a literal, literals joined by ∨, or a braced set), an implication, a
// constant, or a conjunction in parentheses. An implication's premise is a
// conjunction of literals and constants, a disjunction of literals, empty
// (true), ∅ or a braced set (its elements joined by ∧); its conclusion a
// disjunction of literals and constants, a conjunction of literals, or
// empty (false). 1 and 0 are the constants; other numbers are refused. T
// is true where every T of the formula is a whole premise, F false where
// every F is a whole conclusion; elsewhere they are variables. The words of
// the connectives and constants are reserved (and, or, not, true, false
// and their German words), v and V are "or" where a connective must stand.
//
// In both notations:
// - A line may begin with an enumeration mark ("a)", "(a)", "1.", "1)",
//   "3a)"; "(a)" only where a formula follows it that does not begin with
//   a connective) and with a name and "=", ":=", "≡" or "\equiv" ("F =",
//   "F_3 :=", "\text{Sa} ="); a name begins with an upper-case letter.
// - A formula goes on on the next line when its line ends within an open
//   parenthesis, with ∧ or ∨, a negation or a comma, and the next line is
//   not blank; a final "." is dropped. A line of blanks only is no formula.
// Anything else is refused: the reading stops at the first place that
// leaves the notation and says what was expected there. So are an index out
// of range, a word of more than 32 characters, more than 32767 clauses in a
// formula, 32767 distinct literals in a clause or 32767 distinct variables
// in a formula, bytes that are no UTF-8, and a text without any formula.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "reader/formula_set.hpp"
#include "reader/grammar.hpp"
#include "reader/refusal.hpp"

namespace quarnelle {

struct FormulaReading {
  FormulaSet formulas;
  std::optional<Refusal> refusal;  // set when the text is refused
  // When read for the box: where each formula stands, and the text the box
  // shows, one line per formula.
  std::vector<FormulaSpan> spans;
  std::string shown;
};

// Reads typed, a UTF-8 text; with forTheBox, the reading keeps where its
// formulas stand and the text the box shows, for ShownFormulas and
// ShownLineOf. When it is refused, formulas hold what came before the
// offending place and mean nothing.
FormulaReading ReadTypedText(std::string_view typed, bool forTheBox = false);

// The formulas of a text that ReadTypedText accepts, as the formula box
// shows them after a run, one line per formula, lines ended by CR LF: a
// clause set with its blanks out, one blank after each comma, the index
// prefix X upper-cased, every negation "-", every digit plain and no comma
// at its end, words and names as typed; a formula in formula notation as
// typed, each run of blanks and line breaks made one blank, and a blank
// line behind one that ends in an arrow. Read again, it gives the same
// formulas. From read, the reading for the box, or by
// reading typed.
std::string ShownFormulas(const FormulaReading& read);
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
