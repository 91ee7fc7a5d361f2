// Form1, the one window's logic: it holds the clause set and the handlers of
// the window's events, and reaches the window only through WindowOps. The
// Start button's handler runs the report (report/run.hpp) or cancels the
// formula being worked, by the button's caption.
#pragma once

#include "clause/klauseln.hpp"
#include "report/run.hpp"
#include "window/window_ops.hpp"

namespace quarnelle {

class Form1 : public WindowEvents {
 public:
  // The window must outlive the form. The report goes to the file on disk
  // unless open says otherwise.
  explicit Form1(WindowOps& window, ReportOpener open = CreateReportFile,
                 ReportOptions options = {});

  // The start-up acknowledgement, before the window is first shown. Returns
  // when the user chose the button the notice names; otherwise shows the
  // window, runs the exit sequence and does not return.
  void Load();

  // Reads the button's caption once: "&Start" runs the report; "&Abbrechen"
  // or the empty caption only sets the window caption to idle, which
  // cancels the formula being worked by an outer run.
  void Command1Click() override;
  // The exit sequence: half a second of idle captions and event processing,
  // then the end of the program. Nested in a run or in another exit
  // sequence, it returns instead, and the outermost handler ends the
  // program once what it interrupted has unwound: a run commits its report
  // as it stands first. Otherwise it does not return.
  void Command2Click() override;
  void Unload() override;

 private:
  WindowOps& window_;
  ReportOpener open_;
  ReportOptions options_;
  Klauseln klauseln_;
  bool running_ = false;   // a report run is under way
  int exitSequences_ = 0;  // under way, each nested in the one before
};

// The two buttons the start-up box draws from a generator seeded with the
// time of day: the one the user must choose and the default one, each 0, 1
// or 2.
struct AcknowledgementDraw {
  int required;
  int preset;
};
AcknowledgementDraw DrawButtons(double secondsSinceMidnight);

}  // namespace quarnelle
