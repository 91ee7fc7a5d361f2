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
//   p_1, p_{1}, p₁, x3; x or X with one sign of negation before its
//   index is the negated literal ("x-3" is -x3). A command around a word
//   ("\text{rain}") is the
//   word. A word that a Where::Word row spells ("and", "Nicht") is that
//   row's token, spelled as a word.
// - Digits without a letter before them are a number; the subscript digits
//   "₀" to "₉" count as digits.
// - A backslash followed by letters is always a command, of its letters
//   only: "\top" is no "\to". A row that ends in a backslash leaves it to
//   a command that follows ("p/\neg q" is p ∧ ¬q). A negation command with
//   braces around its operand, "\neg{b}", is "\neg b": its "}" is dropped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "reader/spellings.hpp"

namespace quarnelle {

struct Token {
  uint32_t begin = 0;  // its bytes in the text
  uint32_t end = 0;
  TokenKind kind = TokenKind::End;
  uint8_t flags = 0;
  uint8_t row = kNoRow;    // the row of kSpellings that reads it, if any
  uint8_t nameOffset = 0;  // a word in a command: where its letters begin, behind begin
  uint32_t value = 0;      // a number's value or a word's index; kLargestIndex + 1 for larger

  static constexpr uint8_t kJoined = 1;         // right behind the token before in its line
  static constexpr uint8_t kSpelledAsWord = 2;  // a negation, connective or constant: "and"
  static constexpr uint8_t kIndexed = 4;        // a word of one letter with an index
  static constexpr uint8_t kAfterMath = 8;      // behind LaTeX that opens mathematics: "$"
  static constexpr uint8_t kSignedIndex = 16;   // x with a sign before its index: "x-3"

  bool Joined() const { return (flags & kJoined) != 0; }
  bool SpelledAsWord() const { return (flags & kSpelledAsWord) != 0; }
  // A word's index behind its one letter, -1 for none.
  int16_t Index() const {
    if ((flags & kIndexed) == 0) return -1;
    return static_cast<int16_t>(value > 32767 ? 32767 : value);
  }
  // A word's letters, without "\text{" and its index; a Greek letter has
  // none.
  size_t NameBegin() const { return begin + nameOffset; }
  size_t NameEnd() const {
    return (flags & kIndexed) != 0 ? NameBegin() + 1 : nameOffset != 0 ? end - 1 : end;
  }
  const Spelling* Row() const { return row == kNoRow ? nullptr : &kSpellings[row]; }
};
static_assert(sizeof(Token) == 16);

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

// Reads the tokens of a text one after the other from a place where a line
// begins, or from a token of it. A text has less than 4 GiB.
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

  // Whether the line that begins at at, up to its break, holds nothing but
  // blanks and skipped LaTeX.
  bool BlankFrom(size_t at) const;

  std::string_view Text() const { return text_; }

 private:
  // Reads any token, the general way.
  void ReadAny(Token& token);
  // Skips the blanks and the skipped LaTeX from at on; returns where the
  // next token begins.
  size_t SkipBlanks(size_t at);
  // The longest row that counts at at and whose token is or is not Blank,
  // and its length.
  uint8_t RowAt(size_t at, bool blank, size_t& length);
  void ReadWord(Token& token, size_t at);
  void ReadNumber(Token& token, size_t at);
  // The index behind a Greek letter, if any.
  void ReadIndex(Token& token);
  void ReadCommand(Token& token, size_t at);
  size_t DigitsFrom(size_t at, int32_t& number) const;
  bool DigitAt(size_t at) const;
  bool InLatexLine();

  std::string_view text_;
  size_t at_;                    // where the reading stands
  size_t lineStart_;             // of the line being read
  int latexLine_ = -1;           // whether that line holds a command; -1 not known yet
  bool inMath_ = false;          // LaTeX's mathematics is open in that line
  bool mathOpened_ = false;      // it was opened since the token read last
  size_t dropClose_ = SIZE_MAX;  // the "}" of "\neg{b}", which is no brace
  std::vector<Token>* skipped_ = nullptr;
};

// The bit of a token kind in a set of kinds.
constexpr unsigned KindBit(TokenKind kind) {
  return 1u << static_cast<unsigned>(kind);
}

// Where a formula stands among its lines: a line break is a blank where the
// formula goes on, after a comma, a connective or a negation or inside a
// parenthesis, unless the next line is blank; any other ends it. A "v" or
// "V" outside braces right after an operand is ∨.
struct FormulaLines {
  bool goesOn = false;              // the token taken last lets the formula go on
  bool afterOperand = false;        // the token taken last ends an operand
  int parens = 0;                   // open parentheses
  int braces = 0;                   // open braces
  TokenKind last = TokenKind::End;  // the token taken last, and its place
  uint32_t lastBegin = 0;
  uint32_t lastEnd = 0;

  void Took(const Token& token) { Took(token.kind, token); }
  // Took a token read as kind: a v as ∨.
  void Took(TokenKind kind, const Token& token) {
    const auto bit = static_cast<unsigned>(kind);
    goesOn = ((kGoesOn >> bit) & 1u) != 0;
    afterOperand = ((kOperand >> bit) & 1u) != 0;
    if (((kNesting >> bit) & 1u) != 0) Nest(kind);
    last = kind;
    lastBegin = token.begin;
    lastEnd = token.end;
  }
  bool VeeIsOr() const { return afterOperand && braces == 0; }

 private:
  // The tokens that let a formula go on, that end an operand, and that
  // open or close a parenthesis or a brace.
  static constexpr unsigned kGoesOn = KindBit(TokenKind::Comma) | KindBit(TokenKind::And) |
                                      KindBit(TokenKind::Or) | KindBit(TokenKind::Not);
  static constexpr unsigned kOperand = KindBit(TokenKind::Word) | KindBit(TokenKind::Number) |
                                       KindBit(TokenKind::RParen) | KindBit(TokenKind::Close) |
                                       KindBit(TokenKind::True) | KindBit(TokenKind::False) |
                                       KindBit(TokenKind::EmptySet);
  static constexpr unsigned kNesting = KindBit(TokenKind::LParen) | KindBit(TokenKind::RParen) |
                                       KindBit(TokenKind::Open) | KindBit(TokenKind::Close);
  void Nest(TokenKind kind) {
    if (kind == TokenKind::LParen) ++parens;
    if (kind == TokenKind::RParen && parens > 0) --parens;
    if (kind == TokenKind::Open) ++braces;
    if (kind == TokenKind::Close && braces > 0) --braces;
  }
};

// Whether a token is the word v or V, which is ∨ where FormulaLines says.
bool IsVee(const Token& token, std::string_view text);

// Whether a word is x or X with an index, the variable X_n: "x3", "X_{3}",
// "x-3".
inline bool IsIndexedX(const Token& token, std::string_view text) {
  return token.Index() >= 0 && (text[token.NameBegin()] | 0x20) == 'x';
}

// The tokens of the formulas of a text, one after the other, as a grammar
// reads them: Peek and Take see one formula's tokens over its lines (a line
// break that ends it is a LineEnd token); PeekRaw looks further ahead in
// the text as the tokeniser reads it, for the mark and name at a formula's
// start and for the decision of its notation. The tokens looked at ahead
// are kept, so that nothing is read twice. The decision keeps no more than
// kMostKept: a formula whose notation shows only behind them (one clause
// of thousands of literals) has the rest read again rather than held,
// since memory first touched costs more than reading twice.
class FormulaTokens {
 public:
  static constexpr size_t kMostKept = 4096;

  // With pieces, every token read is kept there, with the LaTeX skipped
  // before it (Tokenizer::KeepSkipped), for the formula box.
  FormulaTokens(std::string_view text, std::vector<Token>* pieces)
      : tokens_(text, 0, 0), pieces_(pieces) {
    tokens_.KeepSkipped(pieces);
  }

  // The tokens are given by value: the queue they stand in grows and is
  // emptied as the reading goes on, and a token is 16 bytes.
  //
  // The next token of the formula.
  Token Peek() {
    if (next_ == queue_.size()) Fill(1);
    Token& token = queue_[next_];
    if (token.kind == TokenKind::LineEnd) return GoOn();
    if (token.kind == TokenKind::Word && lines_.VeeIsOr() && IsVee(token, tokens_.Text())) {
      token.kind = TokenKind::Or;
    }
    return token;
  }
  // Takes the next token of the formula.
  Token Take() {
    const Token token = Peek();
    ++next_;
    lines_.Took(token);
    return token;
  }
  // The token k places ahead of the next one in the text,
  // as the tokeniser reads it: no line break dropped, no "v" read as ∨.
  Token PeekRaw(size_t k) {
    if (next_ + k >= queue_.size()) Fill(k + 1);
    return queue_[next_ + k];
  }
  // How many tokens are looked at ahead.
  size_t Ahead() const { return queue_.size() - next_; }
  // A tokeniser that reads on behind the tokens looked at ahead, keeping
  // nothing.
  Tokenizer After() const;
  // A formula begins anew: no parenthesis open, no token taken.
  void StartFormula() { lines_ = FormulaLines{}; }
  const FormulaLines& Lines() const { return lines_; }
  bool BlankFrom(size_t at) const { return tokens_.BlankFrom(at); }

 private:
  // Reads tokens until count are looked at ahead.
  void Fill(size_t count);
  // The next token when it is a line break: dropped when the formula goes
  // on over it, with the line breaks behind it that it goes on over.
  Token GoOn();

  Tokenizer tokens_;
  std::vector<Token>* pieces_;
  std::vector<Token> queue_;  // from next_ on, the tokens looked at ahead
  size_t next_ = 0;
  FormulaLines lines_;
};

}  // namespace quarnelle
