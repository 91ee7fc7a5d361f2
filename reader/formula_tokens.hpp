// The characters of the typed notation and the tokens they make: what the
// reading of the formulas (formula_reader.hpp) and the text the formula box
// shows after a run are made of, in one place.
//
// - A line ends at CR LF, LF, a lone CR, U+2028, U+2029 or U+0085.
// - Blanks separate tokens and are dropped: space, tab, form feed,
//   vertical tab, every Unicode space separator, U+200B and U+FEFF; and of
//   LaTeX source "$", "\(", "\)", "\[", "\]", "\left", "\right", "\big" and
//   its kin, "\,", "\;", "\:", "\!", "\ ", "\quad", "\qquad"; in a line
//   that holds a backslash command (a backslash before letters or before
//   one of ( ) [ ] { } , ; : !) also "~" (LaTeX's tie), "&" and a final "\\"
//   (LaTeX's alignment).
// - Braces "{" "}" and "\{" "\}"; parentheses; "," and ".".
// - Not: "-", "¬", "−", "–", "~", "!", "\neg", "\lnot" ("\neg{b}" is
//   "\neg b"). And: "∧", "&", "&&", "/\", "^" (not in LaTeX source),
//   "\land", "\wedge". Or: "∨", "|", "||", "\/", "\lor", "\vee". Implies:
//   "→", "⇒", "⟹", "⟶", "->", "=>", "-->", "\to", "\rightarrow",
//   "\Rightarrow", "\implies", "\longrightarrow"; the other way: "←",
//   "⇐", "<-", "\leftarrow", "\gets". Both ways (never read as a Horn
//   formula): "↔", "⇔", "<->", "<=>", "\leftrightarrow", "\Leftrightarrow",
//   "\iff". True: "⊤", "┬", "\top"; false: "⊥", "┴", "\bot"; the empty
//   set: "∅", "\emptyset", "\varnothing". The sign of a name: "=", ":=",
//   "≡", "\equiv". The words of connectives and constants (and, true, …)
//   are words; the reader knows them.
// - A word begins with a letter, a to z or A to Z, and goes on with letters,
//   digits and "_" ("\_" in LaTeX source): rain, has_friends, x. One letter
//   followed right away by digits, with "_" or "_{...}" between or not, is
//   the letter with an index, which ends at its last digit: p1, p_1, p_{1},
//   p₁, x3. "\text{...}", "\mathrm{...}" and "\mathit{...}" around a word
//   are the word.
// - Digits without a letter before them are a number; the subscript digits
//   "₀" to "₉" count as digits.
// - A backslash followed by letters is always a command; a command that is
//   none of the above is one token that the reader refuses by its name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

namespace quarnelle {

enum class TokenKind : uint8_t {
  End,      // the end of the text, from then on
  LineEnd,  // a line break
  Open,
  Close,
  LParen,
  RParen,
  Comma,
  Dot,
  Not,
  And,
  Or,
  Implies,
  ImpliedBy,
  Iff,
  True,
  False,
  EmptySet,
  Equals,
  Word,
  Number,
  Command,  // a backslash command of no use to the notation
  Other,    // a character of no use to the notation
  NoUtf8,   // a byte that starts no UTF-8 character
};

struct Token {
  TokenKind kind = TokenKind::End;
  bool joined = false;  // right behind the token before, with no blank between
  int16_t index = -1;   // a word's index behind its one letter, -1 for none
  // A number's value, or kLargestIndex + 1 for any larger one (so is a too
  // large index of a word); the code of an Other character.
  int32_t value = 0;
  size_t begin = 0;  // its bytes in the text
  size_t end = 0;
  size_t nameBegin = 0;  // a word's letters, without "\text{" and its index
  size_t nameEnd = 0;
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

// The tokens of text from byte at on, one after the other, with the one
// after the next in view. A copy goes on from where the original stood, so
// that a reader can look further ahead and come back.
class Tokenizer {
 public:
  explicit Tokenizer(std::string_view text, size_t at = 0)
      : at_(at), text_(text), lineStart_(LineStartBefore(text, at)) {}

  // The next token, taken; valid until the next call of Peek or Next.
  const Token& Next() {
    if (ahead_) {
      // The token in view becomes the current one where it stands: a copy
      // of a token just written would wait for its stores.
      ahead_ = false;
      current_ ^= 1;
    } else {
      Read(tokens_[current_]);
    }
    return tokens_[current_];
  }
  // The next token, not taken; valid until the next call of Peek or Next
  // after the one that takes it.
  const Token& Peek() {
    if (!ahead_) {
      Read(tokens_[current_ ^ 1]);
      ahead_ = true;
    }
    return tokens_[current_ ^ 1];
  }

  std::string_view Text() const { return text_; }

 private:
  void Read(Token& token);
  // Reads a token that begins with a byte other than a blank or a letter
  // or a digit of ASCII.
  void ReadSymbol(Token& token, size_t at);
  void ReadWord(Token& token, size_t at);
  void ReadNumber(Token& token, size_t at);
  void ReadCommand(Token& token, size_t at);
  // Whether the line being read holds a backslash command.
  bool InLatexLine();
  // Where the digits from at on end, and their number.
  size_t DigitsFrom(size_t at, int32_t& number) const;
  bool DigitAt(size_t at) const;
  // Skips the blanks and the dropped LaTeX from at on.
  size_t SkipBlanks(size_t at);
  static size_t LineStartBefore(std::string_view text, size_t at);

  size_t at_;  // where the reading stands; stored for every token
  std::string_view text_;
  size_t lineStart_;             // of the line being read
  int latexLine_ = -1;           // whether that line holds a command; -1 not known yet
  size_t dropClose_ = SIZE_MAX;  // the "}" of "\neg{b}", which is no brace
  Token tokens_[2];
  int current_ = 0;     // which of tokens_ was taken last
  bool ahead_ = false;  // the other one holds the token after it
};

}  // namespace quarnelle
