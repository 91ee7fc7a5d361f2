// The properties every run of the Start button keeps, whatever was typed:
// the run ends and leaves the window idle. Either it is refused, with one
// message, no file opened and both boxes exactly as typed; or it writes a
// whole document (preamble first, "\end{document}" and a line break last)
// whose lines pdflatex reads whole (report/long_lines.hpp), the formula box
// then shows one line per formula, with no blank at a
// line's ends or two in a row, and a run on what the box shows writes the
// same bytes and shows the same text again. The same text always gives the
// same run. The report is a real file, over a former report: a refused run,
// and one whose file fails at a byte drawn from the text, leave the former
// report byte for byte as it was, with one message, and no run leaves
// anything beside it. The same text with the marking algorithm chosen is
// refused alike or writes a whole document as well, and each formula gets
// the deletion algorithm's verdict, or none when it is no Horn formula. The
// fuzzer checks them on arbitrary bytes, and a test on the fixtures it
// found.
#pragma once

#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/run_window.hpp"

namespace quarnelle::test {

// What a run of the Start button did, as the properties see it.
struct Outcome {
  std::string report;     // what the report file holds afterwards
  bool opened = false;    // the report file
  std::string shown;      // in the formula box afterwards
  std::string name;       // in the output box afterwards
  std::string typedName;  // in the output box before
  size_t messages = 0;
  size_t refusals = 0;
  size_t fileErrors = 0;
  bool idle = false;
  bool ended = false;
  std::vector<std::string> beside;                  // other files left in the report's folder
  std::vector<quarnelle::Outcome> formulaOutcomes;  // of each formula, when a report was written
};

// What the report file holds before each run.
inline constexpr std::string_view kFormerReport = "former report\r\n";

// One run of the Start button on typed, with algorithm chosen, in a
// headless window, the report written to a file over kFormerReport in a
// folder of the process's own; with failAt, the file fails after that many
// bytes as a full disk does.
Outcome RunOnce(std::string_view typed, std::optional<size_t> failAt = std::nullopt,
                Algorithm algorithm = Algorithm::Deletion);

using Run = std::function<Outcome(std::string_view, std::optional<size_t>, Algorithm)>;

// An empty text when every property holds for typed and the runs that run
// makes, otherwise what broke.
std::string BrokenProperty(std::string_view typed, const Run& run = RunOnce);

}  // namespace quarnelle::test
