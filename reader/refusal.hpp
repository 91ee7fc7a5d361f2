// A run refused before it writes anything: what the user must correct, and
// where. The reading of the formulas and the check of the output name make
// one; the window shows it and puts the text cursor at its place.
#pragma once

#include <cstdint>
#include <string>

namespace quarnelle {

struct Refusal {
  enum class Box { Formulas, OutputName };
  Box box = Box::Formulas;
  // The place in the formula box as the user counts it: every line, empty
  // ones included, and every character from 1. Line 0 names no place (an
  // input without any formula, or a refused output name).
  int32_t line = 0;
  int32_t column = 0;
  // A German sentence or two: the offending text, quoted, and what was
  // expected there.
  std::string explanation;
};

}  // namespace quarnelle
