/*
 * Builds the displayable form of a text by walking it one decoded character at a time. Shown
 * drives the walk: AppendShown writes the character as its own bytes or as a code, and Length
 * gives the step to the next one. KeepStart stops at the limit, while KeepEnd first decodes the
 * whole text to find where its tail begins.
 */
#include "support/shown_text.hpp"

#include <cstdio>
#include <vector>

#include "support/utf8.hpp"

namespace quarnelle {
namespace {

constexpr std::string_view kCutMark = "…";

// One character of the text, or one byte that is no UTF-8, as shown.
void AppendShown(std::string& out, std::string_view text, size_t at, const utf8::Decoded& c) {
  if (c.length == 0) {
    char code[8];
    // The cast keeps a byte such as 0x9B from being sign-extended where char is signed, which
    // would give more than two digits.
    std::snprintf(code, sizeof code, "0x%02X", static_cast<unsigned char>(text[at]));
    out += code;
  } else if (ShownAsCode(c.code)) {
    out += CodeText(c.code);
  } else {
    out.append(text.substr(at, c.length));
  }
}

// A byte that does not decode still counts as one, so that the loops in Shown move on and end.
size_t Length(const utf8::Decoded& c) {
  return c.length == 0 ? 1 : c.length;
}

}  // namespace

bool ShownAsCode(char32_t code) {
  // The control characters, then the invisible format characters and the
  // line and paragraph separators of Unicode.
  if (IsControlCharacter(code)) return true;
  return code == 0xAD || code == 0x61C || code == 0x180E || (code >= 0x200B && code <= 0x200F) ||
         (code >= 0x2028 && code <= 0x202E) || (code >= 0x2060 && code <= 0x206F) ||
         code == 0xFEFF || (code >= 0xFFF9 && code <= 0xFFFB) ||
         (code >= 0x1D173 && code <= 0x1D17A) || (code >= 0xE0000 && code <= 0xE007F);
}

bool IsControlCharacter(char32_t code) {
  return code < 0x20 || (code >= 0x7F && code < 0xA0);
}

std::string CodeText(char32_t code) {
  char text[16];
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string Shown(std::string_view text, Cut cut) {
  std::string shown;
  if (cut == Cut::KeepEnd) {
    std::vector<size_t> starts;  // of each character
    for (size_t at = 0; at < text.size(); at += Length(utf8::Decode(text, at))) {
      starts.push_back(at);
    }
    size_t first = 0;
    if (starts.size() > kShownCharacters) {
      // With 45 characters this is starts[5], which leaves the last 40.
      first = starts[starts.size() - kShownCharacters];
      shown += kCutMark;
    }
    for (size_t at = first; at < text.size();) {
      const utf8::Decoded c = utf8::Decode(text, at);
      AppendShown(shown, text, at, c);
      at += Length(c);
    }
    return shown;
  }
  size_t characters = 0;
  for (size_t at = 0; at < text.size(); ++characters) {
    // Tested while text is still left, so a text of exactly 40 characters gets no mark.
    if (cut == Cut::KeepStart && characters == kShownCharacters) {
      shown += kCutMark;
      break;
    }
    const utf8::Decoded c = utf8::Decode(text, at);
    AppendShown(shown, text, at, c);
    at += Length(c);
  }
  return shown;
}

std::string Quoted(std::string_view text, Cut cut) {
  return "„" + Shown(text, cut) + "“";
}

}  // namespace quarnelle
