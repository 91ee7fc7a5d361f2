// The window's texts: its controls, the start-up box and the messages, in
// the order in which the window shows them. The captions that hold the run
// state are with the run, in report/run_window.hpp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "report/refusal.hpp"
#include "report/run_window.hpp"
#include "support/errors.hpp"

namespace quarnelle {

// The controls, from the top: the window's caption is the idle or busy
// caption of the run.
inline constexpr std::string_view kFormulaLabel = "Quarnelle(n):";
inline constexpr std::string_view kDefaultFormula =
    "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n";
extern const std::string_view kHelpText;
inline constexpr std::string_view kOutputLabel = "Ausgabe (.TEX-)Datei:";
inline constexpr std::string_view kDefaultOutputName = "AUSGABE";
// The Start button reads kStartCaption or kCancelCaption.
inline constexpr std::string_view kExitCaption = "&Beenden";

// The start-up box, titled with the application's name. The names on its
// Abort, Retry and Ignore buttons: the notice names the button to choose by
// these words, so they must stand on the buttons as they stand here.
inline constexpr std::string_view kApplicationTitle = "Quarnelle";
inline constexpr std::array<std::string_view, 3> kBoxButtonNames{"Abbrechen", "Wiederholen",
                                                                 "Ignorieren"};

// The text of the start-up box for the required button (0 Abort, 1 Retry,
// 2 Ignore), with CR LF line breaks.
std::string AcknowledgementText(int requiredButton);

// The status line under the help text after a run: the report's path after
// kStatusPrefix, then each formula's outcome, "1. unerfüllbar · 2. erfüllbar
// · 3. abgebrochen"; or, when no whole report was written, that nothing was.
inline constexpr std::string_view kStatusPrefix = "Geschrieben: ";
inline constexpr std::string_view kStatusSeparator = " · ";
inline constexpr std::string_view kNothingWritten = "Es wurde kein Bericht geschrieben.";
std::string_view OutcomeWord(Outcome outcome);
// The outcomes in order, each after its number and kStatusSeparator; it
// stops after the first outcome that makes it longer than atMost bytes, as
// a line shows no more.
std::string OutcomeList(const std::vector<Outcome>& outcomes, size_t atMost);

// The message that shows a refused run: the place, what is wrong there, and
// that nothing was written.
std::string RefusalMessage(const Refusal& refusal);

// The message that shows a report file that failed: its name, the system's
// reason, what the failure left under the name, and what the user can do.
std::string FileFailureMessage(const FileError& error);

// The message that shows a run that ran out of memory.
inline constexpr std::string_view kOutOfMemoryMessage =
    "Nicht genug Arbeitsspeicher für diesen Lauf: Es wurde kein Bericht geschrieben, und eine "
    "frühere Datei dieses Namens ist unverändert. Bitte schließen Sie andere Programme oder "
    "verteilen Sie die Quarnellen auf mehrere Läufe und starten Sie erneut.";

}  // namespace quarnelle
