/*
 * Copies a clause, grows it onto the heap, edits it by position and tests its literals. Data()
 * picks the array by room_ alone, so storage_ and room_ must change together. No function here
 * shrinks the room, so removals leave a clause that is on the heap there.
 */
#include "clause/klausel.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quarnelle {

// See the comment at the fields: the size is what the layout is for.
static_assert(sizeof(void*) != 8 || sizeof(Klausel) == 16);

Klausel::Klausel(const Klausel& other)
    : storage_(other.storage_), count_(other.count_), room_(other.room_), spare_(other.spare_) {
  if (other.OnHeap()) {
    // Until this succeeds storage_ holds other's pointer; if new throws, no destructor runs for
    // this clause, so that array is not deleted twice.
    storage_.heap = new Literal[static_cast<size_t>(room_)];
    std::copy(other.begin(), other.end(), storage_.heap);
  }
}

Klausel& Klausel::operator=(const Klausel& other) {
  // The copy is made first, so a failed allocation leaves this clause unchanged.
  if (this != &other) *this = Klausel(other);
  return *this;
}

void Klausel::Grow(int16_t room) {
  Literal* const bigger = new Literal[static_cast<size_t>(room)];
  // Copied before heap is set, because the pointer shares its bytes with the literals held in
  // place.
  std::copy(begin(), end(), bigger);
  if (OnHeap()) delete[] storage_.heap;
  storage_.heap = bigger;
  room_ = room;
}

void Klausel::TakeLong(std::span<const Literal> distinct) {
  if (distinct.size() > static_cast<size_t>(kMostLiterals)) {
    throw std::length_error("Klausel: too many literals");
  }
  Grow(static_cast<int16_t>(distinct.size()));
  std::copy(distinct.begin(), distinct.end(), storage_.heap);
  count_ = static_cast<int16_t>(distinct.size());
}

void Klausel::Var(int16_t Index, Literal Wert) {
  if (Index < 0 || Index > count_) throw std::out_of_range("Klausel::Var");
  if (Index == count_) {
    // count_ stays as it is, so the value is not among the literals that begin and end span.
    spare_ = Wert;
    return;
  }
  Data()[Index] = Wert;
}

Literal Klausel::Var(int16_t Index) const {
  if (Index < 0 || Index > count_) throw std::out_of_range("Klausel::Var");
  if (Index == count_) return spare_;
  return Data()[Index];
}

void Klausel::Remove(int16_t Index) {
  if (Index < 0 || Index >= count_) throw std::out_of_range("Klausel::Remove");
  Literal* const data = Data();
  std::copy(data + Index + 1, data + count_, data + Index);
  --count_;
}

void Klausel::Add(Literal Wert) {
  if (Holds(Wert)) return;
  AddNew(Wert);
}

void Klausel::AddToFull(Literal Wert) {
  if (Count() == kMostLiterals) throw std::length_error("Klausel::Add: too many literals");
  // The doubling is done in int, so it cannot overflow int16_t before the cap applies; a room of 4
  // becomes 8.
  Grow(static_cast<int16_t>(std::min<int>(2 * Room(), kMostLiterals)));
  AddNew(Wert);
}

bool Klausel::Eins() const {
  const int16_t count = Count();
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = i + 1; j < count; ++j) {
      if (static_cast<int>(Data()[i]) == -static_cast<int>(Data()[j])) return true;
    }
  }
  return false;
}

int16_t Klausel::Inside(Literal Wert) const {
  const int magnitude = std::abs(static_cast<int>(Wert));
  for (const Literal literal : *this) {
    if (std::abs(static_cast<int>(literal)) == magnitude) {
      if (Wert == 0) return 0;
      // In {-3, 5}, Wert 3 meets -3 first and gives -1.
      return (literal > 0) == (Wert > 0) ? 1 : -1;
    }
  }
  return 0;
}

bool Klausel::RemoveAll(Literal Wert) {
  Literal* const data = Data();
  Literal* const kept = std::remove(data, data + count_, Wert);
  if (kept == data + count_) return false;
  count_ = static_cast<int16_t>(kept - data);
  return true;
}

}  // namespace quarnelle
