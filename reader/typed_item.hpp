// A piece of a formula typed in implication form, as the report shows it
// typed (report/notation.hpp, TypedFormulaText): the literals by their
// numbers, the rest by what it stands for.
#pragma once

#include <cstdint>

#include "clause/klausel.hpp"

namespace quarnelle {

struct TypedItem {
  enum class Kind : uint8_t {
    Variable,  // a literal: a variable, negated or not
    Not,
    True,   // ⊤ and its spellings
    False,  // ⊥ and its spellings
    One,    // 1
    Zero,   // 0
    EmptySet,
    And,
    Or,
    Implies,
    ImpliedBy,
    Open,          // (
    Close,         // )
    SetOpen,       // the "{" of a set premise
    SetSeparator,  // its ","
    SetClose,
  };
  Kind kind;
  Literal literal = 0;
  bool operator==(const TypedItem&) const = default;
};

}  // namespace quarnelle
