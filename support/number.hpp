// Reading the leading number of a text, the way RepeatText reads its count:
// leading blanks skipped, then an optional sign, digits with an optional
// decimal point and an optional exponent; reading stops at the first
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
double RoundedLeadingNumber(std::string_view text);

}  // namespace quarnelle
