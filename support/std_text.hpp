// The text routines of the module STD. Texts are byte strings. No routine
// keeps state or changes its arguments.
#pragma once

#include <string>
#include <string_view>

// The module is called STD, as the system has always called it; it is not
// the standard library.
namespace quarnelle::STD {

// CR LF, the line break of the input and of the report.
inline constexpr std::string_view kLineBreak = "\r\n";
std::string NewLine();

// A number as text without blanks: the decimal digits of a whole number,
// with "-" before a negative one.
std::string NumText(double value);

// text repeated count times; count is read as a whole number after any
// blanks, and none or one below 1 gives "".
std::string RepeatText(std::string_view text, std::string_view count);

}  // namespace quarnelle::STD
