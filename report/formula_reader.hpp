// Reading one formula line into clauses. The line is read in lower case with
// every "x" dropped; it is cut into clause texts at each "}", the braces are
// dropped, then the blanks around the text, and each comma-separated item
// yields one literal, its leading number rounded (an item without a number
// gives 0, an empty last item none). Commas straight after a "}" are skipped.
// A rest without "}" is dropped when it holds only blanks and commas and is
// read as one last clause otherwise.
//
// Formula loading builds the clause set by these rules and the run checks the
// 16-bit limits by the same ones before it writes anything, so both read a
// line the same way.
#pragma once

#include <bitset>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "klausel.hpp"

namespace quarnelle {

// Receives what ReadFormulaLine finds, in order.
class FormulaVisitor {
 public:
  virtual ~FormulaVisitor() = default;
  // A new clause begins; text is its part of the line, braces included, as
  // read (lower case, without "x").
  virtual bool BeginClause(std::string_view text) = 0;
  // One item of the current clause and its rounded value, which may lie
  // outside 16 bits or be infinite.
  virtual bool Item(std::string_view text, double value) = 0;
};

// Reads line, calling visitor for each clause and item; stops early when a
// call returns false.
void ReadFormulaLine(std::string_view line, FormulaVisitor& visitor);

// Whether a value is a Literal.
inline bool FitsLiteral(double value) {
  return value >= -32768 && value <= 32767;
}

// The literals already in the clause being read, so that a value seen before
// is skipped at once instead of searched for in the whole clause.
class DistinctLiterals {
 public:
  // True when literal was not yet marked since the last Reset.
  bool Mark(Literal literal) {
    const size_t bit = static_cast<size_t>(literal + 32768);
    if (seen_[bit]) return false;
    seen_[bit] = true;
    marked_.push_back(literal);
    return true;
  }
  void Reset() {
    for (const Literal literal : marked_) seen_[static_cast<size_t>(literal + 32768)] = false;
    marked_.clear();
  }
  size_t Size() const { return marked_.size(); }

 private:
  std::bitset<65536> seen_;
  std::vector<Literal> marked_;
};

}  // namespace quarnelle
