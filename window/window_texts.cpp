/*
 * Composes the window's longer German texts from fixed sentences and the values of one event: the
 * start-up notice, the outcome summary, the help, and the messages for refused input and failed
 * files. Nothing here shows a text or keeps state between calls; each function works from its
 * arguments and constants and hands the finished text back. The failure messages share one
 * pattern: an opening that names the file or the place, a middle chosen by the kind of failure,
 * and a closing that says what became of the user's formulas or files. OutcomeSummary takes its
 * words from OutcomeWord, so a changed word changes both forms of the summary.
 */
#include "window/window_texts.hpp"

#include <algorithm>

#include "report/notation_help.hpp"
#include "support/read_all.hpp"
#include "support/shown_text.hpp"
#include "support/std_text.hpp"

namespace quarnelle {

const std::string_view kHelpText =
    "Je Zeile eine Quarnelle: als Klauselmenge wie {-x1, x2}, {x1} oder {¬p, q}, {p}, oder als "
    "Formel wie (p ∧ q → r) ∧ (⊤ → p) ∧ (r → ⊥) oder (¬p ∨ q) ∧ p, auch in ASCII "
    "(p & q -> r, ~p | q) oder als LaTeX-Quelltext ($p \\land q \\to r$). "
    "Variablen sind x1 bis x32767 (auch X1, x_1, x₁; in Klauselmengen auch 1 für x1), Buchstaben "
    "mit oder ohne Index (p, q1, p_{13}) und Wörter (regen, hat_freunde); Groß- und "
    "Kleinschreibung zählt. ⊤ und 1 stehen für wahr, ⊥ und 0 für falsch; eine leere Prämisse "
    "(→ r) ist wahr, eine leere Folgerung (p ∧ q →) falsch. Vor der Quarnelle darf ein Name "
    "(F = …, griechisch φ = …) oder eine Marke (a) …) stehen. Endet eine Zeile mit ∧, ∨, ¬, einem "
    "Komma oder in einer offenen Klammer, geht die Quarnelle auf der nächsten weiter. "
    "Leerzeilen werden übersprungen; was nicht gelesen werden kann, wird mit Zeile und Zeichen "
    "gemeldet.";

namespace {

constexpr std::string_view kNotice = "Hinweis zur Haftung: Bitte lesen Sie diesen Text ganz.";
// Ends with an opening bracket that kBoxTextTail closes; the name of the button to press goes
// between them, so the two parts must be edited together.
constexpr std::string_view kBoxTextHead =
    "Dieses Programm habe ich geschrieben, um mir die Arbeit beim Lösen von stupiden "
    "Quarnellestreichereien zu erleichtern. Ich übernehme ABSOLUT KEINE HAFTUNG für "
    "irgendwelche Schäden oder Problemen, die durch die (ggf. unsachgemäße) Verwendung von "
    "(ggf. veränderten) Teilen dieses Programms oder des Programms selbst entstanden bzw. "
    "aufgetreten sind. Außerdem garantiere ich nicht, dass dieses Programm wirklich die "
    "richtige Lösung ausgibt. Sie müssen übrigens [";
constexpr std::string_view kBoxTextTail =
    "] wählen, um dieses Programm zu starten. Die Ausgabe dieses Programms ist eine .TEX-Datei, "
    "die gesondert (in eine .PDF-, .DVI- oder was auch immer- Datei) übersetzt werden muss. Die "
    "hierfür nötigen Programme werden logischerweise nicht von mir mitgeliefert.";

}  // namespace

// The index picks the name from kBoxButtonNames, the same words the buttons carry: 2 puts
// [Ignorieren] into the sentence. Only 0, 1 and 2 are valid; at() throws std::out_of_range for
// others, and a negative number becomes a huge size_t in the cast and throws too.
std::string AcknowledgementText(int requiredButton) {
  return std::string(kNotice) + STD::RepeatText(STD::NewLine(), "2") + std::string(kBoxTextHead) +
         std::string(kBoxButtonNames.at(static_cast<size_t>(requiredButton))) +
         std::string(kBoxTextTail);
}

// The view returned points to a string literal, so it stays valid without an owner.
std::string_view OutcomeWord(Outcome outcome) {
  switch (outcome) {
    case Outcome::Unsatisfiable:
      return "unerfüllbar";
    case Outcome::Satisfiable:
      return "erfüllbar";
    case Outcome::Undecided:
      return "nicht entschieden";
    // Leaves the switch for the return below it, so that every path returns a word. Without a
    // default label the compiler can warn when a new outcome has no case here.
    case Outcome::Cancelled:
      break;
  }
  return "abgebrochen";
}

// No outcomes give an empty text, since the short form's loop then adds nothing.
std::string OutcomeSummary(const std::vector<Outcome>& outcomes) {
  constexpr size_t kEachByNumber = 8;
  std::string summary;
  if (outcomes.size() <= kEachByNumber) {
    for (size_t i = 0; i < outcomes.size(); ++i) {
      if (i > 0) summary += kStatusSeparator;
      summary += std::to_string(i + 1) + ". " + std::string(OutcomeWord(outcomes[i]));
    }
    return summary;
  }
  summary = std::to_string(outcomes.size()) + " Quarnellen:";
  // A space follows the colon before the first count, a comma each later one. The switch happens
  // only after a count has been written, so skipped kinds leave no stray comma: seven satisfiable
  // and two cancelled give "9 Quarnellen: 7 erfüllbar, 2 abgebrochen".
  const char* separator = " ";
  // The list fixes the order of the counts. An outcome missing from it would still be in the total
  // but in no count, so a new one must be added here as well.
  for (const Outcome kind :
       {Outcome::Satisfiable, Outcome::Unsatisfiable, Outcome::Undecided, Outcome::Cancelled}) {
    const auto count = std::count(outcomes.begin(), outcomes.end(), kind);
    if (count == 0) continue;
    summary += separator + std::to_string(count) + " " + std::string(OutcomeWord(kind));
    separator = ", ";
  }
  return summary;
}

std::string HelpDialogText() {
  // The notation's lines joined, so that the dialog wraps them to its width.
  std::string notation(kNotationHelp);
  std::replace(notation.begin(), notation.end(), '\n', ' ');
  // Drops the last character, which is the space the replacement makes of a closing line break.
  // The notation must not be empty, as pop_back on an empty string is undefined.
  notation.pop_back();
  return notation +
         "\n\nWas nicht gelesen werden kann, wird abgelehnt: Die Meldung nennt Zeile und Zeichen, "
         "der Textcursor steht davor, und es wird nichts geschrieben.\n\n"
         "Tasten:\n"
         "Alt+S: Start; während eines Laufs bricht es die Quarnelle ab, an der er arbeitet. "
         "Eingabe im Namensfeld startet ebenso.\n"
         "Alt+B: Beenden, auch während eines Laufs; der Bericht endet dann dort.\n"
         "Alt+Q, Alt+D: zu den Quarnellen, zum Namen der Ausgabedatei.\n"
         "Alt+P: auch als PDF setzen (mit pdflatex).\n"
         "Strg+O: Formeln öffnen…; ebenso eine Datei, die auf den Quarnellen abgelegt wird.\n"
         "Strg+Umschalt+S: Formeln speichern unter…\n"
         "Strg+Z: rückgängig, auch das Umschreiben der Quarnellen durch Start.\n"
         "F1: diese Hilfe.";
}

std::string AboutText(std::string_view folder) {
  // QUARNELLE_VERSION must be a string literal, because it is joined with its neighbours at
  // compile time.
  return "Quarnelle " QUARNELLE_VERSION
         "\n\nDer Streichungsalgorithmus für Horn-Formeln, Schritt für Schritt als deutscher "
         "LaTeX-Bericht.\n\nLizenz: MIT (die Datei LICENSE der Quellen, im Paket "
         "/usr/share/doc/quarnelle/copyright). Ohne jede Gewähr.\n\n"
         "Der Bericht geht in die Datei, die „Ausgabe (.TEX-)Datei“ nennt, ihr letzter Teil "
         "großgeschrieben und mit .TEX am Ende; ein Name ohne Ordner liegt im Ordner, in dem "
         "Quarnelle gestartet wurde: " +
         Shown(folder) + ".";
}

// Each failure completes the sentence begun with the file's name. The error number is used only
// for Open and Read, the line and column only for NotUtf8.
std::string FormulaFileMessage(const FormulaFileRead& read, std::string_view path) {
  std::string message = "Die Formeldatei " + Quoted(path, Cut::KeepEnd);
  switch (read.failure) {
    case FormulaFileRead::Failure::None:
      // A successful read yields an empty text; the opening already built is discarded.
      return {};
    case FormulaFileRead::Failure::Open:
      message += " lässt sich nicht öffnen: " + SystemReason(read.error) + ".";
      break;
    case FormulaFileRead::Failure::NotAFile:
      message += " ist keine gewöhnliche Datei.";
      break;
    case FormulaFileRead::Failure::Read:
      message += " lässt sich nicht lesen: " + SystemReason(read.error) + ".";
      break;
    case FormulaFileRead::Failure::TooLarge:
      message += " ist größer als " + std::string(kMostInputShown) +
                 "; so große Dateien liest Quarnelle nicht.";
      break;
    case FormulaFileRead::Failure::OutOfMemory:
      message += " passt nicht in den Arbeitsspeicher.";
      break;
    case FormulaFileRead::Failure::NotUtf8:
      message += " ist kein UTF-8-Text: Zeile " + STD::NumText(read.line) + ", Zeichen " +
                 STD::NumText(read.column) + ". Bitte speichern Sie sie als UTF-8.";
      break;
  }
  return message + " Die Quarnellen bleiben, wie sie sind.";
}

// The closing sentence is fixed and does not consult WhatIsLeft, so this text suits only a save
// that leaves the former file alone when it fails.
std::string FormulaSaveMessage(const FileError& error) {
  return "Die Formeldatei " + Quoted(error.Path(), Cut::KeepEnd) +
         " konnte nicht gespeichert werden: " + error.Reason() +
         ". Eine frühere Datei dieses Namens ist unverändert.";
}

std::string RefusalMessage(const Refusal& refusal) {
  std::string message;
  if (refusal.line > 0) {
    message =
        "Zeile " + STD::NumText(refusal.line) + ", Zeichen " + STD::NumText(refusal.column) + ": ";
  }
  return message + refusal.explanation +
         " Es wurde nichts geschrieben; bitte korrigieren Sie die Eingabe und starten Sie erneut.";
}

std::string FileFailureMessage(const FileError& error) {
  // Ends in "konnte nicht " with its space, so each branch must go on with the verb.
  const std::string head =
      "Die Ausgabedatei " + Quoted(error.Path(), Cut::KeepEnd) + " konnte nicht ";
  constexpr std::string_view kFormerStays = " Eine frühere Datei dieses Namens ist unverändert.";
  switch (error.WhatFailed()) {
    case FileError::Action::Create:
      return head + "angelegt werden: " + error.Reason() +
             ". Bitte prüfen Sie den Namen und den Ordner und starten Sie erneut.";
    case FileError::Action::Replace:
      return head + "ersetzt werden: " + error.Reason() + "." + std::string(kFormerStays) +
             " Bitte prüfen Sie den Ordner und starten Sie erneut.";
    // Both leave the report incomplete, so they share the text below, where what is left under the
    // name decides the ending: the former file unchanged, or the new one holding only part of the
    // report.
    case FileError::Action::Write:
    case FileError::Action::Close:
      break;
  }
  const std::string failed = head + "vollständig geschrieben werden: " + error.Reason() + ".";
  if (error.WhatIsLeft() == FileError::Left::Former) {
    return failed + std::string(kFormerStays) +
           " Bitte schaffen Sie Platz oder wählen Sie einen anderen Ort und starten Sie erneut.";
  }
  return failed +
         " Sie enthält den Bericht nur bis zu dieser Stelle; bitte schaffen Sie Platz oder "
         "wählen Sie einen anderen Ort und starten Sie erneut.";
}

}  // namespace quarnelle
