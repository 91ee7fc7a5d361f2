// The 16-bit limits of a formula: every literal from -32768 to 32767, at most
// 32767 clauses in a formula and 32767 distinct literals in a clause. The run
// checks every formula line against them before it touches the report file,
// so a report is either written in full or not begun.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace quarnelle {

// The first breach in line, as a German sentence that names the offending
// item; nothing when the line keeps to the limits.
std::optional<std::string> LimitBreach(std::string_view line);

}  // namespace quarnelle
