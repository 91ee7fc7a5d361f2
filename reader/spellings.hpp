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

#include <array>
#include <cstdint>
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
  Greek,   // a Greek letter, which names a formula: "\varphi ="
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

// What a row does to LaTeX's mathematics, which a mark before it tells.
enum class Math : uint8_t { None, Opens, Closes, Toggles };

struct Spelling {
  std::string_view text;
  TokenKind token;
  Where where = Where::Everywhere;
  Math math = Math::None;
  // How the box or the report writes it where its text would read
  // otherwise: a plain line's "~" as ¬ once joined to a line of LaTeX, a
  // Greek letter in the heading as its command; empty for its text.
  std::string_view as = {};
};

// The rows, in the order the help tells them.
namespace spelling_rows {
using K = TokenKind;
using W = Where;
inline constexpr std::array kSpellings = std::to_array<Spelling>({
    // Line ends.
    {"\r\n", K::LineEnd},
    {"\n", K::LineEnd},
    {"\r", K::LineEnd},
    {"\u2028", K::LineEnd},  // line separator
    {"\u2029", K::LineEnd},  // paragraph separator
    {"\u0085", K::LineEnd},  // next line
    // Blanks: spaces, the Unicode space separators, the zero-width space and
    // the byte-order mark.
    {" ", K::Blank},
    {"\t", K::Blank},
    {"\f", K::Blank},
    {"\v", K::Blank},
    {"\u00A0", K::Blank},
    {"\u1680", K::Blank},
    {"\u2000", K::Blank},
    {"\u2001", K::Blank},
    {"\u2002", K::Blank},
    {"\u2003", K::Blank},
    {"\u2004", K::Blank},
    {"\u2005", K::Blank},
    {"\u2006", K::Blank},
    {"\u2007", K::Blank},
    {"\u2008", K::Blank},
    {"\u2009", K::Blank},
    {"\u200A", K::Blank},
    {"\u200B", K::Blank},
    {"\u202F", K::Blank},
    {"\u205F", K::Blank},
    {"\u3000", K::Blank},
    {"\uFEFF", K::Blank},
    // LaTeX that only opens or closes mathematics, spaces or sizes.
    {"$", K::Blank, W::Everywhere, Math::Toggles},
    {"\\(", K::Blank, W::Everywhere, Math::Opens},
    {"\\)", K::Blank, W::Everywhere, Math::Closes},
    {"\\[", K::Blank, W::Everywhere, Math::Opens},
    {"\\]", K::Blank, W::Everywhere, Math::Closes},
    {"\\,", K::Blank},
    {"\\;", K::Blank},
    {"\\:", K::Blank},
    {"\\!", K::Blank},
    {"\\ ", K::Blank},
    {"\\quad", K::Blank},
    {"\\qquad", K::Blank},
    {"\\left", K::Blank},
    {"\\right", K::Blank},
    {"\\left.", K::Blank},
    {"\\right.", K::Blank},
    {"\\big", K::Blank},
    {"\\Big", K::Blank},
    {"\\bigl", K::Blank},
    {"\\bigr", K::Blank},
    {"\\bigm", K::Blank},
    {"\\Bigl", K::Blank},
    {"\\Bigr", K::Blank},
    {"\\Bigm", K::Blank},
    {"\\bigg", K::Blank},
    {"\\Bigg", K::Blank},
    {"\\biggl", K::Blank},
    {"\\biggr", K::Blank},
    {"\\biggm", K::Blank},
    {"\\Biggl", K::Blank},
    {"\\Biggr", K::Blank},
    {"\\Biggm", K::Blank},
    {"~", K::Blank, W::LatexLines},  // a tie
    {"&", K::Blank, W::LatexLines},  // alignment
    {"\\\\", K::Blank, W::LineEnd},  // the end of an aligned line
    // Braces, parentheses and the rest of a clause set.
    {"{", K::Open},
    {"\\{", K::Open},
    {"\\set{", K::Open},  // a set as a macro writes it
    {"}", K::Close},
    {"\\}", K::Close},
    {"(", K::LParen},
    {")", K::RParen},
    {",", K::Comma},
    {".", K::Dot},
    // Not.
    {"-", K::Not},
    {"¬", K::Not},
    {"−", K::Not},  // minus
    {"–", K::Not},  // en dash
    {"~", K::Not, W::PlainLines, Math::None, "¬"},
    {"!", K::Not},
    {"\\neg", K::Not},
    {"\\lnot", K::Not},
    {"not", K::Not, W::Word},
    {"nicht", K::Not, W::Word},
    // And.
    {"∧", K::And},
    {"&", K::And, W::PlainLines, Math::None, "∧"},
    {"&&", K::And, W::PlainLines, Math::None, "∧"},
    {"/\\", K::And},
    {"^", K::And, W::PlainLines, Math::None, "∧"},
    {"\\land", K::And},
    {"\\wedge", K::And},
    {"and", K::And, W::Word},
    {"und", K::And, W::Word},
    // Or.
    {"∨", K::Or},
    {"|", K::Or},
    {"||", K::Or},
    {"\\/", K::Or},
    {"\\lor", K::Or},
    {"\\vee", K::Or},
    {"or", K::Or, W::Word},
    {"oder", K::Or, W::Word},
    {"v", K::Or, W::Connective},
    {"V", K::Or, W::Connective},
    // Implies, and the other way.
    {"→", K::Implies},
    {"⇒", K::Implies},
    {"⟹", K::Implies},
    {"⟶", K::Implies},
    {"->", K::Implies},
    {"=>", K::Implies},
    {"-->", K::Implies},
    {"\\to", K::Implies},
    {"\\rightarrow", K::Implies},
    {"\\Rightarrow", K::Implies},
    {"\\implies", K::Implies},
    {"\\longrightarrow", K::Implies},
    {"←", K::ImpliedBy},
    {"⇐", K::ImpliedBy},
    {"<-", K::ImpliedBy},
    {"\\leftarrow", K::ImpliedBy},
    {"\\gets", K::ImpliedBy},
    // Both ways.
    {"↔", K::Iff},
    {"⇔", K::Iff},
    {"<->", K::Iff},
    {"<=>", K::Iff},
    {"\\leftrightarrow", K::Iff},
    {"\\Leftrightarrow", K::Iff},
    {"\\iff", K::Iff},
    // True and false.
    {"⊤", K::True},
    {"┬", K::True},  // as web pages show ⊤
    {"\\top", K::True},
    {"true", K::True, W::Word},
    {"wahr", K::True, W::Word},
    {"T", K::True, W::WholePremise},
    {"⊥", K::False},
    {"┴", K::False},
    {"\\bot", K::False},
    {"false", K::False, W::Word},
    {"falsch", K::False, W::Word},
    {"F", K::False, W::WholeConclusion},
    // The empty set, an empty premise.
    {"∅", K::EmptySet},
    {"\\emptyset", K::EmptySet},
    {"\\varnothing", K::EmptySet},
    // The sign of a name.
    {"=", K::Equals},
    {":=", K::Equals},
    {"≡", K::Equals},
    {"\\equiv", K::Equals},
    // The Greek letters that name formulas, as commands and as typed.
    {"\\phi", K::Greek},
    {"\\varphi", K::Greek},
    {"\\psi", K::Greek},
    {"\\chi", K::Greek},
    {"\\Phi", K::Greek},
    {"\\Psi", K::Greek},
    {"ϕ", K::Greek, W::Everywhere, Math::None, "\\phi"},
    {"φ", K::Greek, W::Everywhere, Math::None, "\\varphi"},
    {"ψ", K::Greek, W::Everywhere, Math::None, "\\psi"},
    {"χ", K::Greek, W::Everywhere, Math::None, "\\chi"},
    {"Φ", K::Greek, W::Everywhere, Math::None, "\\Phi"},
    {"Ψ", K::Greek, W::Everywhere, Math::None, "\\Psi"},
    // Commands around a word.
    {"\\text", K::Word, W::AroundAWord},
    {"\\mathrm", K::Word, W::AroundAWord},
    {"\\mathit", K::Word, W::AroundAWord},
});

}  // namespace spelling_rows

using spelling_rows::kSpellings;

// Where a row stands in kSpellings, which tokens keep to name it.
inline constexpr uint8_t kNoRow = 255;
static_assert(kSpellings.size() < kNoRow);

}  // namespace quarnelle
