#include "normalise.hpp"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <cstring>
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

// The bytes of word equal to c, each as its high bit.
uint64_t BytesEqual(uint64_t word, char c) {
  constexpr uint64_t kLow7 = 0x7F7F7F7F7F7F7F7FULL;
  const uint64_t t = word ^ (0x0101010101010101ULL * static_cast<unsigned char>(c));
  return ~(((t & kLow7) + kLow7) | t | kLow7);
}

// Most typed text is plain: no CR, and a blank only straight behind a comma,
// where the comma's own blank takes its place. Eight such characters come out
// as they are, but for x, so a word of them is written at once. Writes and
// returns true when the eight characters at at are plain in this sense and
// none is a comma whose blank would stand in the next word.
bool PutPlainWord(const char* at, char*& out) {
  if constexpr (std::endian::native != std::endian::little) return false;
  uint64_t word;
  std::memcpy(&word, at, 8);
  const uint64_t commas = BytesEqual(word, ',');
  // The character behind a byte is the next higher byte.
  if (BytesEqual(word, '\r') != 0 || BytesEqual(word, ' ') != commas << 8 || (commas >> 63) != 0) {
    return false;
  }
  word -= (BytesEqual(word, 'x') >> 7) * ('x' - 'X');
  std::memcpy(out, &word, 8);
  out += 8;
  return true;
}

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
  const char* at = text.data() + (i - 2);
  const char* const end = text.data() + text.size();
  while (at < end) {
    if (end - at >= 8 && PutPlainWord(at, out)) {
      at += 8;
      continue;
    }
    // One word's worth one by one, so that a text full of blanks does not
    // try each word at every character.
    for (const char* const stop = at + std::min<ptrdiff_t>(8, end - at); at < stop;) {
      if (*at == '\r' && pairAt(static_cast<size_t>(at - text.data()) + 2)) {
        at += 4;  // may step into the frame behind
      } else {
        put(*at++);
      }
    }
  }
  i = static_cast<size_t>(at - text.data()) + 2;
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
