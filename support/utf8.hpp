// UTF-8, the encoding of the typed text and of the window's texts.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnelle::utf8 {

// The character that starts at byte at of text: its code and its length in
// bytes. The length is 0 when the bytes there are no UTF-8 character: a
// stray continuation byte, an overlong form, a surrogate, a code beyond
// U+10FFFF, or a sequence cut off by the end of the text.
struct Decoded {
  char32_t code;
  size_t length;
};
Decoded Decode(std::string_view text, size_t at);

// Whether byte starts a character (is no continuation byte).
inline bool StartsCharacter(char byte) {
  return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// The characters in text, counted by the bytes that start one.
size_t CountCharacters(std::string_view text);

// Appends the UTF-8 form of code to out.
void Append(std::string& out, char32_t code);

}  // namespace quarnelle::utf8
