// Text from outside the program, a file's bytes or a file's name, as a
// message shows it on a terminal or in a window. What would act rather than
// show is written as its code: a control character, which a terminal obeys
// (U+001B starts the sequences that set its title or clear its screen), an
// invisible format character, which hides or reorders the text around it
// (U+200B, U+202E), and a byte that is no UTF-8 (0x9B, which some terminals
// take for a control character). A cut text keeps kShownCharacters of its
// characters and marks the cut with "…", so that a message stays one short
// line however long the text it quotes.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnelle {

inline constexpr size_t kShownCharacters = 40;

// Whether a message writes the character as its code.
bool ShownAsCode(char32_t code);

// Whether the character is a control character (U+0000 to U+001F, U+007F
// to U+009F), the first kind that ShownAsCode holds.
bool IsControlCharacter(char32_t code);

// The code of a character as a message writes it: "U+202E".
std::string CodeText(char32_t code);

enum class Cut {
  None,       // the whole text
  KeepStart,  // the first characters, "…" after them
  KeepEnd,    // the last characters, "…" before them: the end of a path names its file
};

// text as a message shows it; a character written as its code counts as one.
// KeepStart reads no further than it shows, so a text of any size is cut
// at once.
std::string Shown(std::string_view text, Cut cut = Cut::None);

// Shown(text, cut) in German quotation marks, „…“.
std::string Quoted(std::string_view text, Cut cut = Cut::KeepStart);

}  // namespace quarnelle
