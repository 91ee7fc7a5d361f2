// Typesetting a report with pdflatex, all but starting pdflatex: the batch
// command starts it with posix_spawn, and the window can start it as a
// process of its toolkit, with the same folder, arguments and finish.
//
// pdflatex reads its file argument as TeX input, in which "\" starts a
// command and "^^" writes any character, so the report's name never
// reaches it: the report is copied into a private folder beside it as
// report.tex, and pdflatex runs in that folder, on that name, with shell
// escape off, without stopping for input, halting at the first error and
// writing its files there. A PDF made then takes its name beside the report
// in one step, as a report does (support/report_file.hpp), replacing a
// former one; without one, the log is kept beside the report instead. The
// folder goes with this object, and with a handled signal
// (support/removal_on_signal.hpp).
//
// The caller starts Arguments() (the program first) in Folder(), standard
// input from /dev/null and standard output and error both to TerminalName(),
// and hands how it ended to Finish. Some errors reach only the terminal:
// a line longer than TeX's buffer ends pdflatex before its log says so.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "support/removal_on_signal.hpp"

namespace quarnelle {

class Typesetting {
 public:
  // For the report file report, a name that ends in ".TEX".
  explicit Typesetting(std::string report);
  // Removes the private folder and all that is in it.
  ~Typesetting();
  Typesetting(const Typesetting&) = delete;
  Typesetting& operator=(const Typesetting&) = delete;

  // Makes the private folder, only for the user, and copies the report into
  // it; a German message when either fails.
  std::optional<std::string> Prepare();

  // The private folder, once Prepare made it: pdflatex's working folder.
  const std::string& Folder() const { return folder_; }

  // pdflatex and its arguments.
  static std::vector<std::string> Arguments();

  // The file in Folder() that takes what pdflatex writes to the terminal.
  std::string TerminalName() const;

  // After pdflatex ended, with its exit status, or none when a signal ended
  // it: puts the PDF beside the report when pdflatex made one and exited
  // with 0, and otherwise keeps the log there. A German message when there
  // is no PDF beside the report now, and the log's name when it was kept:
  // LaTeX's first error, from the first "!" in a line of the log or else of
  // the terminal's output to the end of that line; without one, the log's
  // last line that is not empty; and what else went wrong.
  std::optional<std::string> Finish(std::optional<int> exitStatus);

  // The PDF's name and the log's: the report's without ".TEX", and ".pdf" or
  // ".log".
  std::string PdfName() const;
  std::string LogName() const;

  // The message for a pdflatex that could not be started, for the system's
  // error number, or for a reason in words (a toolkit's).
  static std::string NotStarted(int error);
  static std::string NotStarted(std::string_view reason);

 private:
  std::string report_;
  std::string folder_;
  // The folder, and the files pdflatex writes in it.
  std::vector<std::unique_ptr<RemovedOnSignal>> removals_;
};

}  // namespace quarnelle
