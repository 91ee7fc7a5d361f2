#include "support/number.hpp"

#include <locale.h>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <string>

namespace quarnelle {
namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// strtod reads the decimal point of the process locale, which the window
// program sets from the desktop (a German desktop would read "1,5"); the
// C locale keeps "." the decimal point everywhere.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

double LeadingNumber(std::string_view text) {
  const size_t size = text.size();
  size_t i = 0;
  while (i < size && text[i] == ' ') ++i;
  bool negative = false;
  if (i < size && (text[i] == '+' || text[i] == '-')) {
    negative = text[i] == '-';
    ++i;
  }
  const size_t begin = i;
  size_t digits = 0;
  while (i < size && IsDigit(text[i])) ++i, ++digits;
  if (i < size && text[i] == '.') {
    ++i;
    while (i < size && IsDigit(text[i])) ++i, ++digits;
  }
  if (digits == 0) return 0.0;
  if (i < size && (text[i] == 'e' || text[i] == 'E')) {
    size_t k = i + 1;
    if (k < size && (text[k] == '+' || text[k] == '-')) ++k;
    if (k < size && IsDigit(text[k])) {
      while (k < size && IsDigit(text[k])) ++k;
      i = k;
    }
  }
  const std::string number(text.substr(begin, i - begin));
  const double value = strtod_l(number.c_str(), nullptr, CLocale());
  return negative ? -value : value;
}

double RoundedLeadingNumber(std::string_view text) {
  // rint rounds a half to the even neighbour in the default rounding mode;
  // adding 0.0 turns -0 into 0.
  return std::rint(LeadingNumber(text)) + 0.0;
}

}  // namespace quarnelle
