#include "klausel.hpp"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

namespace quarnelle {

void Klausel::Var(int16_t Index, Literal Wert) {
  Forget();
  if (Index == Count()) {
    spare_ = Wert;
    return;
  }
  Literale.at(static_cast<size_t>(Index)) = Wert;
}

Literal Klausel::Var(int16_t Index) const {
  if (Index == Count()) return spare_;
  return Literale.at(static_cast<size_t>(Index));
}

void Klausel::Remove(int16_t Index) {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("Klausel::Remove");
  Forget();
  Literale.erase(Literale.begin() + Index);
}

void Klausel::Add(Literal Wert) {
  if (Holds(Wert)) return;
  AddNew(Wert);
}

void Klausel::AddNew(Literal Wert) {
  if (Count() == kMaxCount) throw std::length_error("Klausel::Add: more than 32767 literals");
  Forget();
  Literale.push_back(Wert);
  spare_ = 0;
}

bool Klausel::Eins() const {
  const int16_t count = Count();
  for (int16_t i = 0; i + 1 < count; ++i) {
    for (int16_t j = i + 1; j < count; ++j) {
      if (static_cast<int>(Literale[i]) == -static_cast<int>(Literale[j])) return true;
    }
  }
  return false;
}

int16_t Klausel::Inside(Literal Wert) const {
  const int magnitude = std::abs(static_cast<int>(Wert));
  for (const Literal literal : *this) {
    if (std::abs(static_cast<int>(literal)) == magnitude) {
      if (Wert == 0) return 0;
      return (literal > 0) == (Wert > 0) ? 1 : -1;
    }
  }
  return 0;
}

bool Klausel::Holds(Literal Wert) const {
  return std::find(begin(), end(), Wert) != end();
}

bool Klausel::RemoveAll(Literal Wert) {
  const auto kept = std::remove(Literale.begin(), Literale.end(), Wert);
  if (kept == Literale.end()) return false;
  Forget();
  Literale.erase(kept, Literale.end());
  return true;
}

}  // namespace quarnelle
