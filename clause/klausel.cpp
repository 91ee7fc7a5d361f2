#include "clause/klausel.hpp"

#include <algorithm>
#include <stdexcept>

namespace quarnelle {

// See the comment at the fields: the size is what the layout is for.
static_assert(sizeof(void*) != 8 || sizeof(Klausel) == 16);

Klausel::Klausel(const Klausel& other) : storage_(other.storage_), count_(other.count_) {
  if (other.OnHeap()) {
    storage_.heap = new Literal[static_cast<size_t>(count_)];
    std::copy(other.begin(), other.end(), storage_.heap);
  }
}

Klausel& Klausel::operator=(const Klausel& other) {
  // The copy is made first, so a failed allocation leaves this clause unchanged.
  if (this != &other) *this = Klausel(other);
  return *this;
}

void Klausel::TakeLong(std::span<const Literal> distinct) {
  if (distinct.size() > static_cast<size_t>(kMostLiterals)) {
    throw std::length_error("Klausel: too many literals");
  }
  storage_.heap = new Literal[distinct.size()];
  std::copy(distinct.begin(), distinct.end(), storage_.heap);
  count_ = static_cast<int16_t>(distinct.size());
}

Literal Klausel::Var(int16_t Index) const {
  if (Index < 0 || Index >= count_) throw std::out_of_range("Klausel::Var");
  return Data()[Index];
}

bool Klausel::RemoveAll(Literal Wert) {
  Literal* const data = Data();
  Literal* const kept = std::remove(data, data + count_, Wert);
  if (kept == data + count_) return false;
  const auto count = static_cast<int16_t>(kept - data);
  if (OnHeap() && count <= kInPlace) {
    // Few enough to stand in the clause itself, where the count says they are.
    Literal* const heap = storage_.heap;
    storage_.inPlace = {};
    std::copy(heap, heap + count, storage_.inPlace.data());
    delete[] heap;
  }
  count_ = count;
  return true;
}

}  // namespace quarnelle
