// The report run behind the Start button: read the typed formulas, name the
// report file, create it and write the document, formula by formula, until
// each is decided or cancelled. Text that cannot be read is refused before
// anything is written, with the place to correct.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "clause/klauseln.hpp"
#include "report/run_window.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// Creates the report's target for the file name the output box shows.
// Throws FileError.
using ReportOpener = std::function<std::unique_ptr<ByteSink>(const std::string& name)>;

// What a report holds besides what the window's report holds.
struct ReportOptions {
  bool model = false;   // a satisfying assignment after each satisfiable verdict
  bool dimacs = false;  // the formula box holds DIMACS CNF, read as one formula
};

// The report run of the Start button: reads the typed formulas and the
// output name; a refused run leaves both boxes as typed and shows the
// refusal. Otherwise it creates the report file; only then does the formula
// box show the formulas read and the output box the file's name, so that a
// file that cannot be created leaves both as typed. The report is written
// formula by formula, each until it is decided or a nested click on the
// button cancels it, which the report says where the verdict would stand;
// then it is committed (support/report_file.hpp). A file that fails, or
// memory that runs out, is shown and leaves the window idle, the report's
// name as the failure left it. When the exit sequence runs nested in the
// run's event processing (the Start button's caption is then empty), the
// run ends the report there, the formula being worked cut short as by a
// cancel and then the document's end, commits it and returns at once, for
// its caller to end the program.
void RunReport(RunWindow& window, Klauseln& klauseln, const ReportOpener& open,
               const ReportOptions& options = {});

}  // namespace quarnelle
