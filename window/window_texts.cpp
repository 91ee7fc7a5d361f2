/*
 * Builds the German texts the window shows: the help, the start-up notice, the outcome words of
 * the status line and the messages for refused runs and failed report files. Each function
 * assembles its text from its arguments and constants alone, so no call order matters. OutcomeList
 * takes its words from OutcomeWord, and the two message functions pick sentences by what the
 * refusal or file error reports.
 */
#include "window/window_texts.hpp"

#include "support/shown_text.hpp"
#include "support/std_text.hpp"

namespace quarnelle {

// The extern declaration in the header gives this constant external linkage; a namespace-scope
// const without it would be local to this file.
const std::string_view kHelpText =
    "Je Zeile eine Quarnelle: als Klauselmenge wie {-x1, x2}, {x1} oder {¬p, q}, {p}, oder als "
    "Formel wie (p ∧ q → r) ∧ (⊤ → p) ∧ (r → ⊥) oder (¬p ∨ q) ∧ p, auch in ASCII "
    "(p & q -> r, ~p | q) oder als LaTeX-Quelltext ($p \\land q \\to r$). Variablen sind x1 bis "
    "x32767 (auch X1, x_1, x₁; in Klauselmengen auch 1 für x1), Buchstaben mit oder ohne Index "
    "(p, q1, p_{13}) und Wörter (regen, hat_freunde); Groß- und Kleinschreibung zählt. ⊤ und 1 "
    "stehen für wahr, ⊥ und 0 für falsch; eine leere Prämisse (→ r) ist wahr, eine leere "
    "Folgerung (p ∧ q →) falsch. Vor der Quarnelle darf ein Name (F = …) oder eine Marke (a) …) "
    "stehen. Endet eine Zeile mit ∧, ∨, einem Komma oder in einer offenen Klammer, geht die "
    "Quarnelle auf der nächsten weiter. Leerzeilen werden übersprungen; was nicht gelesen werden "
    "kann, wird mit Zeile und Zeichen gemeldet.";

namespace {

constexpr std::string_view kNotice = "Hinweis zur Haftung: Bitte lesen Sie diesen Text ganz.";
// Ends with an opening bracket that kBoxTextTail closes, so the button name must go directly
// between the two.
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

// requiredButton is an index from 0 to 2, not one of the button codes 3 to 5: 2 yields
// "[Ignorieren]", while 3 or a negative number makes at() throw std::out_of_range.
std::string AcknowledgementText(int requiredButton) {
  return std::string(kNotice) + STD::RepeatText(STD::NewLine(), "2") + std::string(kBoxTextHead) +
         std::string(kBoxButtonNames.at(static_cast<size_t>(requiredButton))) +
         std::string(kBoxTextTail);
}

std::string_view OutcomeWord(Outcome outcome) {
  switch (outcome) {
    case Outcome::Unsatisfiable:
      return "unerfüllbar";
    case Outcome::Satisfiable:
      return "erfüllbar";
    case Outcome::Undecided:
      return "nicht entschieden";
    // Leaves the switch for the final return, which also gives any value outside the enumerators a
    // word.
    case Outcome::Cancelled:
      break;
  }
  return "abgebrochen";
}

std::string OutcomeList(const std::vector<Outcome>& outcomes, size_t atMost) {
  std::string list;
  // The length is tested before an outcome is added, so entries stay whole and even atMost 0
  // yields one. With atMost 20, " · 1. unerfüllbar" takes 19 bytes in UTF-8, so a second entry
  // still follows, and the loop ends.
  for (size_t i = 0; i < outcomes.size() && list.size() <= atMost; ++i) {
    list += kStatusSeparator;
    list += std::to_string(i + 1);
    list += ". ";
    list += OutcomeWord(outcomes[i]);
  }
  return list;
}

std::string RefusalMessage(const Refusal& refusal) {
  std::string message;
  if (refusal.line > 0) {
    message =
        "Zeile " + STD::NumText(refusal.line) + ", Zeichen " + STD::NumText(refusal.column) + ": ";
  }
  // No full stop is added here, so the explanation must end its own sentence.
  return message + refusal.explanation +
         " Es wurde nichts geschrieben; bitte korrigieren Sie die Eingabe und starten Sie erneut.";
}

std::string FileFailureMessage(const FileError& error) {
  // Stops before the verb, which each case below supplies along with the reason; the full stop
  // after the reason is added there too.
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
    case FileError::Action::Write:
    case FileError::Action::Close:
      break;
  }
  const std::string failed = head + "vollständig geschrieben werden: " + error.Reason() + ".";
  // For a failed write or close, what is left under the name decides the advice: an unchanged
  // former file, or else a report that breaks off.
  if (error.WhatIsLeft() == FileError::Left::Former) {
    return failed + std::string(kFormerStays) +
           " Bitte schaffen Sie Platz oder wählen Sie einen anderen Ort und starten Sie erneut.";
  }
  return failed +
         " Sie enthält den Bericht nur bis zu dieser Stelle; bitte schaffen Sie Platz oder "
         "wählen Sie einen anderen Ort und starten Sie erneut.";
}

}  // namespace quarnelle
