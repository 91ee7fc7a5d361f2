// What a report run needs of the window it runs in. The window (window/)
// implements it; the run reaches the window through nothing else.
//
// The run state lives in two captions, compared as whole texts: the window
// caption (idle or busy) and the caption of the Start button ("&Start",
// "&Abbrechen", or empty while the program is ending). They are the only
// state that a run and the handlers nested in its event processing share,
// so these four captions stand here with the run; the window's other texts
// are in window/window_texts.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/refusal.hpp"
#include "support/errors.hpp"

namespace quarnelle {

inline constexpr std::string_view kIdleCaption = "Quarnelle-Streichungsalgorithmus";
inline constexpr std::string_view kBusyCaption = "Quarnelle-Streichungsalgorithmus [aktiv]";
inline constexpr std::string_view kStartCaption = "&Start";
inline constexpr std::string_view kCancelCaption = "&Abbrechen";

// The algorithms a run can show: the deletion algorithm, which strikes
// clauses, and the marking algorithm, which marks atoms of implications.
enum class Algorithm : uint8_t { Deletion, Marking };

// What a formula of a run came to.
enum class Outcome : uint8_t { Unsatisfiable, Satisfiable, Undecided, Cancelled };

// What a run did: the report file it wrote, and each formula's outcome in
// order; a run that wrote no whole report has no file.
struct RunResult {
  std::string file;
  std::vector<Outcome> outcomes;
};

// Texts are UTF-8; the line breaks of Text1 are CR LF or LF.
class RunWindow {
 public:
  virtual ~RunWindow() = default;

  // The captions as last set; valid until they are set again. The run reads
  // the window caption twice per step.
  virtual const std::string& Caption() const = 0;
  virtual void SetCaption(std::string_view caption) = 0;
  virtual const std::string& Command1Caption() const = 0;
  virtual void SetCommand1Caption(std::string_view caption) = 0;
  // The text of the formula box; valid until the next call of a window
  // operation (the text can be large, so it is not copied on every read).
  virtual std::string_view Text1() const = 0;
  // Takes the text by value, so that a window that keeps it as it is can
  // keep the caller's memory rather than a copy.
  virtual void SetText1(std::string text) = 0;
  // Whether the formula box is seen at all: the window of the batch command
  // shows nothing, and the run makes no text for its box then.
  virtual bool ShowsFormulaBox() const { return true; }
  // The byte of Text1 before which the formula box's text cursor stands.
  virtual size_t Text1Cursor() const { return 0; }
  // Sets the formula box's text to the formulas read, one a line, with the
  // text cursor at the start of line cursorLine (from 0), the line of the
  // formula it stood in.
  virtual void ShowFormulasRead(std::string shown, int32_t /*cursorLine*/) {
    SetText1(std::move(shown));
  }
  // The algorithm the window's choice names; a run reads it once, when it
  // starts.
  virtual Algorithm ChosenAlgorithm() const { return Algorithm::Deletion; }
  virtual std::string Text2() const = 0;
  virtual void SetText2(std::string_view text) = 0;

  // Runs the handlers of all queued events on this thread, nested inside the
  // caller, then returns. Any caption may differ afterwards.
  virtual void ProcessEvents() = 0;

  // A modal message with one OK button for a report file that failed: its
  // name, the system's reason, and what the user can do.
  virtual void ShowFileError(const FileError& error) = 0;

  // A modal message for a run that ran out of memory: it wrote no report,
  // and a report file of the name stays as it was.
  virtual void ShowOutOfMemory() = 0;

  // A modal message for a run refused before it wrote anything; then the
  // box the refusal names gets the focus, the text cursor just before its
  // place. Neither box's text changes.
  virtual void ShowRefusal(const Refusal& refusal) = 0;

  // Says that a run has opened its report and is writing it now.
  virtual void ShowRunning() {}

  // Says what the run did, after it ended, before a message about it.
  virtual void ShowResult(const RunResult& result) = 0;
};

}  // namespace quarnelle
