/*
 * Takes over where the header's inline ASCII paths stop: one function decodes and classifies a
 * single character, the other carries on a run of digits once a byte of 0x80 or more turns up in
 * it. The second relies on the first to tell a digit from whatever ends the run.
 */
#include "report/formula_tokens.hpp"

#include <algorithm>
#include <array>

#include "clause/limits.hpp"
#include "support/utf8.hpp"

namespace quarnelle {
namespace {

using Kind = CharacterKind;

// The Unicode space separators, the zero-width space and the byte-order mark.
bool IsBlankCode(char32_t code) {
  return code == 0x00A0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200B) || code == 0x202F ||
         code == 0x205F || code == 0x3000 || code == 0xFEFF;
}

// "¬", the minus sign "−" and the en dash "–", as documents write negation.
bool IsNegationCode(char32_t code) {
  return code == 0x00AC || code == 0x2212 || code == 0x2013;
}

}  // namespace

Character CharacterBeyondAscii(std::string_view text, size_t at) {
  const utf8::Decoded decoded = utf8::Decode(text, at);
  if (decoded.length == 0) {
    // Length 1 although nothing was decoded, so a token made of this byte still moves the reading
    // on.
    return {Kind::NoUtf8, 0, 1, 0};
  }
  Character c{Kind::Other, 0, static_cast<uint8_t>(decoded.length), decoded.code};
  if (IsBlankCode(decoded.code)) {
    c.kind = Kind::Blank;
  } else if (IsNegationCode(decoded.code)) {
    c.kind = Kind::Sign;
  } else if (decoded.code >= 0x2080 && decoded.code <= 0x2089) {  // subscript digits
    c.kind = Kind::Digit;
    c.digit = static_cast<uint8_t>(decoded.code - 0x2080);
  }
  return c;
}

int32_t Tokenizer::DigitsBeyondAscii(size_t& next, int32_t number) const {
  for (;;) {
    const Character digit = CharacterBeyondAscii(text_, next);
    if (digit.kind != Kind::Digit) return number;
    // Capped at every step, so a run of any length cannot overflow, and once at kLargestIndex + 1
    // it stays there. A 4 followed by "₂" gives 4 * 10 + 2 = 42.
    number = std::min(number * 10 + digit.digit, kLargestIndex + 1);
    next += digit.length;
    while (next < end_ && static_cast<unsigned char>(text_[next] - '0') <= 9) {
      number = std::min(number * 10 + (text_[next] - '0'), kLargestIndex + 1);
      ++next;
    }
    if (next >= end_ || static_cast<unsigned char>(text_[next]) < 0x80) return number;
  }
}

}  // namespace quarnelle
