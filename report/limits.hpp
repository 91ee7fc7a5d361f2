// The 16-bit limits of a formula: every literal from -32768 to 32767, at most
// 32767 clauses in a formula and 32767 distinct literals in a clause. The run
// checks every formula line against them before it touches the report file,
// so a report is either written in full or not begun. A line is read as
// formula loading reads it (see formula_reader.hpp).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "formula_reader.hpp"
#include "klauseln.hpp"

namespace quarnelle {

// The first breach in line, as a German sentence that names the offending
// item; nothing when the line keeps to the limits.
std::optional<std::string> LimitBreach(std::string_view line);

// LimitBreach without the quick look below: every line read in full.
std::optional<std::string> ReadLimitBreach(std::string_view line);

// A quick look that proves most lines fine without reading them: true only
// when no number in line can reach 16 bits (no exponent, no run of digits
// beyond 32767) and it holds too few braces and commas for too many clauses
// or literals. False means "read it and see".
bool SurelyWithinLimits(std::string_view line);

// The check as a visitor of ReadFormulaLine: it stops the reading at the
// first breach and keeps it, so that another visitor can read the line and
// be checked in the same pass.
class LimitCheck {
 public:
  bool BeginClause(std::string_view text, size_t items) {
    clause_ = text;
    if (countDistinct_) distinct_.Reset();
    // Only a clause of more items than the limit can hold too many literals.
    countDistinct_ = items > static_cast<size_t>(Klausel::kMaxCount);
    if (++clauses_ <= Klauseln::kMaxCount) return true;
    TooManyClauses(text);
    return false;
  }

  bool Item(std::string_view text, double value) {
    if (!FitsLiteral(value)) {
      OutOfRange(text);
      return false;
    }
    return !countDistinct_ || CountDistinct(static_cast<Literal>(value));
  }

  const std::optional<std::string>& Breach() const { return breach_; }

 private:
  void TooManyClauses(std::string_view text);
  void OutOfRange(std::string_view text);
  bool CountDistinct(Literal literal);

  std::string_view clause_;
  size_t clauses_ = 0;
  bool countDistinct_ = false;
  DistinctLiterals distinct_;
  std::optional<std::string> breach_;
};

}  // namespace quarnelle
