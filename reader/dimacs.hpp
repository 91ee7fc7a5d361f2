// Reading DIMACS CNF, the exchange format of SAT tools, as one formula:
// comment lines beginning with "c", the header "p cnf VARIABLES CLAUSES",
// then the clauses as integers, each ended by 0, a clause spanning lines as
// it likes. A line "%" ends the clauses, as in the benchmark files of
// SATLIB, which put "%" and "0" after the last one. Blanks are spaces,
// tabs, CR, form and vertical feeds, and a byte-order mark. What is read
// goes straight into the clauses of one formula of indices, as a clause
// set typed so would give them: each clause's literals in their order,
// each once.
#pragma once

#include <string_view>

#include "reader/typed_text.hpp"

namespace quarnelle {

// Refuses, at its line and character: a missing or second header, one
// without a blank between "p" and "cnf", a clause count or a variable above
// what the header says, a clause not ended by 0, anything that is no
// integer, a file without any clause, and what breaks the limits of a
// formula (clause/limits.hpp). A refusal quotes the file's text as
// support/shown_text.hpp shows it: cut, and control characters as codes.
FormulaReading ReadDimacsText(std::string_view text);

}  // namespace quarnelle
