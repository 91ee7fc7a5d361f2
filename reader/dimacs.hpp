// Reading DIMACS CNF, the exchange format of SAT tools, as one formula:
// comment lines beginning with "c", the header "p cnf VARIABLES CLAUSES",
// then the clauses as integers, each ended by 0, a clause spanning lines as
// it likes. A line "%" ends the clauses, as in the benchmark files of
// SATLIB, which put "%" and "0" after the last one. Blanks are spaces,
// tabs, CR, form and vertical feeds, and a byte-order mark. What is read
// becomes the formula line of the typed notation, "{x1, -x2}, {x3}", which
// the report is written from as for typed text.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "reader/refusal.hpp"

namespace quarnelle {

struct DimacsReading {
  std::string typed;               // the formula in the typed notation, one line
  std::optional<Refusal> refusal;  // the first place that is not DIMACS CNF
};

// Refuses, at its line and character: a missing or second header, one
// without a blank between "p" and "cnf", a clause count or a variable above
// what the header says, a clause not ended by 0, anything that is no
// integer, a file without any clause, and what breaks the limits of a
// formula (clause/limits.hpp). A refusal quotes the file's text as
// support/shown_text.hpp shows it: cut, and control characters as codes.
DimacsReading ReadDimacsText(std::string_view text);

}  // namespace quarnelle
