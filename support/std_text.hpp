// The text routines of the module STD. Texts are byte strings; positions count
// from 1 and 0 means "not found". Every search is exact and case-sensitive.
// No routine keeps state or changes its arguments.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The module is called STD, as the system has always called it; it is not
// the standard library.
namespace quarnelle::STD {

// CR LF, the line break of the input and of the report.
inline constexpr std::string_view kLineBreak = "\r\n";
std::string NewLine();

// Occurrences of find in text, overlapping ones included. An empty find
// counts as no occurrence.
int32_t CountOf(std::string_view text, std::string_view find);

// Position of the n-th occurrence of find in text, 0 when there is none.
// With overlap set each search begins one character after the previous find,
// as CountOf counts; without it, at the previous position plus the length of
// find (0 before the first search). n is always tested against CountOf.
int32_t PositionOf(std::string_view text, std::string_view find, int32_t n, bool overlap);

// A number as text without blanks: the decimal digits of a whole number,
// with "-" before a negative one.
std::string NumText(double value);

// The text without the blanks (character 32) at its end and its start; tabs
// and other white space stay.
std::string TrimBoth(std::string_view text);

// text repeated count times; count is read as a number, below 1 gives "".
std::string RepeatText(std::string_view text, std::string_view count);

// Applies the find/replace pairs (entries 2k, 2k + 1) in order, each in one
// left-to-right pass without rescanning a replacement. A list of odd length
// throws StdError 5. A pair whose find text is empty replaces nothing.
std::string ReplacePairs(std::string_view text, const std::vector<std::string>& pairs);

}  // namespace quarnelle::STD
