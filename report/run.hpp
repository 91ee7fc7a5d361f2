// The report run behind the Start button: normalise the typed text, name the
// report file, check the formulas against the 16-bit limits, create the file
// and write the document, formula by formula, until each is decided or
// cancelled.
#pragma once

#include <functional>
#include <string>

#include "klauseln.hpp"
#include "window_ops.hpp"

namespace quarnelle {

// Creates the report file afresh as file number 1. Throws FileError.
using ReportOpener = std::function<void(const std::string& name)>;

// The window's opener: the file of that name on disk.
void OpenReportFile(const std::string& name);

// The Click handler of the Start button. Reads the button's caption once:
// "&Start" runs the report; "&Abbrechen" or the empty caption only sets the
// window caption to idle, which cancels the formula being worked by an outer
// run. A refused run or a failing file shows a message and leaves the window
// idle with its texts; the exit sequence, nested in the run's event
// processing, ends the program and never returns here.
void Command1Click(WindowOps& window, Klauseln& klauseln, const ReportOpener& open);

}  // namespace quarnelle
