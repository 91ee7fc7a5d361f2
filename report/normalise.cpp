#include "normalise.hpp"

#include <algorithm>
#include <cassert>
#include <vector>

#include "std_text.hpp"

namespace quarnelle {

std::vector<std::string> NormalisationPairs() {
  const std::string newLine = STD::NewLine();
  return {STD::RepeatText(newLine, "2"), newLine, " ", "", ",", ", ", "x", "X"};
}

std::string NormalisedText(std::string_view text) {
  // One pass gives what ReplacePairs gives with the four pairs one after the
  // other, on NewLine + text + NewLine: the pairs of line breaks are matched
  // first, left to right, on the framed text itself, and the other three
  // pairs each change one character that no other pair makes or takes away.
  // Four passes would copy the text four times; the framing is read in place
  // rather than copied too.
  const std::string_view frame = "\r\n";
  const auto framed = [&](size_t i) {  // character i of the framed text, 0 past its end
    if (i < 2) return frame[i];
    i -= 2;
    if (i < text.size()) return text[i];
    i -= text.size();
    return i < 2 ? frame[i] : '\0';
  };
  const size_t size = text.size() + 4;
  const size_t commas = static_cast<size_t>(std::count(text.begin(), text.end(), ','));
  std::string normalised(size + commas, '\0');  // a comma becomes two characters
  char* out = normalised.data();
  for (size_t i = 0; i < size;) {
    const char c = i >= 2 && i < size - 2 ? text[i - 2] : framed(i);
    ++i;
    if (c == ' ') continue;
    if (c == ',') {
      *out++ = ',';
      *out++ = ' ';
    } else if (c == 'x') {
      *out++ = 'X';
    } else if (c == '\r' && framed(i) == '\n' && framed(i + 1) == '\r' && framed(i + 2) == '\n') {
      *out++ = '\r';
      *out++ = '\n';
      i += 3;
    } else {
      *out++ = c;
    }
  }
  normalised.resize(static_cast<size_t>(out - normalised.data()));
  return normalised;
}

std::string_view ShownText(std::string_view normalised) {
  if (normalised.size() <= 4) return {};
  return normalised.substr(2, normalised.size() - 4);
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
