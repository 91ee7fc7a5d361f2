// The input of the batch command: the bytes of a file or of standard input,
// with the line ends a text box would hold.
#pragma once

#include <string>

namespace quarnelle {

// Turns every lone LF of text into CR LF, in place; CR LF stays, a lone CR
// stays a character. Room the string has reserved is used without moving it.
void UseTextBoxLineEnds(std::string& text);

}  // namespace quarnelle
