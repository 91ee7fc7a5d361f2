/*
 * Converts between UTF-8 bytes and character codes. Decode takes the length from the first byte,
 * gathers six bits from each further one and checks the finished code last, reporting failure as
 * length 0 instead of throwing. Append does the reverse, and CountCharacters looks at single bytes
 * without decoding.
 */
#include "support/utf8.hpp"

#include <algorithm>

namespace quarnelle::utf8 {

// at must lie inside text, as the first byte is read before any length check.
Decoded Decode(std::string_view text, size_t at) {
  const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[at + i]); };
  const unsigned char first = byte(0);
  if (first < 0x80) return {first, 1};
  size_t length;
  char32_t code;
  char32_t least;  // the smallest code of this length; below it the form is overlong
  if ((first & 0xE0) == 0xC0) {
    length = 2;
    code = first & 0x1F;
    least = 0x80;
  } else if ((first & 0xF0) == 0xE0) {
    length = 3;
    code = first & 0x0F;
    least = 0x800;
  } else if ((first & 0xF8) == 0xF0) {
    length = 4;
    code = first & 0x07;
    least = 0x10000;
  } else {
    return {0, 0};
  }
  if (text.size() - at < length) return {0, 0};
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return {0, 0};
    // For E2 82 AC, code goes from 0x2 to 0x82 to 0x20AC.
    code = (code << 6) | (byte(i) & 0x3F);
  }
  // C0 80 yields code 0, below least 0x80, and is refused.
  if (code < least || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return {0, 0};
  return {code, length};
}

size_t CountCharacters(std::string_view text) {
  return static_cast<size_t>(std::count_if(text.begin(), text.end(), StartsCharacter));
}

void Append(std::string& out, char32_t code) {
  const auto put = [&out](char32_t bits) { out.push_back(static_cast<char>(bits)); };
  if (code < 0x80) {
    put(code);
  } else if (code < 0x800) {
    // U+00E9 gives C3 A9: the upper bits 3, then the lower six, 0x29.
    put(0xC0 | (code >> 6));
    put(0x80 | (code & 0x3F));
  } else if (code < 0x10000) {
    put(0xE0 | (code >> 12));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  } else {
    put(0xF0 | (code >> 18));
    put(0x80 | ((code >> 12) & 0x3F));
    put(0x80 | ((code >> 6) & 0x3F));
    put(0x80 | (code & 0x3F));
  }
}

}  // namespace quarnelle::utf8
