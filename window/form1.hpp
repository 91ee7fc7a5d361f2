// Form1, the one window's logic: it holds the clause set and the handlers of
// the window's events, and reaches the window only through WindowOps. The
// report run itself is in report/run.hpp.
#pragma once

#include <cstdint>
#include <string>

#include "clause/klauseln.hpp"
#include "report/run.hpp"
#include "window/window_ops.hpp"

namespace quarnelle {

// The texts of the controls at start.
inline constexpr std::string_view kDefaultFormula =
    "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n";
inline constexpr std::string_view kDefaultOutputName = "AUSGABE";

class Form1 : public WindowEvents {
 public:
  // The window must outlive the form. The report goes to the file on disk
  // unless open says otherwise.
  explicit Form1(WindowOps& window, ReportOpener open = OpenReportFile, ReportOptions options = {});

  // The start-up acknowledgement, before the window is first shown. Returns
  // when the user chose the button the notice names; otherwise shows the
  // window, runs the exit sequence and does not return.
  void Load();

  void Command1Click() override;
  // The exit sequence: half a second of idle captions and event processing,
  // then the end of the program. Does not return.
  void Command2Click() override;
  void Unload() override;

 private:
  WindowOps& window_;
  ReportOpener open_;
  ReportOptions options_;
  Klauseln klauseln_;
};

// The message that shows a refused run: the place, what is wrong there, and
// that nothing was written.
std::string RefusalMessage(const Refusal& refusal);

// The text of the start-up box for the required button a (0 Abort, 1 Retry,
// 2 Ignore), with CR LF line breaks.
std::string AcknowledgementText(int requiredButton);

// The two buttons the start-up box draws from a generator seeded with the
// time of day: the one the user must choose and the default one, each 0, 1
// or 2.
struct AcknowledgementDraw {
  int required;
  int preset;
};
AcknowledgementDraw DrawButtons(double secondsSinceMidnight);

}  // namespace quarnelle
