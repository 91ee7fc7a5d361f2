/*
 * Resets the clause set to its spare slot, or erases one clause from it.
 */
#include "clause/klauseln.hpp"

#include <algorithm>
#include <stdexcept>

namespace quarnelle {

void Klauseln::Clear() {
  slots_.clear();
  slots_.emplace_back();
  first_ = 0;
}

void Klauseln::TooManyClauses() {
  throw std::length_error("Klauseln: too many clauses");
}

void Klauseln::RemoveClause(int16_t index) {
  // Stricter than the check in At, which admits ClauseCount: erasing that slot would lose the
  // spare.
  if (index < 0 || index >= ClauseCount()) throw std::out_of_range("Klauseln::RemoveClause");
  slots_.erase(slots_.begin() + static_cast<long>(At(index)));
}

}  // namespace quarnelle
