// The properties every run of the Start button keeps, whatever was typed:
// the run ends and leaves the window idle; it writes a whole document
// (preamble first, "\end{document}" and a line break last) or is refused
// with a message and writes nothing; the same text gives the same bytes
// again; and the text written back to the formula box holds no lower-case x
// and no blank except right after a comma. The fuzzer checks them on
// arbitrary bytes, and a test on the fixtures it found.
#pragma once

#include <string>
#include <string_view>

namespace quarnelle::test {

// An empty text when every property holds for typed, otherwise what broke.
std::string BrokenProperty(std::string_view typed);

}  // namespace quarnelle::test
