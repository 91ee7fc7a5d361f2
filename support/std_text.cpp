/*
 * Formats numbers and repeats texts, returning each result as a new string.
 */
#include "support/std_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

namespace quarnelle::STD {

std::string NewLine() {
  return std::string(kLineBreak);
}

std::string NumText(double value) {
  if (value == 0) return "0";
  // Below 1e15 the cast to long long is exact; fractions, larger values and infinities go to
  // %.15G, which writes 0.5 as "0.5".
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    return std::string(digits, end);
  }
  char text[40];
  const int length = std::snprintf(text, sizeof text, "%.15G", value);
  return std::string(text, static_cast<size_t>(length));
}

std::string RepeatText(std::string_view text, std::string_view count) {
  while (!count.empty() && count.front() == ' ') count.remove_prefix(1);
  // Stays 0 when from_chars finds no number or one outside the range of int, so both give an empty
  // result.
  int times = 0;
  std::from_chars(count.data(), count.data() + count.size(), times);
  std::string result;
  if (times < 1) return result;
  result.reserve(text.size() * static_cast<size_t>(times));
  for (int k = 0; k < times; ++k) result += text;
  return result;
}

}  // namespace quarnelle::STD
