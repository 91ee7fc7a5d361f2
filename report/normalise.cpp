#include "normalise.hpp"

#include <cassert>
#include <vector>

#include "std_text.hpp"

namespace quarnelle {

std::string NormalisedText(std::string_view text) {
  const std::string newLine = STD::NewLine();
  static const std::vector<std::string> kPairs{
      STD::RepeatText(newLine, "2"), newLine, " ", "", ",", ", ", "x", "X"};
  std::string framed;
  framed.reserve(text.size() + 4);
  framed += newLine;
  framed += text;
  framed += newLine;
  return STD::ReplacePairs(framed, kPairs);
}

std::string ShownText(std::string_view normalised) {
  if (normalised.size() <= 4) return std::string();
  return std::string(normalised.substr(2, normalised.size() - 4));
}

FormulaLines::FormulaLines(std::string_view normalised)
    : text_(normalised), at_(0), count_(STD::CountOf(normalised, "\r\n") - 1) {
  const size_t first = text_.find("\r\n");
  at_ = first == std::string_view::npos ? text_.size() : first + 2;
}

std::string_view FormulaLines::Next() {
  const size_t end = text_.find("\r\n", at_);
  assert(end != std::string_view::npos);
  const std::string_view line = text_.substr(at_, end - at_);
  at_ = end + 2;
  return line;
}

}  // namespace quarnelle
