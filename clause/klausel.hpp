// One clause of a Horn formula: an ordered list of distinct literals. A
// literal +n stands for X_n, -n for the negation of X_n; 0 is neither (the
// reading of the typed formulas never makes one).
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

  // The literal at Index, 0 to Count - 1; out of range throws
  // std::out_of_range. (Var reads a literal of the clause, not a variable.)
  Literal Var(int16_t Index) const;

  // Takes out every literal equal to Wert in one pass, keeping the order of
  // the others. Returns whether any was taken out.
  bool RemoveAll(Literal Wert);

  // The literals.
  const Literal* begin() const { return Data(); }
  const Literal* end() const { return Data() + count_; }

 private:
  // A clause of up to kInPlace literals keeps them in the clause itself and
  // needs no allocation of its own; a longer one keeps them on the heap.
  // A formula of many short clauses would otherwise make one small
  // allocation per clause, and on such a set those and the fresh memory
  // they touch cost more than reading the line (bench/README.md); for the
  // same reason the two share their place, told apart by the count, which
  // keeps a clause at 16 bytes where a std::vector would make it 40.
  static constexpr int16_t kInPlace = 4;
  bool OnHeap() const { return count_ > kInPlace; }
  const Literal* Data() const { return OnHeap() ? storage_.heap : storage_.inPlace.data(); }
  Literal* Data() { return OnHeap() ? storage_.heap : storage_.inPlace.data(); }
  // The constructor's part for more than kInPlace literals: it throws
  // before it takes memory, which a constructor that throws never gives back.
  void TakeLong(std::span<const Literal> distinct);
  // Takes other's literals, leaving other empty; this clause holds none on the heap.
  void TakeFrom(Klausel& other) noexcept {
    storage_ = other.storage_;
    count_ = other.count_;
    other.storage_.inPlace = {};  // the heap array, if any, is this clause's now
    other.count_ = 0;
  }

  union Storage {
    Literal* heap;  // while count_ > kInPlace, an array of count_ literals
    std::array<Literal, kInPlace> inPlace;
  } storage_{.inPlace = {}};
  int16_t count_ = 0;
};

}  // namespace quarnelle
