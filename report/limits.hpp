// The 16-bit limits of a formula: every literal from -32768 to 32767, at most
// 32767 clauses in a formula and 32767 distinct literals in a clause. The run
// checks every formula line against them before it touches the report file,
// so a report is either written in full or not begun. Every line here is a
// prepared one (see PreparedLine in formula_reader.hpp).
#pragma once

#include <optional>
#include <string>
#include <string_view>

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

}  // namespace quarnelle
