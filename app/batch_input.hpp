// The input of the batch command: the bytes of a file or of standard input,
// with the line ends a text box would hold.
#pragma once

#include <string>
#include <string_view>

namespace quarnelle {

// text with every lone LF turned into CR LF; CR LF stays, a lone CR stays a
// character.
std::string WithTextBoxLineEnds(std::string_view text);

}  // namespace quarnelle
