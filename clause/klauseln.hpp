// The clause set of the formula being worked: the clauses in input order,
// followed by one spare slot that holds an empty clause. ClauseCount is the
// index of the spare. The set owns its clauses; callers work on a clause in
// place through Slot and keep no reference beyond one operation. Beside
// the clauses it keeps the names of the formula's variables, which Fill
// leaves as they are.
#pragma once

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "clause/klausel.hpp"
#include "clause/variable_names.hpp"

namespace quarnelle {

class Klauseln {
 public:
  Klauseln() : slots_(1) {}

  // Empties the set and fills it with count clauses, clause k of the
  // literals clauseAt(k) returns, which must differ from each other (see
  // Klausel's constructor). Throws std::length_error for more than
  // kMostClauses.
  template <typename ClauseAt>
  void Fill(int32_t count, ClauseAt clauseAt) {
    if (count > kMostClauses) TooManyClauses();
    slots_.clear();
    first_ = 0;
    slots_.reserve(static_cast<size_t>(count) + 1);
    for (int32_t k = 0; k < count; ++k) slots_.emplace_back(clauseAt(k));
    slots_.emplace_back();  // the spare
  }

  int16_t ClauseCount() const { return static_cast<int16_t>(slots_.size() - 1 - first_); }

  // The clause at index, 0 to ClauseCount (the spare); out of range throws
  // std::out_of_range.
  Klausel& Slot(int16_t index) { return slots_[At(index)]; }
  const Klausel& Slot(int16_t index) const { return slots_[At(index)]; }

  // Takes out, in one pass, every clause for which strike(clause) is true
  // and hands every other clause to keep(clause), in order: keep follows
  // strike for the same clause. The clauses left keep their order, and no
  // clause behind a struck one is moved once per strike.
  template <typename Strike, typename Keep>
  void StrikeWhere(Strike strike, Keep keep);

  // The names of the variables; empty when literal n stands for X_n.
  VariableNames& Names() { return names_; }
  const VariableNames& Names() const { return names_; }

  // The clauses, without the spare.
  const Klausel* begin() const { return slots_.data() + first_; }
  const Klausel* end() const { return slots_.data() + slots_.size() - 1; }

 private:
  [[noreturn]] static void TooManyClauses();

  // Where slot index stands in slots_; throws std::out_of_range outside 0 to
  // ClauseCount.
  size_t At(int16_t index) const {
    if (index < 0 || index > ClauseCount()) throw std::out_of_range("Klauseln::Slot");
    return first_ + static_cast<size_t>(index);
  }

  // The clauses from first_ on, then the spare. The slots before first_ are
  // empty: clauses struck at the front of the set are passed over rather
  // than having all the clauses behind them moved (a chain of implications
  // loses its first clause in every step).
  std::vector<Klausel> slots_;
  size_t first_ = 0;
  VariableNames names_;
};

template <typename Strike, typename Keep>
void Klauseln::StrikeWhere(Strike strike, Keep keep) {
  const size_t count = slots_.size() - 1;
  size_t i = first_;
  for (; i < count && strike(static_cast<const Klausel&>(slots_[i])); ++i) slots_[i] = Klausel();
  first_ = i;
  size_t kept = i;
  for (; i < count; ++i) {
    if (strike(static_cast<const Klausel&>(slots_[i]))) continue;
    if (kept != i) slots_[kept] = std::move(slots_[i]);
    keep(slots_[kept]);
    ++kept;
  }
  slots_[kept] = Klausel();
  slots_.resize(kept + 1);
}

}  // namespace quarnelle
