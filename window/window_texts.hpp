// The window's texts: its controls, the start-up box and the messages, in
// the order in which the window shows them. The captions that hold the run
// state are with the run, in report/run_window.hpp.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "reader/refusal.hpp"
#include "report/run_window.hpp"
#include "support/errors.hpp"
#include "window/formula_file.hpp"

namespace quarnelle {

// What quarnelle --help prints, before any window exists: what the window
// does, the batch command that writes the same report, the keys (below)
// and where the notation is told; lines of at most 79 characters.
std::string ProgramHelp();
// What quarnelle --version prints, as quarnelle-report --version does.
std::string ProgramVersion();
// The one line the program prints, before any window exists, when it can
// have no display.
inline constexpr std::string_view kNoDisplay =
    "quarnelle braucht eine grafische Oberfläche (DISPLAY oder WAYLAND_DISPLAY); "
    "quarnelle-report schreibt denselben Bericht ohne sie.";

// The controls, from the top: the window's caption is the idle or busy
// caption of the run. An "&" marks the letter after it as an access key
// (Alt and that letter) and is not shown: the labels' keys go to their
// boxes.
inline constexpr std::string_view kFormulaLabel = "&Quarnelle(n):";
inline constexpr std::string_view kDefaultFormula =
    "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n";
// Beside the formula box, while the PDF box is ticked, the preview: until
// a run has typeset its report kPreviewWaiting; then the PDF and under it
// the page shown and the count (kPageOf, for %1 and %2), or kTypesetting
// while pdflatex makes the next. In place of a PDF what went wrong, as the
// status line says it, or kPdfUnreadable; kPreviewMissing, with the
// reason for %1, when the preview cannot be loaded.
inline constexpr std::string_view kPreviewWaiting =
    "Hier erscheint das PDF des Berichts, sobald ein Start mit „Auch als PDF setzen“ es "
    "gesetzt hat.";
inline constexpr std::string_view kPageOf = "Seite %1 von %2";
inline constexpr std::string_view kPdfUnreadable =
    "Die Vorschau kann dieses PDF nicht lesen; es steht neben dem Bericht.";
inline constexpr std::string_view kPreviewMissing =
    "Die Vorschau lässt sich nicht laden (%1); das PDF steht neben dem Bericht.";
// Under the formula box, two lines: an example of each notation, and where
// the rest is told.
inline constexpr std::string_view kHelpText =
    "Je Zeile eine Quarnelle, etwa {¬p, q}, {p} oder (p ∧ q → r) ∧ (⊤ → p).\n"
    "F1 zeigt die ganze Schreibweise und alle Tasten.";
inline constexpr std::string_view kOutputLabel = "Ausgabe (.TEX-)&Datei:";
inline constexpr std::string_view kDefaultOutputName = "AUSGABE";
// Beside the output name: the button that chooses it in a dialog, and the
// box that typesets the report after a run.
inline constexpr std::string_view kChooseName = "…";
inline constexpr std::string_view kChooseNameTitle = "Ausgabedatei wählen";
inline constexpr std::string_view kReportFilter = "LaTeX-Dateien (*.TEX *.tex);;Alle Dateien (*)";
inline constexpr std::string_view kTypesetBox = "Auch als &PDF setzen";
// The algorithm the report shows, chosen before Start: the deletion
// algorithm at first.
inline constexpr std::string_view kDeletionChoice = "S&treichungsalgorithmus";
inline constexpr std::string_view kMarkingChoice = "&Markierungsalgorithmus";
// The Start button reads kStartCaption or kCancelCaption.
inline constexpr std::string_view kExitCaption = "&Beenden";
// The status line, under the buttons, follows below.

// The formula box's own entries, also in its context menu, with their keys
// (Ctrl+O, Ctrl+Shift+S); the help has F1.
inline constexpr std::string_view kOpenFormulas = "Formeln öffnen…";
inline constexpr std::string_view kSaveFormulas = "Formeln speichern unter…";
inline constexpr std::string_view kFormulaFilter = "Textdateien (*.txt);;Alle Dateien (*)";
inline constexpr std::string_view kShowHelp = "Hilfe";

// The start-up box, titled with the application's name. The names on its
// Abort, Retry and Ignore buttons: the notice names the button to choose by
// these words, so they must stand on the buttons as they stand here.
inline constexpr std::string_view kApplicationTitle = "Quarnelle";
inline constexpr std::array<std::string_view, 3> kBoxButtonNames{"Abbrechen", "Wiederholen",
                                                                 "Ignorieren"};

// The text of the start-up box for the required button (0 Abort, 1 Retry,
// 2 Ignore), with CR LF line breaks.
std::string AcknowledgementText(int requiredButton);

// The status line under the buttons: kRunning while a run writes its
// report; afterwards the outcomes (OutcomeSummary), then kWritten and the
// report's path, or kNothingWritten when no report was written. With the
// PDF asked for, kTypesetting while pdflatex runs, then kTypeset and the
// PDF's path, or what went wrong. kOpenFailed when the desktop could not
// open the file the status links.
inline constexpr std::string_view kRunning = "Läuft …";
inline constexpr std::string_view kStatusSeparator = " · ";
inline constexpr std::string_view kWritten = "Geschrieben: ";
inline constexpr std::string_view kTypesetting = "PDF wird gesetzt …";
inline constexpr std::string_view kTypeset = "Gesetzt: ";
inline constexpr std::string_view kNothingWritten = "Es wurde kein Bericht geschrieben.";
inline constexpr std::string_view kOpenFailed =
    "Der Desktop hat kein Programm gefunden, das diese Datei öffnet.";
std::string_view OutcomeWord(Outcome outcome);
// Up to eight formulas each by its number, "1. unerfüllbar · 2. erfüllbar";
// more as a count of each outcome that occurs, "12 Quarnellen: 6 erfüllbar,
// 4 unerfüllbar, 1 nicht entschieden, 1 abgebrochen".
std::string OutcomeSummary(const std::vector<Outcome>& outcomes);

// The keys, one a line of at most 79 characters, each "Alt+" with the
// letter a caption marks followed by that caption: F1 shows them, and so
// does quarnelle --help.
inline constexpr std::string_view kKeysHelp =
    "Alt+S: Start; ebenso Eingabe im Namensfeld oder auf dem Knopf.\n"
    "Alt+A: Abbrechen, während eines Laufs: die Quarnelle, an der er arbeitet.\n"
    "Alt+B: Beenden, auch während eines Laufs; der Bericht endet dann dort.\n"
    "Alt+Q: Quarnelle(n), das Feld der Formeln.\n"
    "Alt+D: Ausgabe (.TEX-)Datei, der Name des Berichts.\n"
    "Alt+T: Streichungsalgorithmus, Alt+M: Markierungsalgorithmus im Bericht.\n"
    "Alt+P: Auch als PDF setzen (mit pdflatex), mit der Vorschau neben den Formeln.\n"
    "Strg+Plus, Strg+Minus, Strg+0: in der Vorschau größer, kleiner, auf Breite.\n"
    "Bild auf, Bild ab, Pos1, Ende, Mausrad: in der Vorschau blättern.\n"
    "Strg+O: Formeln öffnen…; ebenso eine auf den Quarnellen abgelegte Datei.\n"
    "Strg+Umschalt+S: Formeln speichern unter…\n"
    "Strg+Z: rückgängig, auch das Umschreiben der Quarnellen durch Start.\n"
    "Tab, dann Eingabe oder Leertaste: den Bericht in der Statuszeile öffnen.\n"
    "F1: die Hilfe.\n";

// The help (F1): the notation, what becomes of what cannot be read, and
// the keys; its button kAbout shows AboutText, which names the version,
// the licence and where the report goes for a program started in folder.
inline constexpr std::string_view kHelpTitle = "Hilfe zu Quarnelle";
std::string HelpDialogText();
inline constexpr std::string_view kAbout = "Ü&ber Quarnelle";
inline constexpr std::string_view kAboutTitle = "Über Quarnelle";
std::string AboutText(std::string_view folder);

// The message that shows a refused run: the place, what is wrong there, and
// that nothing was written.
std::string RefusalMessage(const Refusal& refusal);

// The message that shows a report file that failed: its name, the system's
// reason, what the failure left under the name, and what the user can do.
std::string FileFailureMessage(const FileError& error);

// The messages of formula files: one that cannot be read into the box,
// which stays as it was; more than one dropped at once; one that cannot be
// written.
std::string FormulaFileMessage(const FormulaFileRead& read, std::string_view path);
inline constexpr std::string_view kOneFileAtATime =
    "Bitte legen Sie nur eine Formeldatei auf einmal ab; die Quarnellen bleiben, wie sie sind.";
std::string FormulaSaveMessage(const FileError& error);

// The message that shows a run that ran out of memory.
inline constexpr std::string_view kOutOfMemoryMessage =
    "Nicht genug Arbeitsspeicher für diesen Lauf: Es wurde kein Bericht geschrieben, und eine "
    "frühere Datei dieses Namens ist unverändert. Bitte schließen Sie andere Programme oder "
    "verteilen Sie die Quarnellen auf mehrere Läufe und starten Sie erneut.";

}  // namespace quarnelle
