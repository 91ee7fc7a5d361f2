// Every spelling the reader reads, one row each: the text as typed, the
// token it makes, and where it counts. The tokeniser (tokenizer.hpp) reads
// the rows by longest match; the tests take their spellings from them and
// check the help texts and the fuzz dictionary against them. Adding a
// spelling is adding a row.
//
// What the rows do not hold, because it is a form rather than a spelling:
// a word (a letter, then letters, digits and "_" or "\_"), one letter with
// an index (p1, p_1, p_{1}, p₁, x3), a number (digits, the subscript digits
// "₀" to "₉" among them), and any other backslash command, one token that
// the reader refuses by its name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace quarnelle {

enum class TokenKind : uint8_t {
  End,      // the end of the text, from then on
  LineEnd,  // a line break
  Blank,    // dropped: a blank, or LaTeX that only spaces or sizes what follows
  Open,     // {
  Close,    // }
  LParen,
  RParen,
  Comma,
  Dot,
  Not,
  And,
  Or,
  Implies,
  ImpliedBy,
  Iff,  // both ways: never read as a Horn formula
  True,
  False,
  EmptySet,
  Equals,  // the sign of a name: "F ="
  Word,    // a variable's word, or a command around one
  Number,
  Command,  // a backslash command of no use to the notation
  Other,    // a character of no use to the notation
  NoUtf8,   // a byte that starts no UTF-8 character
};

// Where a row counts. A line "holds LaTeX" when it holds a backslash
// command: a backslash before letters or before one of ( ) [ ] { } , ; : !
// (the backslash of "/\" and "\/" is none).
enum class Where : uint8_t {
  Everywhere,
  PlainLines,       // in a line that holds no LaTeX: there "~" is ¬ and "&" is ∧
  LatexLines,       // in a line that holds LaTeX, where "~" and "&" only space
  LineEnd,          // with nothing but blanks behind it in its line: LaTeX's final "\\"
  Word,             // a whole word, in any case: "and", "NICHT"
  Connective,       // a whole word, where a connective must stand: v between two literals
  WholePremise,     // a whole word, a constant where every one of it is a whole premise: T
  WholeConclusion,  // a whole word, a constant where every one of it is a whole conclusion: F
  AroundAWord,      // a command whose braces hold a word: "\text{rain}" is rain
};

struct Spelling {
  std::string_view text;
  TokenKind token;
  Where where = Where::Everywhere;
};

// The rows, in the order the help tells them.
std::span<const Spelling> Spellings();

}  // namespace quarnelle
