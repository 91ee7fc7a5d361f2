// The report run behind the Start button: read the typed formulas, name the
// report file, create it and write the document, formula by formula, until
// each is decided or cancelled. Text that cannot be read is refused before
// anything is written, with the place to correct.
#pragma once

#include <functional>
#include <string>

#include "clause/klauseln.hpp"
#include "window/window_ops.hpp"

namespace quarnelle {

// Creates the report file afresh as file number 1. Throws FileError.
using ReportOpener = std::function<void(const std::string& name)>;

// The window's opener: the file of that name on disk.
void OpenReportFile(const std::string& name);

// What a report holds besides what the window's report holds.
struct ReportOptions {
  bool model = false;  // a satisfying assignment after each satisfiable verdict
};

// The Click handler of the Start button. Reads the button's caption once:
// "&Start" runs the report; "&Abbrechen" or the empty caption only sets the
// window caption to idle, which cancels the formula being worked by an outer
// run. A refused run leaves both boxes as typed and shows the refusal; a
// failing file shows a message and leaves the window idle; the exit
// sequence, nested in the run's event processing, ends the program and never
// returns here.
void Command1Click(WindowOps& window, Klauseln& klauseln, const ReportOpener& open,
                   const ReportOptions& options = {});

}  // namespace quarnelle
