// The clauses of a formula read, by the names of their variables, as the
// reader's tests compare them: "{-p, q}, {r}"; X with an index is "x3", a
// letter with an index "p13".
#pragma once

#include <string>

#include "reader/formula_set.hpp"

namespace quarnelle::test {

inline std::string ClausesText(const FormulaSet::Formula& formula) {
  std::string text;
  for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
    if (k > 0) text += ", ";
    text += "{";
    bool first = true;
    for (const Literal literal : formula.Clause(k)) {
      if (!first) text += ", ";
      first = false;
      if (literal < 0) text += "-";
      const int magnitude = literal < 0 ? -literal : literal;
      if (formula.Names().empty()) {
        text += "x" + std::to_string(magnitude);
        continue;
      }
      const VariableName& name = formula.Names()[static_cast<size_t>(magnitude) - 1];
      text += name.word.empty() ? "x" : name.word;
      if (name.index >= 0) text += std::to_string(name.index);
    }
    text += "}";
  }
  return text;
}

}  // namespace quarnelle::test
