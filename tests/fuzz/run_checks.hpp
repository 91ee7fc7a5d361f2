// The properties every run of the Start button keeps, whatever was typed:
// the run ends and leaves the window idle. Either it is refused, with one
// message, no file opened and both boxes exactly as typed; or it writes a
// whole document (preamble first, "\end{document}" and a line break last),
// the formula box then shows one line per formula, with no blank at a
// line's ends or two in a row, and a run on what the box shows writes the
// same bytes and shows the same text again. The same text always gives the
// same run. The fuzzer checks them on arbitrary bytes, and a test on the
// fixtures it found.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace quarnelle::test {

// What a run of the Start button did, as the properties see it.
struct Outcome {
  std::string report;
  bool opened = false;  // the report file
  std::string shown;    // in the formula box afterwards
  std::string name;     // in the output box afterwards
  size_t messages = 0;
  size_t refusals = 0;
  bool idle = false;
  bool ended = false;
};

// One run of the Start button on typed, in a headless window with the
// default output name, the report kept in memory.
Outcome RunOnce(std::string_view typed);

// An empty text when every property holds for typed and the runs that run
// makes, otherwise what broke.
std::string BrokenProperty(std::string_view typed,
                           const std::function<Outcome(std::string_view)>& run = RunOnce);

}  // namespace quarnelle::test
