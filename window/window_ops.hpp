// The operations through which Form1 reaches the window, and the events the
// window hands to Form1.
//
// How an event flows: the window toolkit turns a click on a button or a
// close request into a call of WindowEvents (Form1 implements it). A click
// on the Start button runs the whole report inside that call
// (report/run.hpp): the run reads the texts, opens the report file and works
// formula by formula, writing each line to the file as it goes. Between two
// deletion steps it calls ProcessEvents, and that is where events come back
// in: a click on the same button (then reading "&Abbrechen") runs the
// handler again, nested, which only sets the window caption to idle, so the
// outer run leaves the formula; a click on "&Beenden" or a close request
// runs the exit sequence, nested too, which empties the Start button's
// caption and processes events for half a second; then it returns, the run
// sees the empty caption, writes nothing more, commits its report as it
// stands and returns, and the Start button's handler ends the program.
#pragma once

#include <string_view>

#include "report/run_window.hpp"

namespace quarnelle {

// The button codes of the start-up acknowledgement.
inline constexpr int kAbortButton = 3;
inline constexpr int kRetryButton = 4;
inline constexpr int kIgnoreButton = 5;

// What Form1 asks of the window: what a run needs, and the start and end of
// the program.
class WindowOps : public RunWindow {
 public:
  // Shows the window, not modal; returns at once.
  virtual void Show() = 0;

  // The modal start-up box titled kApplicationTitle: the buttons Abort,
  // Retry and Ignore (named as kBoxButtonNames says), the critical icon,
  // button defaultButton (0, 1 or 2) the default, brought to the front.
  // Returns kAbortButton, kRetryButton or kIgnoreButton.
  virtual int AskAbortRetryIgnore(std::string_view text, int defaultButton) = 0;

  // Ends the program at once; no handler runs after it. Form1 calls it from
  // the outermost of its handlers, once a run has committed its report.
  [[noreturn]] virtual void EndProgram() = 0;

  // The time of day in seconds since midnight, with fractions; it wraps to
  // 0 at midnight.
  virtual double Clock() = 0;
};

// The events the window hands to Form1.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void Command1Click() = 0;
  virtual void Command2Click() = 0;
  // A close request, such as the close box; never refused.
  virtual void Unload() = 0;
};

}  // namespace quarnelle
