// What the typed notation reads, in a paragraph for a user: the batch
// command's --help prints it as it stands, the window's help shows it with
// its lines joined. The reader is reader/typed_text.hpp.
#pragma once

#include <string_view>

namespace quarnelle {

// Lines of at most 79 characters, each ended by "\n".
inline constexpr std::string_view kNotationHelp =
    "Schreibweise: je Zeile eine Quarnelle, als Klauselmenge wie {-x1, x2}, {x1}\n"
    "oder {¬p, q}, {p} oder als Formel wie (p ∧ q → r) ∧ (⊤ → p) ∧ (r → ⊥) oder\n"
    "(¬p ∨ q) ∧ p, auch in ASCII (p & q -> r, ~p | q) oder als LaTeX-Quelltext\n"
    "($p \\land q \\to r$, \\set{p, q}). Variablen: x1 bis x32767 (auch X1, x_1, x₁;\n"
    "in Klauselmengen auch 1), Buchstaben mit oder ohne Index (p, q1, p_{13}) und\n"
    "Wörter (regen, hat_freunde); Groß- und Kleinschreibung zählt. ⊤ und 1 stehen\n"
    "für wahr, ⊥ und 0 für falsch; eine leere Prämisse (→ r) ist wahr, eine leere\n"
    "Folgerung (p ∧ q →) falsch. Davor darf ein Name (F = …) oder eine Marke (a) …)\n"
    "stehen; ein Name beginnt mit einem Großbuchstaben oder ist ein griechischer\n"
    "Buchstabe (φ = …, \\varphi_1 = …). Endet eine Zeile mit ∧, ∨, ¬, einem Komma\n"
    "oder in offener Klammer, geht die Quarnelle auf der nächsten weiter. Ein Pfeil\n"
    "am Zeilenende steht vor einer Leerzeile oder vor einer Zeile mit eigener\n"
    "Marke, eigenem Namen, „{“ oder Pfeil, sonst ist er mehrdeutig. Leerzeilen\n"
    "werden übersprungen.\n";

}  // namespace quarnelle
