// The properties every run of the Start button keeps, whatever was typed:
// the run ends and leaves the window idle. Either it is refused, with one
// message, no file opened and both boxes exactly as typed; or it writes a
// whole document (preamble first, "\end{document}" and a line break last),
// the formula box then shows the formulas with no lower-case x and no blank
// except right after a comma, and a run on what the box shows writes the
// same bytes and shows the same text again. The same text always gives the
// same run. The fuzzer checks them on arbitrary bytes, and a test on the
// fixtures it found.
#pragma once

#include <string>
#include <string_view>

namespace quarnelle::test {

// An empty text when every property holds for typed, otherwise what broke.
std::string BrokenProperty(std::string_view typed);

}  // namespace quarnelle::test
