// The characters of the typed notation and the tokens they make: what the
// reading of the formulas (formula_reader.hpp) and the text the formula box
// shows after a run are made of, in one place.
//
// - Blanks separate tokens and are dropped: space, tab, form feed,
//   vertical tab, a CR that ends no line, every Unicode space separator,
//   U+200B and U+FEFF. A line feed ends a line.
// - The negation signs are "-", "¬", "−" (minus) and "–" (en dash); the
//   subscript digits "₀" to "₉" count as digits.
// - A letter is a to z or A to Z, but x and X, which are tokens of their own.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "clause/limits.hpp"

namespace quarnelle {

// What a character is to the notation.
enum class CharacterKind : uint8_t {
  Blank,
  Open,
  Close,
  Comma,
  Sign,
  X,
  Letter,
  Underscore,
  Digit,
  LineEnd,
  Other,
  NoUtf8,  // a byte that starts no UTF-8 character
};

struct Character {
  CharacterKind kind;
  uint8_t digit;   // the value of a digit
  uint8_t length;  // in bytes; 1 for a byte that is no UTF-8
  char32_t code;   // 0 for a byte that is no UTF-8
};

// What each ASCII character is.
inline constexpr std::array<CharacterKind, 128> kAsciiKinds = [] {
  using Kind = CharacterKind;
  std::array<Kind, 128> kinds{};
  kinds.fill(Kind::Other);
  for (const char c : {' ', '\t', '\f', '\v', '\r'}) kinds[static_cast<size_t>(c)] = Kind::Blank;
  for (char c = '0'; c <= '9'; ++c) kinds[static_cast<size_t>(c)] = Kind::Digit;
  for (char c = 'a'; c <= 'z'; ++c) kinds[static_cast<size_t>(c)] = Kind::Letter;
  for (char c = 'A'; c <= 'Z'; ++c) kinds[static_cast<size_t>(c)] = Kind::Letter;
  kinds['_'] = Kind::Underscore;
  kinds['{'] = Kind::Open;
  kinds['}'] = Kind::Close;
  kinds[','] = Kind::Comma;
  kinds['-'] = Kind::Sign;
  kinds['x'] = Kind::X;
  kinds['X'] = Kind::X;
  kinds['\n'] = Kind::LineEnd;
  return kinds;
}();

// The character that starts at byte at of text beyond ASCII.
Character CharacterBeyondAscii(std::string_view text, size_t at);

// The character that starts at byte at of text.
inline Character CharacterAt(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {kAsciiKinds[byte], static_cast<uint8_t>(byte - '0'), 1, byte};
  return CharacterBeyondAscii(text, at);
}

// A token of a line: a character that is no blank, or a run of digits.
struct Token {
  CharacterKind kind;  // never Blank
  bool joined;         // right behind the token before it, with no blank between
  size_t begin;        // of its bytes in the text
  size_t end;
  // A run of digits: the number they make, or kLargestIndex + 1 for any
  // larger one. Any other token: the character's code.
  int32_t value;
};

// The tokens of the line that the bytes from begin to end of text hold
// (the end is its line feed or the text's end), one after the other, with
// the one after the next in view. Past its last token a line gives tokens
// of the kind LineEnd, at its end.
class Tokenizer {
 public:
  Tokenizer(std::string_view text, size_t begin, size_t end)
      : at_(begin), text_(text), begin_(begin), end_(end) {}

  // The next token, taken; valid until the next call of Next.
  const Token& Next() {
    if (ahead_) {
      ahead_ = false;
      current_ = next_;
    } else {
      Read(current_);
    }
    return current_;
  }
  // The next token, not taken; valid until the next call of Next.
  const Token& Peek() {
    if (!ahead_) {
      Read(next_);
      ahead_ = true;
    }
    return next_;
  }

 private:
  // Where the reading stands is held in locals: a token is a few bytes,
  // and most of a typed text is blanks and short tokens.
  void Read(Token& token) {
    const char* const data = text_.data();
    const size_t end = end_;
    const size_t start = at_;  // where the token before ended
    size_t at = start;
    Character c;
    for (;;) {
      while (at < end && data[at] == ' ') ++at;  // the blank most often typed, by far
      if (at >= end) {
        token = Token{CharacterKind::LineEnd, at == start && at != begin_, end, end, 0};
        at_ = at;
        return;
      }
      c = CharacterAt(text_, at);
      if (c.kind != CharacterKind::Blank) break;
      at += c.length;
    }
    token =
        Token{c.kind, at == start && at != begin_, at, at + c.length, static_cast<int32_t>(c.code)};
    if (c.kind == CharacterKind::Digit) {
      // A run of digits, each of however many bytes.
      int32_t number = c.digit;
      size_t next = token.end;
      while (next < end && static_cast<unsigned char>(data[next] - '0') <= 9) {
        number = std::min(number * 10 + (data[next] - '0'), kLargestIndex + 1);
        ++next;
      }
      if (next < end && static_cast<unsigned char>(data[next]) >= 0x80) {
        number = DigitsBeyondAscii(next, number);
      }
      token.end = next;
      token.value = number;
    }
    at_ = token.end;
  }
  // The rest of a run of digits from next on, where it goes on beyond ASCII.
  int32_t DigitsBeyondAscii(size_t& next, int32_t number) const;

  // Stored for every token; it stands apart from what is only read, which
  // a load of several members at once would otherwise take with it, stalled
  // behind the store.
  size_t at_;  // where the token read last ended
  std::string_view text_;
  size_t begin_;  // of the line
  size_t end_;
  Token current_{};
  Token next_{};
  bool ahead_ = false;  // next_ holds the token after current_
};

}  // namespace quarnelle
