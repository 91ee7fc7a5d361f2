#include "klauseln.hpp"

#include <stdexcept>

namespace quarnelle {

void Klauseln::Clear() {
  slots_.clear();
  slots_.emplace_back();
}

void Klauseln::AddClauseSlot() {
  if (ClauseCount() == kMaxCount) throw std::length_error("Klauseln: more than 32767 clauses");
  slots_.emplace_back();
}

void Klauseln::RemoveClause(int16_t index) {
  if (index < 0 || index >= ClauseCount()) throw std::out_of_range("Klauseln::RemoveClause");
  slots_.erase(slots_.begin() + index);
}

}  // namespace quarnelle
