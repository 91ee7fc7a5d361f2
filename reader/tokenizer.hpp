// The tokens of the typed text, read by the rows of spellings.hpp: at each
// place the longest row that counts there, else a word, a number, an
// unknown command or a character of no use. Blanks and the LaTeX that only
// spaces or sizes are skipped between tokens; line breaks are tokens. An
// ASCII byte is classed by a table; UTF-8 is decoded only where a byte
// beyond ASCII matches no row.
//
// The forms that are no rows:
// - A word begins with a letter, a to z or A to Z, and goes on with
//   letters, digits and "_" ("\_" in LaTeX source): rain, has_friends, x.
//   One letter followed right away by digits, with "_" or "_{...}" between
//   or not, is the letter with an index, which ends at its last digit: p1,
//   p_1, p_{1}, p₁, x3. A command around a word ("\text{rain}") is the
//   word. A word that a Where::Word row spells ("and", "Nicht") is that
//   row's token, spelled as a word.
// - Digits without a letter before them are a number; the subscript digits
//   "₀" to "₉" count as digits.
// - A backslash followed by letters is always a command, of its letters
//   only: "\top" is no "\to". A row that ends in a backslash leaves it to
//   a command that follows ("p/\neg q" is p ∧ ¬q). A negation command with
//   braces around its operand, "\neg{b}", is "\neg b": its "}" is dropped.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/spellings.hpp"

namespace quarnelle {

struct Token {
  TokenKind kind = TokenKind::End;
  bool joined = false;         // right behind the token before in its line, no blank between
  bool spelledAsWord = false;  // a negation, connective or constant spelled as a word
  int16_t index = -1;          // a word's index behind its one letter, -1 for none
  // A number's value, or kLargestIndex + 1 for any larger one (so is a too
  // large index of a word); the code of an Other character.
  int32_t value = 0;
  size_t begin = 0;  // its bytes in the text
  size_t end = 0;
  size_t nameBegin = 0;  // a word's letters, without "\text{" and its index
  size_t nameEnd = 0;
  const Spelling* spelling = nullptr;  // the row that reads it; none for a form
};

// What a character is, for the messages that quote the text.
struct Character {
  enum class Kind : uint8_t { Blank, LineEnd, Letter, Digit, Other, NoUtf8 } kind;
  uint8_t digit;   // the value of a digit
  uint8_t length;  // in bytes; 1 for a byte that is no UTF-8
  char32_t code;   // 0 for a byte that is no UTF-8
};
Character CharacterAt(std::string_view text, size_t at);

// The length of the line break at byte at of text, 0 when there is none.
size_t LineBreakAt(std::string_view text, size_t at);

// Whether the line that begins at lineStart holds a backslash command: then
// it is LaTeX source, where "~" and "&" are no connectives.
bool HoldsLatexCommand(std::string_view text, size_t lineStart);

// Whether a Blank row spells the text at at: white space, which the box
// makes one blank, rather than LaTeX that it keeps.
bool IsWhite(const Spelling& row);

// Reads the tokens of a text one after the other from a place where a line
// begins, or from a token of it.
class Tokenizer {
 public:
  Tokenizer(std::string_view text, size_t at, size_t lineStart)
      : text_(text), at_(at), lineStart_(lineStart) {}

  // Reads the next token into token.
  void Read(Token& token);

  // Keeps each piece of LaTeX that it skips as a token of kind Blank, with
  // its row, in pieces (a final "\\" among them; white space not), for the
  // formula box; null for none.
  void KeepSkipped(std::vector<Token>* pieces) { skipped_ = pieces; }

  // Whether the line that begins at or after at, up to its break, holds
  // nothing but blanks and skipped LaTeX.
  bool BlankFrom(size_t at);

  std::string_view Text() const { return text_; }
  size_t At() const { return at_; }
  size_t LineStart() const { return lineStart_; }

 private:
  // Skips the blanks and the skipped LaTeX from at on; returns where the
  // next token begins.
  size_t SkipBlanks(size_t at);
  // The longest row that counts at at and whose token is or is not Blank;
  // its length in length.
  const Spelling* RowAt(size_t at, bool blank, size_t& length);
  void ReadWord(Token& token, size_t at);
  void ReadNumber(Token& token, size_t at);
  void ReadCommand(Token& token, size_t at);
  // Where the digits from at on end, and their number.
  size_t DigitsFrom(size_t at, int32_t& number) const;
  bool DigitAt(size_t at) const;
  bool InLatexLine();

  std::string_view text_;
  size_t at_;                    // where the reading stands
  size_t lineStart_;             // of the line being read
  int latexLine_ = -1;           // whether that line holds a command; -1 not known yet
  size_t dropClose_ = SIZE_MAX;  // the "}" of "\neg{b}", which is no brace
  std::vector<Token>* skipped_ = nullptr;
};

// Where a formula stands among its lines: a line break is a blank where the
// formula goes on, after a comma, a connective or a negation or inside a
// parenthesis, unless the next line is blank; any other ends it. A "v" or
// "V" outside braces right after an operand is ∨.
struct FormulaLines {
  bool goesOn = false;              // the token taken last lets the formula go on
  int parens = 0;                   // open parentheses
  int braces = 0;                   // open braces
  bool afterOperand = false;        // the token taken last ends an operand
  TokenKind last = TokenKind::End;  // of the token taken last
  size_t lastBegin = 0;
  size_t lastEnd = 0;

  void Took(const Token& token);
  bool VeeIsOr() const { return afterOperand && braces == 0; }
};

// Whether a token is the word v or V, which is ∨ where FormulaLines says.
bool IsVee(const Token& token, std::string_view text);

// The tokens of the formulas of a text, one after the other, as a grammar
// reads them: Peek and Take see one formula's tokens over its lines (a line
// break that ends it is a LineEnd token); PeekRaw looks further ahead in
// the text as the tokeniser reads it, for the mark and name at a formula's
// start and for the decision of its notation. The tokens ahead are kept in
// a ring, so that nothing is read twice for them.
class FormulaTokens {
 public:
  static constexpr size_t kAhead = 64;  // tokens kept ahead

  // With pieces, every token read is kept there, with the LaTeX skipped
  // before it (Tokenizer::KeepSkipped), for the formula box.
  FormulaTokens(std::string_view text, std::vector<Token>* pieces)
      : tokens_(text, 0, 0), pieces_(pieces) {
    tokens_.KeepSkipped(pieces);
  }

  // The next token of the formula.
  const Token& Peek();
  // Takes the next token of the formula.
  Token Take();
  // The token k places ahead of the next one in the text (k < kAhead), as
  // the tokeniser reads it: no line break dropped, no "v" read as ∨.
  const Token& PeekRaw(size_t k);
  // How many tokens are kept ahead.
  size_t Ahead() const { return count_; }
  // A tokeniser that reads on behind the tokens kept ahead, keeping
  // nothing.
  Tokenizer After() const;
  // A formula begins anew: no parenthesis open, no token taken.
  void StartFormula() { lines_ = FormulaLines{}; }
  const FormulaLines& Lines() const { return lines_; }
  std::string_view Text() const { return tokens_.Text(); }
  // Whether the line that begins at at holds only blanks.
  bool BlankFrom(size_t at) { return tokens_.BlankFrom(at); }

 private:
  Token& Slot(size_t k) { return ring_[(head_ + k) % kAhead]; }

  Tokenizer tokens_;
  std::vector<Token>* pieces_;
  std::array<Token, kAhead> ring_;
  size_t head_ = 0;   // of the next token in ring_
  size_t count_ = 0;  // tokens kept ahead
  FormulaLines lines_;
};

}  // namespace quarnelle
