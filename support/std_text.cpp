/*
 * Searches, trims, repeats and rewrites byte strings, and writes numbers as text. PositionOf asks
 * CountOf whether enough occurrences exist before it searches for one, and NumText sends its
 * printf form through TrimBoth. ReplacePairs refuses an odd list before it does any work.
 */
#include "support/std_text.hpp"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "support/errors.hpp"
#include "support/number.hpp"

namespace quarnelle::STD {
namespace {

// 0-based index of find in text from the 0-based index from, npos if none.
size_t Find(std::string_view text, std::string_view find, size_t from) {
  if (from > text.size()) return std::string_view::npos;
  return text.find(find, from);
}

}  // namespace

std::string NewLine() {
  return std::string(kLineBreak);
}

int32_t CountOf(std::string_view text, std::string_view find) {
  if (find.empty()) return 0;
  int32_t count = 0;
  // Going on at at + 1 rather than behind the find is what counts overlaps: "aa" occurs three
  // times in "aaaa".
  for (size_t at = text.find(find); at != std::string_view::npos; at = text.find(find, at + 1)) {
    ++count;
  }
  return count;
}

int32_t PositionOf(std::string_view text, std::string_view find, int32_t n, bool overlap) {
  // An empty find counts 0 and leaves here, so find.size() - 1 below cannot wrap around.
  if (n < 1 || CountOf(text, find) < n) return 0;
  // pos is 1-based, 0 before the first search and after a failed one.
  size_t pos = 0;
  for (int32_t k = 0; k < n; ++k) {
    const size_t from =
        overlap ? pos : pos + find.size() - 1;  // 0-based start of pos + 1 or pos + len
    const size_t at = Find(text, find, from);
    pos = at == std::string_view::npos ? 0 : at + 1;
  }
  return static_cast<int32_t>(pos);
}

std::string NumText(double value) {
  if (value == 0) return "0";
  // Below 1e15 a whole number fits long long exactly. NaN and the infinities fail this test and
  // are left to snprintf, as is 1e15 itself, which becomes "1E+15".
  if (std::abs(value) < 1e15 && value == std::trunc(value)) {
    char digits[24];
    const auto end =
        std::to_chars(digits, digits + sizeof digits, static_cast<long long>(value)).ptr;
    return std::string(digits, end);
  }
  char text[40];
  const int length = std::snprintf(text, sizeof text, "%.15G", value);
  return TrimBoth(std::string_view(text, static_cast<size_t>(length)));
}

std::string TrimBoth(std::string_view text) {
  const size_t last = text.find_last_not_of(' ');
  // An empty text or one of blanks alone ends here, so the search for first below always succeeds.
  if (last == std::string_view::npos) return std::string();
  const size_t first = text.find_first_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

std::string RepeatText(std::string_view text, std::string_view count) {
  const double times = RoundedLeadingNumber(count);
  std::string result;
  // Negated so that a NaN also returns the empty text, before the cast to size_t, which is
  // undefined for it.
  if (!(times >= 1)) return result;
  result.reserve(text.size() * static_cast<size_t>(times));
  for (double k = 1; k <= times; ++k) result += text;
  return result;
}

std::string ReplacePairs(std::string_view text, const std::vector<std::string>& pairs) {
  if (pairs.size() % 2 != 0) {
    throw StdError(kInvalidArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument");
  }
  std::string result(text);
  std::string next;
  // Each pair works on the result of the pairs before it: a to b, then b to c, turns "ab" into
  // "bb" and then "cc".
  for (size_t k = 0; k + 1 < pairs.size(); k += 2) {
    const std::string& find = pairs[k];
    const std::string& replacement = pairs[k + 1];
    // An empty find would match at from without moving it, and the inner loop would never end.
    if (find.empty() || result.find(find) == std::string::npos) continue;
    next.clear();
    next.reserve(result.size());
    size_t from = 0;
    for (size_t at = result.find(find); at != std::string::npos; at = result.find(find, from)) {
      next.append(result, from, at - from);
      next += replacement;
      // The search resumes behind the find in result, while replacements go to next: "aa" to "a"
      // makes "aaa" into "aa", not "a".
      from = at + find.size();
    }
    next.append(result, from, std::string::npos);
    result.swap(next);
  }
  return result;
}

}  // namespace quarnelle::STD
