#include "clause/klauseln.hpp"

#include <algorithm>
#include <stdexcept>

namespace quarnelle {

void Klauseln::Clear() {
  slots_.clear();
  slots_.emplace_back();
  first_ = 0;
  memos_.clear();
  memoAt_.clear();
  compactAt_ = kFirstCompaction;
}

void Klauseln::TooManyClauses() {
  throw std::length_error("Klauseln: more than 32767 clauses");
}

void Klauseln::RemoveClause(int16_t index) {
  if (index < 0 || index >= ClauseCount()) throw std::out_of_range("Klauseln::RemoveClause");
  slots_.erase(slots_.begin() + static_cast<long>(At(index)));
}

void Klauseln::SetMemo(const Klausel& clause, std::string_view text, uint32_t tag) const {
  if (text.size() > kLargestMemo) return;  // a store past 32 bits is not worth keeping
  if (memos_.size() + text.size() > compactAt_) {
    CompactMemos();
    compactAt_ = std::max(kFirstCompaction, 2 * (memos_.size() + text.size()));
  }
  if (memos_.capacity() < memos_.size() + text.size() + kMemoSlack) {
    memos_.reserve(2 * (memos_.size() + text.size() + kMemoSlack));
  }
  if (memoAt_.size() < slots_.size()) memoAt_.resize(slots_.size());
  memoAt_[SlotOf(clause)] = {static_cast<uint32_t>(memos_.size()),
                             static_cast<uint32_t>(text.size()), tag};
  clause.memoKept_ = true;
  memos_.append(text);
}

void Klauseln::CompactMemos() const {
  std::string kept;
  kept.reserve(memos_.size() / 2 + kMemoSlack);
  for (const Klausel& clause : *this) {
    if (!clause.memoKept_) continue;
    Memo& memo = memoAt_[SlotOf(clause)];
    const auto at = static_cast<uint32_t>(kept.size());
    kept.append(memos_, memo.at, memo.length);
    memo.at = at;
  }
  memos_.swap(kept);
}

}  // namespace quarnelle
