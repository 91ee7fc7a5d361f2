// Writing the report: its lines go into the report file's buffer straight,
// each made of pieces put one after the other, rather than joined into a
// string first; a report of many small formulas is mostly such lines.
#pragma once

#include <charconv>
#include <initializer_list>
#include <string_view>

#include "support/text_buffer.hpp"

namespace quarnelle {

// Writes the pieces and a line break to the report file, which must be
// open: the bytes of STD::PutLine of the pieces joined.
void PutReportLine(std::initializer_list<std::string_view> pieces);
void PutReportLine(std::string_view text);

// A whole number in decimal digits, with "-" before a negative one, as
// STD::NumText writes it, without a string.
class DecimalText {
 public:
  explicit DecimalText(long value)
      : size_(static_cast<size_t>(std::to_chars(digits_, digits_ + sizeof digits_, value).ptr -
                                  digits_)) {}
  std::string_view View() const { return {digits_, size_}; }
  operator std::string_view() const { return View(); }

 private:
  char digits_[24];
  size_t size_;
};

}  // namespace quarnelle
