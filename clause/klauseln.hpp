// The clause set of the formula being worked: the clauses in input order,
// followed by one spare slot that holds an empty clause. ClauseCount is the
// index of the spare. The set owns its clauses; callers work on a clause in
// place through Slot and keep no reference beyond one operation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "klausel.hpp"

namespace quarnelle {

class Klauseln {
 public:
  static constexpr int16_t kMaxCount = 32767;

  Klauseln() : slots_(1) {}

  // Releases every clause; only the spare slot is left.
  void Clear();

  // The spare becomes the new last clause (empty) and a new spare is added.
  // Throws std::length_error when the set holds kMaxCount clauses.
  void AddClauseSlot();

  int16_t ClauseCount() const { return static_cast<int16_t>(slots_.size() - 1); }

  // Takes out the clause at index, 0 to ClauseCount - 1; the ones above move
  // down and keep their order.
  void RemoveClause(int16_t index);

  // The clause at index, 0 to ClauseCount (the spare); out of range throws
  // std::out_of_range.
  Klausel& Slot(int16_t index) { return slots_.at(static_cast<size_t>(index)); }
  const Klausel& Slot(int16_t index) const { return slots_.at(static_cast<size_t>(index)); }

  // Takes out, in one pass, every clause for which strike(clause) is true
  // and hands every other clause to keep(clause), in order. The same result
  // as RemoveClause on each struck clause from the top down, without moving
  // the clauses behind it once per removal.
  template <typename Strike, typename Keep>
  void StrikeWhere(Strike strike, Keep keep);

  // The clauses, without the spare.
  const Klausel* begin() const { return slots_.data(); }
  const Klausel* end() const { return slots_.data() + ClauseCount(); }

 private:
  std::vector<Klausel> slots_;  // the clauses, then the spare
};

template <typename Strike, typename Keep>
void Klauseln::StrikeWhere(Strike strike, Keep keep) {
  const size_t count = slots_.size() - 1;
  size_t kept = 0;
  for (size_t i = 0; i < count; ++i) {
    if (strike(static_cast<const Klausel&>(slots_[i]))) continue;
    if (kept != i) slots_[kept] = std::move(slots_[i]);
    keep(slots_[kept]);
    ++kept;
  }
  slots_[kept] = Klausel();
  slots_.resize(kept + 1);
}

}  // namespace quarnelle
