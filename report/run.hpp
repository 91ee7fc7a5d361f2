// The report run behind the Start button: read the typed formulas, name the
// report file, create it and write the document, formula by formula, until
// each is decided or cancelled. Text that cannot be read is refused before
// anything is written, with the place to correct.
#pragma once

#include <functional>
#include <string>

#include "clause/klauseln.hpp"
#include "report/run_window.hpp"

namespace quarnelle {

// Creates the report file afresh as file number 1. Throws FileError.
using ReportOpener = std::function<void(const std::string& name)>;

// The window's opener: the file of that name on disk.
void OpenReportFile(const std::string& name);

// What a report holds besides what the window's report holds.
struct ReportOptions {
  bool model = false;  // a satisfying assignment after each satisfiable verdict
};

// The report run of the Start button: reads the typed formulas and the
// output name; a refused run leaves both boxes as typed and shows the
// refusal. Otherwise the formula box shows the formulas read, the output
// box the file's name, and the report is written formula by formula, each
// until it is decided or a nested click on the button cancels it; a file
// that fails is shown and leaves the window idle. The exit sequence, nested
// in the run's event processing, ends the program and never returns here.
void RunReport(RunWindow& window, Klauseln& klauseln, const ReportOpener& open,
               const ReportOptions& options = {});

}  // namespace quarnelle
