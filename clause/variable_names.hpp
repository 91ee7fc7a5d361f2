// The names of a formula's variables. A formula typed with indices only
// needs no names: its literal n stands for X_n. A formula that names some
// variables by letters (p, q1) numbers all of its variables 1, 2, ... in
// the order they first appear, and its names say which variable each
// number stands for: literal n for the variable Names[n - 1], -n for its
// negation.
#pragma once

#include <cstdint>
#include <vector>

namespace quarnelle {

struct VariableName {
  char letter = 0;     // 'a' to 'z' or 'A' to 'Z', neither x nor X; 0 for X with an index
  int16_t index = -1;  // 0 to 32767; -1 for a letter without one (never for X)
  bool operator==(const VariableName&) const = default;
};

// Empty for a formula of indices only.
using VariableNames = std::vector<VariableName>;

}  // namespace quarnelle
