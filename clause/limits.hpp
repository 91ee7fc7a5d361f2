// The limits of a formula, set by the 16-bit numbers of the clause model:
// the index of a variable, the literals of a clause and the clauses of a
// set; and the length of a variable's word, which keeps a literal's text
// short. The reading of the typed formulas refuses what breaks them, with
// these numbers in its messages; Klausel and Klauseln throw when a caller
// goes past them.
#pragma once

#include <cstddef>
#include <cstdint>

namespace quarnelle {

inline constexpr int16_t kLargestIndex = 32767;  // of a variable X_n; the smallest is 1
inline constexpr int16_t kMostLiterals = 32767;  // distinct literals in a clause
inline constexpr int16_t kMostClauses = 32767;   // clauses in a formula
inline constexpr size_t kLongestWord = 32;       // characters of a variable's word, such as rain

}  // namespace quarnelle
