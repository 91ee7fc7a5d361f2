// The names of a formula's variables. A formula typed with indices only
// needs no names: its literal n stands for X_n. A formula that names some
// variables (p, q1, rain) numbers all of its variables 1, 2, ... in the
// order they first appear, and its names say which variable each number
// stands for: literal n for the variable Names[n - 1], -n for its
// negation.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace quarnelle {

struct VariableName {
  // The letters of the name as typed: one letter (p), or a word of
  // letters, digits and "_" that begins with a letter (rain, has_friends);
  // empty for X with an index.
  std::string word;
  int16_t index = -1;  // 0 to 32767 after one letter or X; -1 for none (never for X)
  // Whether the report sets the name as a word, "\mathit{rain}": more than
  // one letter, and no Greek letter's command, which names a formula with
  // one sign.
  bool IsWord() const { return word.size() > 1 && word[0] != '\\'; }
  bool operator==(const VariableName&) const = default;
};

// Empty for a formula of indices only.
using VariableNames = std::vector<VariableName>;

}  // namespace quarnelle
