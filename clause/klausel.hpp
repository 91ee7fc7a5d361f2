// One clause of a Horn formula: an ordered list of distinct literals. A
// literal +n stands for X_n, -n for the negation of X_n; 0 is neither (the
// reading of the typed formulas never makes one). Behind the literals stands one spare
// element, position Count, which Var may address; it holds 0 unless the
// write form of Var stored a value there, and Add makes it 0 again.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "clause/limits.hpp"

namespace quarnelle {

using Literal = int16_t;

class Klausel {
 public:
  Klausel() = default;
  // A clause of the given literals, which must differ from each other, as
  // those of a formula read do. Throws std::length_error for more than
  // kMostLiterals.
  explicit Klausel(std::span<const Literal> distinct) {
    static_assert(kInPlace == 4);
    if (distinct.size() > static_cast<size_t>(kInPlace)) {
      TakeLong(distinct);
      return;
    }
    // One store per literal: a loop here is made a call of memcpy.
    Literal* const to = storage_.inPlace.data();
    switch (distinct.size()) {
      case 4:
        to[3] = distinct[3];
        [[fallthrough]];
      case 3:
        to[2] = distinct[2];
        [[fallthrough]];
      case 2:
        to[1] = distinct[1];
        [[fallthrough]];
      case 1:
        to[0] = distinct[0];
        break;
      default:
        break;
    }
    count_ = static_cast<int16_t>(distinct.size());
  }
  ~Klausel() {
    if (OnHeap()) delete[] storage_.heap;
  }
  Klausel(const Klausel& other);
  Klausel& operator=(const Klausel& other);
  // A moved-from clause is empty.
  Klausel(Klausel&& other) noexcept { TakeFrom(other); }
  Klausel& operator=(Klausel&& other) noexcept {
    if (this == &other) return *this;
    if (OnHeap()) delete[] storage_.heap;
    TakeFrom(other);
    return *this;
  }

  // The number of literals.
  int16_t Count() const { return count_; }

  // The element at Index, 0 to Count; Count is the spare. Out of range throws
  // std::out_of_range. (Var reads and writes a literal of the clause, not a
  // variable.)
  void Var(int16_t Index, Literal Wert);
  Literal Var(int16_t Index) const;

  // Takes out the literal at Index, 0 to Count - 1; the ones behind move down.
  void Remove(int16_t Index);

  // Appends Wert unless it is already among the literals. Throws
  // std::length_error for a new value when the clause holds kMostLiterals.
  void Add(Literal Wert);

  // True when the clause holds some literal together with its complement:
  // such a clause is 1 ("eins") under every assignment.
  bool Eins() const;

  // For the first literal of the same magnitude as Wert: 1 when it equals
  // Wert, -1 when it is the complement; 0 when there is none or Wert is 0.
  // (Inside tells how the variable of Wert is inside, not only whether.)
  int16_t Inside(Literal Wert) const;

  // Whether Wert stands at any position.
  bool Holds(Literal Wert) const {
    for (const Literal literal : *this) {
      if (literal == Wert) return true;
    }
    return false;
  }

  // Appends Wert without the duplicate test of Add, for a caller that knows
  // Wert is new.
  void AddNew(Literal Wert) {
    if (count_ == room_) {
      AddToFull(Wert);
      return;
    }
    Data()[count_++] = Wert;
    spare_ = 0;
  }
  // Takes out every literal equal to Wert in one pass, keeping the order of
  // the others: the same as Remove at each such position from the top down.
  // Returns whether any was taken out.
  bool RemoveAll(Literal Wert);

  // The literals, without the spare.
  const Literal* begin() const { return Data(); }
  const Literal* end() const { return Data() + count_; }

 private:
  // A clause of up to kInPlace literals keeps them in the clause itself and
  // needs no allocation of its own; a longer one keeps them on the heap, with
  // room for room_ literals, of which those past Count mean nothing. A
  // formula of many short clauses would otherwise make one small allocation
  // per clause, and on such a set those and the fresh memory they touch cost
  // more than reading the line; for the same reason the two share their
  // place, told apart by the room, which keeps a clause at 16 bytes where a
  // std::vector would make it 40. The spare element stands apart; no
  // operation can tell.
  static constexpr int16_t kInPlace = 4;
  bool OnHeap() const { return room_ > kInPlace; }
  const Literal* Data() const { return OnHeap() ? storage_.heap : storage_.inPlace.data(); }
  Literal* Data() { return OnHeap() ? storage_.heap : storage_.inPlace.data(); }
  int16_t Room() const { return room_; }
  void Grow(int16_t room);
  void AddToFull(Literal Wert);  // AddNew when the room is used up
  // The constructor's part for more than kInPlace literals: it throws
  // before it takes memory, which a constructor that throws never gives back.
  void TakeLong(std::span<const Literal> distinct);
  // Takes other's literals, leaving other empty; this clause holds none on the heap.
  void TakeFrom(Klausel& other) noexcept {
    storage_ = other.storage_;
    count_ = other.count_;
    room_ = other.room_;
    spare_ = other.spare_;
    other.storage_.inPlace = {};  // the heap array, if any, is this clause's now
    other.count_ = 0;
    other.room_ = kInPlace;
    other.spare_ = 0;
  }

  union Storage {
    Literal* heap;  // while room_ > kInPlace, an array of room_ literals
    std::array<Literal, kInPlace> inPlace;
  } storage_{.inPlace = {}};
  int16_t count_ = 0;
  int16_t room_ = kInPlace;
  Literal spare_ = 0;
};

}  // namespace quarnelle
