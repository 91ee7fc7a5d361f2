#include "normalise.hpp"

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <vector>

#include "std_text.hpp"

namespace quarnelle {

std::vector<std::string> NormalisationPairs() {
  const std::string newLine = STD::NewLine();
  return {STD::RepeatText(newLine, "2"), newLine, " ", "", ",", ", ", "x", "X"};
}

namespace {

// What one character other than CR becomes: the character to write, and how
// many of the two written (it and a blank) are kept.
struct Replacement {
  char to[256];
  uint8_t kept[256];
};

constexpr Replacement MakeReplacement() {
  Replacement table{};
  for (int c = 0; c < 256; ++c) {
    table.to[c] = static_cast<char>(c);
    table.kept[c] = 1;
  }
  table.kept[static_cast<unsigned char>(' ')] = 0;
  table.kept[static_cast<unsigned char>(',')] = 2;
  table.to[static_cast<unsigned char>('x')] = 'X';
  return table;
}
constexpr Replacement kReplacement = MakeReplacement();

}  // namespace

std::string NormalisedText(std::string_view text) {
  // One pass gives what ReplacePairs gives with the four pairs one after the
  // other, on NewLine + text + NewLine: the pairs of line breaks are matched
  // first, left to right, on the framed text itself, and the other three
  // pairs each change one character that no other pair makes or takes away.
  // Four passes would copy the text four times; the framing is read in place
  // rather than copied too. Each character but CR is written with a blank
  // behind it by a table, without a branch: a blank keeps neither, a comma
  // both, anything else itself.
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
  // A comma becomes two characters, and the last one written may be a blank
  // behind the end.
  std::string normalised(size + commas + 1, '\0');
  char* out = normalised.data();
  // Character i of the framed text; true when it began a pair of line breaks,
  // which then stand for one.
  const auto pairAt = [&](size_t i) {
    if (framed(i) != '\r' || framed(i + 1) != '\n' || framed(i + 2) != '\r' ||
        framed(i + 3) != '\n') {
      return false;
    }
    *out++ = '\r';
    *out++ = '\n';
    return true;
  };
  const auto put = [&](char c) {
    const auto u = static_cast<unsigned char>(c);
    out[0] = kReplacement.to[u];
    out[1] = ' ';
    out += kReplacement.kept[u];
  };
  size_t i = 0;
  while (i < 2) {  // the frame in front
    if (pairAt(i)) {
      i += 4;
    } else {
      put(framed(i++));
    }
  }
  for (const char *at = text.data() + (i - 2), *const end = text.data() + text.size(); at < end;) {
    if (*at == '\r' && pairAt(static_cast<size_t>(at - text.data()) + 2)) {
      at += 4;  // may step into the frame behind
    } else {
      put(*at++);
    }
    i = static_cast<size_t>(at - text.data()) + 2;
  }
  while (i < size) {  // what is left of the frame behind
    if (pairAt(i)) {
      i += 4;
    } else {
      put(framed(i++));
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
