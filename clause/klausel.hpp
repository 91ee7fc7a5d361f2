// One clause of a Horn formula: an ordered list of distinct literals. A
// literal +n stands for X_n, -n for the negation of X_n; 0 comes from an item
// without a number and is neither. The array keeps one spare element behind
// the literals, so Count is its highest index and Var may address the spare.
#pragma once

#include <cstdint>
#include <vector>

namespace quarnelle {

using Literal = int16_t;

class Klausel {
 public:
  static constexpr int16_t kMaxCount = 32767;

  Klausel() : Literale{0} {}

  // The number of literals.
  int16_t Count() const { return static_cast<int16_t>(Literale.size() - 1); }

  // The element at Index, 0 to Count; Count is the spare. Out of range throws
  // std::out_of_range.
  void Var(int16_t Index, Literal Wert);
  Literal Var(int16_t Index) const;

  // Takes out the literal at Index, 0 to Count - 1; the ones behind move down.
  void Remove(int16_t Index);

  // Appends Wert unless it is already among the literals. Throws
  // std::length_error for a new value when the clause holds kMaxCount.
  void Add(Literal Wert);

  // True when the clause holds some literal together with its complement.
  bool Eins() const;

  // For the first literal of the same magnitude as Wert: 1 when it equals
  // Wert, -1 when it is the complement; 0 when there is none or Wert is 0.
  int16_t Inside(Literal Wert) const;

  // Whether Wert stands at any position.
  bool Holds(Literal Wert) const;

  // Appends Wert without the duplicate test of Add, for a caller that knows
  // Wert is new (formula loading keeps its own record of the values seen).
  void AddNew(Literal Wert);

  // Takes out every literal equal to Wert in one pass; the others keep their
  // order. The same result as Remove at each such position, from the top.
  void RemoveAll(Literal Wert);

  // The literals, without the spare.
  const Literal* begin() const { return Literale.data(); }
  const Literal* end() const { return Literale.data() + Count(); }

 private:
  std::vector<Literal> Literale;  // the literals, then the spare element
};

}  // namespace quarnelle
