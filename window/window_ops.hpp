// The operations through which the logic reaches the window, and the events
// the window hands to the logic.
//
// How an event flows: the window toolkit turns a click on a button or a
// close request into a call of WindowEvents (Form1 implements it). A click
// on the Start button runs the whole report inside that call: the handler
// reads the texts, opens the report file and works formula by formula,
// writing each line to the file as it goes. Between two deletion steps it
// calls ProcessEvents, and that is where events come back in: a click on the
// same button (then reading "&Abbrechen") runs the handler again, nested,
// which only sets the window caption to idle, so the outer run leaves the
// formula; a click on "&Beenden" or a close request runs the exit sequence,
// nested too, which ends the program and never returns to the run.
//
// The run state lives in two captions, compared as whole texts: the window
// caption (idle or busy) and the caption of the Start button ("&Start",
// "&Abbrechen", or empty while the program is ending). They are the only
// state that a run and the handlers nested in it share.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "report/refusal.hpp"

namespace quarnelle {

inline constexpr std::string_view kIdleCaption = "Quarnelle-Streichungsalgorithmus";
inline constexpr std::string_view kBusyCaption = "Quarnelle-Streichungsalgorithmus [aktiv]";
inline constexpr std::string_view kStartCaption = "&Start";
inline constexpr std::string_view kCancelCaption = "&Abbrechen";
inline constexpr std::string_view kExitCaption = "&Beenden";
inline constexpr std::string_view kApplicationTitle = "Quarnelle";

// The names on the Abort, Retry and Ignore buttons of the start-up box; the
// notice names the button to choose by these words, so they must stand on
// the buttons as they stand here.
inline constexpr std::array<std::string_view, 3> kBoxButtonNames{"Abbrechen", "Wiederholen",
                                                                 "Ignorieren"};

// The button codes of the start-up acknowledgement.
inline constexpr int kAbortButton = 3;
inline constexpr int kRetryButton = 4;
inline constexpr int kIgnoreButton = 5;

// What the logic asks of the window. Texts are UTF-8; the line breaks of
// Text1 are CR LF.
class WindowOps {
 public:
  virtual ~WindowOps() = default;

  virtual std::string Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual std::string Command1Caption() const = 0;
  virtual void SetCommand1Caption(std::string_view caption) = 0;
  // The text of the formula box; valid until the next call of a window
  // operation (the text can be large, so it is not copied on every read).
  virtual const std::string& Text1() const = 0;
  // Takes the text by value, so that a window that keeps it as it is can
  // keep the caller's memory rather than a copy.
  virtual void SetText1(std::string text) = 0;
  virtual std::string Text2() const = 0;
  virtual void SetText2(std::string_view text) = 0;

  // Runs the handlers of all queued events on this thread, nested inside the
  // caller, then returns. Any caption may differ afterwards.
  virtual void ProcessEvents() = 0;

  // Shows the window, not modal; returns at once.
  virtual void Show() = 0;

  // The modal start-up box titled kApplicationTitle: the buttons Abort,
  // Retry and Ignore, the critical icon, button defaultButton (0, 1 or 2)
  // the default, brought to the front. Returns kAbortButton, kRetryButton
  // or kIgnoreButton.
  virtual int AskAbortRetryIgnore(std::string_view text, int defaultButton) = 0;

  // A modal message with one OK button, titled kApplicationTitle, for a
  // report file that failed.
  virtual void ShowError(std::string_view text) = 0;

  // For a run refused before it wrote anything: the message of the refusal
  // (RefusalMessage in form1.hpp), modal like ShowError; then the box the
  // refusal names gets the focus, the text cursor just before the place.
  // Neither box's text changes.
  virtual void ShowRefusal(const Refusal& refusal) = 0;

  // Ends the program at once; no handler runs after it. Open files are
  // closed with what was written.
  [[noreturn]] virtual void EndProgram() = 0;

  // The time of day in seconds since midnight, with fractions; it wraps to
  // 0 at midnight.
  virtual double Clock() = 0;
};

// The events the window hands to the logic.
class WindowEvents {
 public:
  virtual ~WindowEvents() = default;
  virtual void Command1Click() = 0;
  virtual void Command2Click() = 0;
  // A close request, such as the close box; never refused.
  virtual void Unload() = 0;
};

}  // namespace quarnelle
