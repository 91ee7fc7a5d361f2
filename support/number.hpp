// Reading the leading number of a text, the way a formula item and a count
// text are read: leading blanks skipped, then an optional sign, digits with an
// optional decimal point and an optional exponent; reading stops at the first
// character that cannot continue the number. Text that does not begin with a
// number reads as 0. Independent of the process locale.
#pragma once

#include <string_view>

namespace quarnelle {

// The value of the leading number of text; overflow gives plus or minus
// infinity, underflow 0.
double LeadingNumber(std::string_view text);

// LeadingNumber rounded to the nearest whole number, a half to the even
// neighbour (1.5 gives 2, 2.5 gives 2, -0.5 gives 0). Infinite for an
// overflowing number.
inline double RoundedLeadingNumber(std::string_view text);

namespace detail {
double RoundedSlow(std::string_view text);
}

inline double RoundedLeadingNumber(std::string_view text) {
  // Formula items are short whole numbers nearly always; they need neither a
  // floating-point parse nor rounding.
  const char* at = text.data();
  const char* const end = at + text.size();
  while (at != end && *at == ' ') ++at;
  const bool negative = at != end && *at == '-';
  if (at != end && (*at == '-' || *at == '+')) ++at;
  const char* const digits = at;
  long value = 0;
  while (at != end && at - digits < 9 && *at >= '0' && *at <= '9')
    value = value * 10 + (*at++ - '0');
  const bool whole =
      at != digits &&
      (at == end || (*at != '.' && *at != 'e' && *at != 'E' && (*at < '0' || *at > '9')));
  if (whole) return static_cast<double>(negative ? -value : value);
  return detail::RoundedSlow(text);
}

}  // namespace quarnelle
