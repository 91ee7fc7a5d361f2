/*
 * Cuts the typed text into tokens, one per call of Tokenizer::Read. Read first lets SkipBlanks
 * pass over blanks and dropped LaTeX, then hands the byte it stands on to the reader for words,
 * numbers or symbols, and a backslash goes on to ReadCommand. The position, the start of the line,
 * the cached answer whether that line is LaTeX and the place of one brace to drop carry over
 * between calls, so text must be read from front to back. Nothing is refused here: what does not
 * fit becomes an Other, Command or NoUtf8 token with its byte range, for the caller to judge.
 */
#include "reader/formula_tokens.hpp"

#include <algorithm>
#include <array>

#include "clause/limits.hpp"
#include "support/utf8.hpp"

namespace quarnelle {
namespace {

using Kind = TokenKind;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// The Unicode space separators, the zero-width space and the byte-order mark.
bool IsBlankCode(char32_t code) {
  return code == 0x00A0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200B) || code == 0x202F ||
         code == 0x205F || code == 0x3000 || code == 0xFEFF;
}

// The breaks beyond ASCII; CR and LF are handled before anything is decoded.
bool IsLineBreakCode(char32_t code) {
  return code == 0x2028 || code == 0x2029 || code == 0x0085;
}

// These ten codes lie in the order of their values, so subtracting 0x2080 gives the digit: 0x2083
// is 3.
bool IsSubscriptDigit(char32_t code) {
  return code >= 0x2080 && code <= 0x2089;
}

// The token of a character beyond ASCII, Other for none.
TokenKind SymbolKind(char32_t code) {
  // Other is no failure here: ReadSymbol keeps the character's code in the token's value beside
  // it.
  switch (code) {
    case 0x00AC:  // ¬
    case 0x2212:  // − (minus)
    case 0x2013:  // – (en dash)
      return Kind::Not;
    case 0x2227:  // ∧
      return Kind::And;
    case 0x2228:  // ∨
      return Kind::Or;
    case 0x2192:  // →
    case 0x21D2:  // ⇒
    case 0x27F9:  // ⟹
    case 0x27F6:  // ⟶
      return Kind::Implies;
    case 0x2190:  // ←
    case 0x21D0:  // ⇐
      return Kind::ImpliedBy;
    case 0x2194:  // ↔
    case 0x21D4:  // ⇔
      return Kind::Iff;
    case 0x22A4:  // ⊤
    case 0x252C:  // ┬, as web pages show ⊤
      return Kind::True;
    case 0x22A5:  // ⊥
    case 0x2534:  // ┴
      return Kind::False;
    case 0x2205:  // ∅
      return Kind::EmptySet;
    case 0x2261:  // ≡
      return Kind::Equals;
    default:
      return Kind::Other;
  }
}

// A backslash command and what it is; Word for those around a word.
struct NamedCommand {
  // Without the backslash; upper and lower case differ.
  std::string_view name;
  TokenKind kind;
};
// The size must go with the rows: too many do not compile, too few leave rows with an empty name
// at the end. A name is compared whole, so "to" does not match the start of "top".
constexpr std::array<NamedCommand, 24> kCommands{{
    {"neg", Kind::Not},
    {"lnot", Kind::Not},
    {"land", Kind::And},
    {"wedge", Kind::And},
    {"lor", Kind::Or},
    {"vee", Kind::Or},
    {"to", Kind::Implies},
    {"rightarrow", Kind::Implies},
    {"Rightarrow", Kind::Implies},
    {"implies", Kind::Implies},
    {"longrightarrow", Kind::Implies},
    {"leftarrow", Kind::ImpliedBy},
    {"gets", Kind::ImpliedBy},
    {"leftrightarrow", Kind::Iff},
    {"Leftrightarrow", Kind::Iff},
    {"iff", Kind::Iff},
    {"top", Kind::True},
    {"bot", Kind::False},
    {"emptyset", Kind::EmptySet},
    {"varnothing", Kind::EmptySet},
    {"equiv", Kind::Equals},
    {"text", Kind::Word},
    {"mathrm", Kind::Word},
    {"mathit", Kind::Word},
}};

// The commands that only size or space what follows, dropped as blanks.
constexpr std::array<std::string_view, 20> kDropped{
    "left", "right", "big",   "Big",   "bigl",  "bigr",  "bigm",  "Bigl",  "Bigr", "Bigm",
    "bigg", "Bigg",  "biggl", "biggr", "biggm", "Biggl", "Biggr", "Biggm", "quad", "qquad"};

}  // namespace

// Needs at < text.size(). The length is at least 1 even for a broken byte, so a caller that steps
// by it moves on.
Character CharacterAt(std::string_view text, size_t at) {
  using C = Character::Kind;
  // Plain char may be signed; without the cast, bytes from 0x80 up could be negative and pass for
  // ASCII below.
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    const char c = static_cast<char>(byte);
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v') return {C::Blank, 0, 1, byte};
    if (c == '\n' || c == '\r') return {C::LineEnd, 0, 1, byte};
    if (IsLetter(c)) return {C::Letter, 0, 1, byte};
    if (IsAsciiDigit(c)) return {C::Digit, static_cast<uint8_t>(c - '0'), 1, byte};
    return {C::Other, 0, 1, byte};
  }
  const utf8::Decoded decoded = utf8::Decode(text, at);
  // Takes one byte, not a guessed sequence, so that reading resumes at the very next byte.
  if (decoded.length == 0) return {C::NoUtf8, 0, 1, 0};
  const auto length = static_cast<uint8_t>(decoded.length);
  if (IsBlankCode(decoded.code)) return {C::Blank, 0, length, decoded.code};
  if (IsLineBreakCode(decoded.code)) return {C::LineEnd, 0, length, decoded.code};
  if (IsSubscriptDigit(decoded.code)) {
    return {C::Digit, static_cast<uint8_t>(decoded.code - 0x2080), length, decoded.code};
  }
  return {C::Other, 0, length, decoded.code};
}

// Needs at < text.size(). ASCII bytes are settled without decoding, which matters since the scans
// of a line ask this at every byte.
size_t LineBreakAt(std::string_view text, size_t at) {
  const char c = text[at];
  if (c == '\n') return 1;
  // CR LF is one break of two bytes; taken apart, it would make an empty line between the two.
  if (c == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  if (static_cast<unsigned char>(c) < 0x80) return 0;
  const Character character = CharacterAt(text, at);
  return character.kind == Character::Kind::LineEnd ? character.length : 0;
}

// Given a byte in the middle of a line, the tokenizer would miss a command to the left of it and
// so might take "&" or "~" for a connective.
size_t Tokenizer::LineStartBefore(std::string_view, size_t at) {
  return at;  // a tokenizer starts at the start of a line
}

// False past the end, so ReadWord may ask about a byte behind the one it has checked.
bool Tokenizer::DigitAt(size_t at) const {
  if (at >= text_.size()) return false;
  if (IsAsciiDigit(text_[at])) return true;
  return static_cast<unsigned char>(text_[at]) >= 0x80 &&
         CharacterAt(text_, at).kind == Character::Kind::Digit;
}

// Returns at itself, with number 0, when no digit stands there. ASCII and subscript digits may be
// mixed: "1₂" is 12, read in four bytes.
size_t Tokenizer::DigitsFrom(size_t at, int32_t& number) const {
  number = 0;
  while (at < text_.size()) {
    const char c = text_[at];
    int digit;
    size_t length = 1;
    if (IsAsciiDigit(c)) {
      digit = c - '0';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const Character character = CharacterAt(text_, at);
      if (character.kind != Character::Kind::Digit) break;
      digit = character.digit;
      length = character.length;
    } else {
      break;
    }
    // Stops growing at one above the largest index. Further digits leave it there, so a run of any
    // length neither overflows nor comes back into range.
    number = std::min(number * 10 + digit, kLargestIndex + 1);
    at += length;
  }
  return at;
}

// Looks at the whole line, so that an "&" before the first command is judged like one behind it.
bool HoldsLatexCommand(std::string_view text, size_t lineStart) {
  for (size_t k = lineStart; k < text.size() && LineBreakAt(text, k) == 0; ++k) {
    if (text[k] != '\\' || k + 1 == text.size()) continue;
    // A command: a backslash before letters, or before one of the
    // characters of LaTeX's own symbols; the backslash of "/\" and of "\/"
    // is none.
    const char next = text[k + 1];
    // In "a/\(b)" the backslash belongs to "/\" and the "(" is a parenthesis, so the line is not
    // LaTeX. Letters behind the backslash count all the same: "p/\neg q" is LaTeX.
    const bool sign = (k > lineStart && text[k - 1] == '/') || next == '/';
    if (IsLetter(next) ||
        (!sign && std::string_view("()[]{},;:!").find(next) != std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

bool Tokenizer::InLatexLine() {
  // The line is scanned at most once, and only when a character asks whose meaning depends on it;
  // Read forgets the answer at each line break.
  if (latexLine_ < 0) latexLine_ = HoldsLatexCommand(text_, lineStart_) ? 1 : 0;
  return latexLine_ == 1;
}

// Returns where the next token begins, or the text's size. A line break is not skipped, since it
// is a token.
size_t Tokenizer::SkipBlanks(size_t at) {
  const size_t size = text_.size();
  while (at < size) {
    const char c = text_[at];
    if (c == ' ') {  // the blank most often typed, by far
      ++at;
      continue;
    }
    // The brace that ReadCommand marked behind "\neg{". It is passed over here, before ReadSymbol
    // could make a Close of it, and the mark is cleared.
    if (at == dropClose_) {
      dropClose_ = SIZE_MAX;
      ++at;
      continue;
    }
    if (c == '\t' || c == '\f' || c == '\v' || c == '$') {
      ++at;
      continue;
    }
    // In other lines both stop the skipping, and ReadSymbol makes "~" a negation and "&" an and.
    if ((c == '~' || c == '&') && InLatexLine()) {
      ++at;
      continue;
    }
    if (c == '\\' && at + 1 < size) {
      const char next = text_[at + 1];
      // "\{", "\}" and "\/" are left out, as they are tokens that ReadCommand reads.
      if (next == '(' || next == ')' || next == '[' || next == ']' || next == ',' || next == ';' ||
          next == ':' || next == '!' || next == ' ') {
        at += 2;
        continue;
      }
      if (next == '\\') {
        // A final "\\", with nothing but blanks behind it in its line.
        size_t behind = at + 2;
        while (behind < size && LineBreakAt(text_, behind) == 0 &&
               CharacterAt(text_, behind).kind == Character::Kind::Blank) {
          behind += CharacterAt(text_, behind).length;
        }
        if (behind == size || LineBreakAt(text_, behind) != 0) {
          // Stops at the line break, not behind it, so that Read still returns the LineEnd.
          at = behind;
          continue;
        }
        break;
      }
      if (IsLetter(next)) {
        size_t end = at + 1;
        while (end < size && IsLetter(text_[end])) ++end;
        const std::string_view name = text_.substr(at + 1, end - at - 1);
        // All letters are taken before the name is looked up; otherwise "\leftarrow" would lose
        // its "\left" and leave the word "arrow".
        if (std::find(kDropped.begin(), kDropped.end(), name) == kDropped.end()) break;
        // "\left." and "\right." size nothing.
        if ((name == "left" || name == "right") && end < size && text_[end] == '.') ++end;
        at = end;
        continue;
      }
      break;
    }
    if (static_cast<unsigned char>(c) >= 0x80) {
      const Character character = CharacterAt(text_, at);
      if (character.kind != Character::Kind::Blank) break;
      at += character.length;
      continue;
    }
    break;
  }
  return at;
}

// Writes every field of token, so that nothing of an earlier token in the same place remains.
void Tokenizer::Read(Token& token) {
  const size_t at = SkipBlanks(at_);
  // Anything skipped, even a dropped command or brace, parts two tokens; the first token of a line
  // is not joined to the break before it.
  const bool joined = at == at_ && at != lineStart_;
  if (at >= text_.size()) {
    // The position stays at the end, so each further call gives End again.
    token = Token{Kind::End, false, -1, 0, text_.size(), text_.size(), 0, 0};
    at_ = at;
    return;
  }
  const char c = text_[at];
  token = Token{Kind::Other, joined, -1, 0, at, at + 1, 0, 0};
  if (IsLetter(c)) {
    ReadWord(token, at);
  } else if (IsAsciiDigit(c)) {
    ReadNumber(token, at);
  } else if (const size_t lineBreak = LineBreakAt(text_, at)) {
    token.kind = Kind::LineEnd;
    token.end = at + lineBreak;
    at_ = token.end;
    lineStart_ = at_;
    // The new line may be LaTeX or not, whatever the last one was.
    latexLine_ = -1;
    return;
  } else {
    ReadSymbol(token, at);
  }
  at_ = token.end;
}

void Tokenizer::ReadNumber(Token& token, size_t at) {
  token.kind = Kind::Number;
  token.end = DigitsFrom(at, token.value);
}

// Tries one letter with an index first, then a longer word. "p1q" is thus p1 and a joined word q,
// while "ab1" is one word without an index.
void Tokenizer::ReadWord(Token& token, size_t at) {
  token.kind = Kind::Word;
  token.nameBegin = at;
  const size_t size = text_.size();
  size_t j = at + 1;
  // One letter with an index: right behind it, behind "_" or "\_", or in
  // "_{...}".
  size_t digits = SIZE_MAX;
  if (DigitAt(j)) {
    digits = j;
  } else if (j < size &&
             (text_[j] == '_' || (text_[j] == '\\' && j + 1 < size && text_[j + 1] == '_'))) {
    const size_t k = text_[j] == '_' ? j + 1 : j + 2;
    if (DigitAt(k)) {
      digits = k;
    } else if (k < size && text_[k] == '{' && DigitAt(k + 1)) {
      // "p_{1}" from byte 0: the digits end at byte 4, the "}" there makes the token end at 5, and
      // the name is byte 0 alone. Without the "}", as in "p_{1", the loop below reads the word
      // "p_" and leaves the "{" for the next token.
      int32_t number = 0;
      const size_t close = DigitsFrom(k + 1, number);
      if (close < size && text_[close] == '}') {
        token.nameEnd = at + 1;
        token.index = static_cast<int16_t>(std::min<int32_t>(number, kLargestIndex));
        token.value = number;
        token.end = close + 1;
        return;
      }
    }
  }
  if (digits != SIZE_MAX) {
    int32_t number = 0;
    token.end = DigitsFrom(digits, number);
    token.nameEnd = at + 1;
    // The index is capped to the largest valid one, but value may be one above it; a caller has to
    // check value to notice an index that is too large.
    token.index = static_cast<int16_t>(std::min<int32_t>(number, kLargestIndex));
    token.value = number;
    return;
  }
  while (j < size) {
    const char c = text_[j];
    // Subscript digits do not go on a longer word: "ab₁" is the word ab and then a number.
    if (IsLetter(c) || IsAsciiDigit(c) || c == '_') {
      ++j;
    } else if (c == '\\' && j + 1 < size && text_[j + 1] == '_') {
      j += 2;
    } else {
      break;
    }
  }
  // The name keeps "\_" as typed, backslash included.
  token.nameEnd = token.end = j;
}

void Tokenizer::ReadSymbol(Token& token, size_t at) {
  const size_t size = text_.size();
  const char c = text_[at];
  // Past the end a zero byte stands in, which matches none of the signs compared below.
  const char next = at + 1 < size ? text_[at + 1] : '\0';
  const char afterNext = at + 2 < size ? text_[at + 2] : '\0';
  const auto is = [&token, at](TokenKind kind, size_t length) {
    token.kind = kind;
    token.end = at + length;
  };
  // The byte's code, for a token that ends up as Other; numbers and characters beyond ASCII
  // overwrite it.
  token.value = static_cast<unsigned char>(c);
  switch (c) {
    case '{':
      return is(Kind::Open, 1);
    case '}':
      return is(Kind::Close, 1);
    case '(':
      return is(Kind::LParen, 1);
    case ')':
      return is(Kind::RParen, 1);
    case ',':
      return is(Kind::Comma, 1);
    case '.':
      return is(Kind::Dot, 1);
    case '-':
      if (next == '>') return is(Kind::Implies, 2);
      if (next == '-' && afterNext == '>') return is(Kind::Implies, 3);
      return is(Kind::Not, 1);
    case '<':
      // The longer sign is tried first, or "<->" would become "<-" and a stray ">".
      if (next == '-') return afterNext == '>' ? is(Kind::Iff, 3) : is(Kind::ImpliedBy, 2);
      if (next == '=' && afterNext == '>') return is(Kind::Iff, 3);
      // A "<=" without ">" behind it gives the "<" alone; the "=" is read by the next call.
      return is(Kind::Other, 1);
    case '=':
      return next == '>' ? is(Kind::Implies, 2) : is(Kind::Equals, 1);
    case ':':
      return next == '=' ? is(Kind::Equals, 2) : is(Kind::Other, 1);
    case '&':  // outside LaTeX source: a LaTeX line drops it as a blank
      return next == '&' ? is(Kind::And, 2) : is(Kind::And, 1);
    case '|':
      return next == '|' ? is(Kind::Or, 2) : is(Kind::Or, 1);
    case '^':
      return InLatexLine() ? is(Kind::Other, 1) : is(Kind::And, 1);
    case '~':  // outside LaTeX source, as "&"
    case '!':
      return is(Kind::Not, 1);
    case '/':
      // "/\" is and; when its backslash begins a command, as in "p/\neg q",
      // the "/" alone stands for it.
      if (next == '\\') return is(Kind::And, at + 2 < size && IsLetter(afterNext) ? 1 : 2);
      return is(Kind::Other, 1);
    case '\\':
      return ReadCommand(token, at);
    default:
      break;
  }
  if (static_cast<unsigned char>(c) < 0x80) return is(Kind::Other, 1);
  const Character character = CharacterAt(text_, at);
  if (character.kind == Character::Kind::NoUtf8) return is(Kind::NoUtf8, 1);
  // A subscript digit that does not follow a letter starts a number like an ASCII digit.
  if (character.kind == Character::Kind::Digit) return ReadNumber(token, at);
  token.value = static_cast<int32_t>(character.code);
  is(SymbolKind(character.code), character.length);
}

// Starts out as Command and changes the kind only for what it knows, so an unknown name stays one
// token with its backslash and letters.
void Tokenizer::ReadCommand(Token& token, size_t at) {
  const size_t size = text_.size();
  token.kind = Kind::Command;
  // Read has set the end one byte behind the backslash already.
  if (at + 1 >= size) return;  // a backslash at the end
  const char next = text_[at + 1];
  token.end = at + 2;
  if (next == '{') {
    token.kind = Kind::Open;
    return;
  }
  if (next == '}') {
    token.kind = Kind::Close;
    return;
  }
  if (next == '/') {
    token.kind = Kind::Or;
    return;
  }
  // Before a character beyond ASCII the token is the backslash alone, since a second byte would
  // cut that character in two.
  if (!IsLetter(next)) {
    // "\\" that is not final, "\_" outside a word, "\%" and the like.
    if (static_cast<unsigned char>(next) >= 0x80) token.end = at + 1;
    return;
  }
  size_t end = at + 1;
  while (end < size && IsLetter(text_[end])) ++end;
  token.end = end;
  const std::string_view name = text_.substr(at + 1, end - at - 1);
  const auto found =
      std::find_if(kCommands.begin(), kCommands.end(),
                   [name](const NamedCommand& command) { return command.name == name; });
  if (found == kCommands.end()) return;
  if (found->kind == Kind::Word) {
    // "\text{word}": the word, with the braces around it.
    if (end + 1 < size && text_[end] == '{' && IsLetter(text_[end + 1])) {
      // Read into a copy, because the braces may hold more than one word: for "\text{a b}" the
      // token stays the command "\text". For "\text{ab}" the token covers bytes 0 to 9, its name 6
      // to 8.
      Token word = token;
      ReadWord(word, end + 1);
      if (word.end < size && text_[word.end] == '}') {
        token = word;
        token.begin = at;
        token.end = word.end + 1;
      }
    }
    return;
  }
  token.kind = found->kind;
  if (token.kind == Kind::Not && end < size && text_[end] == '{') {
    // "\neg{b}" is "\neg b": the braces group one operand.
    size_t close = end + 1;
    // A further "{" or a comma means more than a simple operand, and the "{" is then left to be
    // read as Open. As no group holds another "{", one remembered place is enough.
    while (close < size && text_[close] != '}' && text_[close] != '{' && text_[close] != ',' &&
           LineBreakAt(text_, close) == 0) {
      ++close;
    }
    if (close < size && text_[close] == '}') {
      // In "\neg{b}" the token ends behind the "{" at byte 5, and the "}" at byte 6 is remembered
      // for SkipBlanks, so the caller sees a negation and b, with no braces.
      dropClose_ = close;
      token.end = end + 1;
    }
  }
}

}  // namespace quarnelle
