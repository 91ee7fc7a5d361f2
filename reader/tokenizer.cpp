#include "reader/tokenizer.hpp"

#include <algorithm>
#include <array>

#include "clause/limits.hpp"
#include "support/utf8.hpp"

namespace quarnelle {
namespace {

using Kind = TokenKind;

constexpr bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

constexpr bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

constexpr bool IsCommandRow(const Spelling& row) {
  return row.text.size() >= 2 && row.text[0] == '\\' && IsLetter(row.text[1]);
}

constexpr bool IsWordRow(const Spelling& row) {
  return IsLetter(row.text[0]);
}

constexpr bool IsWhiteRow(const Spelling& row) {
  // The Unicode blanks and the ASCII ones, and LaTeX's explicit space.
  const auto first = static_cast<unsigned char>(row.text[0]);
  return row.token == Kind::Blank && (first == ' ' || first == '\t' || first == '\f' ||
                                      first == '\v' || first >= 0x80 || row.text == "\\ ");
}

// What a byte begins, by a table made from the rows at compile time.
enum class Class : uint8_t {
  Letter,
  Digit,
  White,    // a one-byte blank that counts everywhere: space, tab
  OneByte,  // the one row that begins with it is the byte alone: "{", ","
  Break,    // a line break begins with it: LF, CR
  Rows,     // rows begin with it: "-", "\", the first byte of "∧"
  Ascii,    // no row begins with it
  Beyond,   // beyond ASCII, and no row begins with it
};

// The rows by their first byte, longest first, so that the first one that
// matches is the longest; the rows of commands and of words apart.
struct RowIndex {
  std::array<Class, 256> classes{};
  std::array<bool, 256> beginsBlank{};  // a Blank row begins with the byte: " ", "$", "\"
  std::array<uint8_t, 256> oneByte{};   // the row of a OneByte byte
  std::array<bool, 256> beginsNot{};    // a row of a sign of negation begins with the byte
  // A byte that is a row alone everywhere, unless a longer row goes on
  // with the byte behind it: "-" but "->".
  std::array<uint8_t, 256> shortRow{};
  std::array<std::array<uint64_t, 4>, 256> longerGoesOn{};  // by the second byte
  std::array<uint16_t, 257> first{};  // the rows of byte b: byFirst[first[b] .. first[b + 1])
  std::array<uint8_t, kSpellings.size()> byFirst{};
  std::array<uint8_t, kSpellings.size()> commands{};  // "\" and letters
  size_t commandCount = 0;
  std::array<uint8_t, kSpellings.size()> words{};  // Where::Word
  size_t wordCount = 0;
  // The rows of a character beyond ASCII by its first two bytes: those of
  // lead byte l and next byte n at byPair[pairFirst[(l - 0xC0) * 64 + n % 64] ..].
  std::array<uint16_t, 64 * 64 + 1> pairFirst{};
  std::array<uint8_t, kSpellings.size()> byPair{};
};

constexpr RowIndex MakeRowIndex() {
  RowIndex index;
  // Each row's first byte, 256 for the rows of commands and words (kept
  // apart), so that the loop over the bytes stays within what a compiler
  // evaluates at compile time.
  std::array<int, kSpellings.size()> firstByte{};
  for (size_t row = 0; row < kSpellings.size(); ++row) {
    const Spelling& spelling = kSpellings[row];
    firstByte[row] = IsCommandRow(spelling) || IsWordRow(spelling)
                         ? 256
                         : static_cast<unsigned char>(spelling.text[0]);
  }
  size_t placed = 0;
  for (int byte = 0; byte < 256; ++byte) {
    index.first[static_cast<size_t>(byte)] = static_cast<uint16_t>(placed);
    const size_t from = placed;
    for (size_t row = 0; row < kSpellings.size(); ++row) {
      if (firstByte[row] != byte) continue;
      const Spelling& spelling = kSpellings[row];
      // Longest first, and among rows of one length in their order.
      size_t at = placed++;
      while (at > from && kSpellings[index.byFirst[at - 1]].text.size() < spelling.text.size()) {
        index.byFirst[at] = index.byFirst[at - 1];
        --at;
      }
      index.byFirst[at] = static_cast<uint8_t>(row);
      if (spelling.token == Kind::Blank) index.beginsBlank[static_cast<size_t>(byte)] = true;
      if (spelling.token == Kind::Not) index.beginsNot[static_cast<size_t>(byte)] = true;
    }
    const size_t count = placed - from;
    const char c = static_cast<char>(byte);
    Class& cls = index.classes[static_cast<size_t>(byte)];
    // The byte's row when it has one only: a reference, since GCC's
    // sanitised build cannot test a pointer to it for null at compile time.
    const Spelling& only = kSpellings[count == 1 ? index.byFirst[from] : 0];
    if (IsLetter(c)) {
      cls = Class::Letter;
    } else if (IsAsciiDigit(c)) {
      cls = Class::Digit;
    } else if (count == 1 && only.text.size() == 1 && only.where == Where::Everywhere &&
               only.token != Kind::LineEnd && (only.token != Kind::Blank || IsWhiteRow(only))) {
      cls = only.token == Kind::Blank ? Class::White : Class::OneByte;
      index.oneByte[static_cast<size_t>(byte)] = index.byFirst[from];
    } else if (c == '\n' || c == '\r') {
      cls = Class::Break;
    } else if (count > 0 || c == '\\') {
      cls = Class::Rows;
    } else {
      cls = byte < 0x80 ? Class::Ascii : Class::Beyond;
    }
  }
  index.first[256] = static_cast<uint16_t>(placed);
  // The rows beyond ASCII by their first two bytes: counted, then placed
  // in the order of byFirst, longest first.
  const auto pairOf = [](const Spelling& spelling) {
    return (static_cast<unsigned char>(spelling.text[0]) - size_t{0xC0}) * 64 +
           static_cast<unsigned char>(spelling.text[1]) % 64;
  };
  for (size_t k = index.first[0xC0]; k < index.first[256]; ++k) {
    ++index.pairFirst[pairOf(kSpellings[index.byFirst[k]]) + 1];
  }
  for (size_t pair = 0; pair < 64 * 64; ++pair) index.pairFirst[pair + 1] += index.pairFirst[pair];
  std::array<uint16_t, 64 * 64> next{};
  for (size_t pair = 0; pair < 64 * 64; ++pair) next[pair] = index.pairFirst[pair];
  for (size_t k = index.first[0xC0]; k < index.first[256]; ++k) {
    index.byPair[next[pairOf(kSpellings[index.byFirst[k]])]++] = index.byFirst[k];
  }
  for (int byte = 0; byte < 256; ++byte) {
    const auto b = static_cast<size_t>(byte);
    index.shortRow[b] = kNoRow;
    for (size_t k = index.first[b]; k < index.first[b + 1]; ++k) {
      const Spelling& spelling = kSpellings[index.byFirst[k]];
      if (spelling.text.size() > 1) {
        const auto second = static_cast<unsigned char>(spelling.text[1]);
        index.longerGoesOn[b][second / 64] |= uint64_t{1} << (second % 64);
      } else if (spelling.where == Where::Everywhere && spelling.token != Kind::Blank &&
                 spelling.token != Kind::LineEnd) {
        index.shortRow[b] = index.byFirst[k];
      }
    }
  }
  for (size_t row = 0; row < kSpellings.size(); ++row) {
    if (IsCommandRow(kSpellings[row])) {
      index.commands[index.commandCount++] = static_cast<uint8_t>(row);
    } else if (IsWordRow(kSpellings[row]) && kSpellings[row].where == Where::Word) {
      index.words[index.wordCount++] = static_cast<uint8_t>(row);
    }
  }
  return index;
}

constexpr RowIndex kIndex = MakeRowIndex();

bool IsSubscriptDigit(char32_t code) {
  return code >= 0x2080 && code <= 0x2089;
}

// Whether the text from at on begins with a row's text, whose first byte
// it has.
bool Spells(std::string_view text, size_t at, std::string_view row) {
  if (text.size() - at < row.size()) return false;
  for (size_t k = 1; k < row.size(); ++k) {
    if (text[at + k] != row[k]) return false;
  }
  return true;
}

// Whether word, as typed, is text in any case of ASCII letters.
bool SameInAnyCase(std::string_view word, std::string_view text) {
  return word.size() == text.size() &&
         std::equal(word.begin(), word.end(), text.begin(),
                    [](char c, char k) { return (c | 0x20) == (k | 0x20); });
}

}  // namespace

Character CharacterAt(std::string_view text, size_t at) {
  using C = Character::Kind;
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) {
    const char c = static_cast<char>(byte);
    if (c == ' ' || c == '\t' || c == '\f' || c == '\v') return {C::Blank, 0, 1, byte};
    if (c == '\n' || c == '\r') return {C::LineEnd, 0, 1, byte};
    if (IsLetter(c)) return {C::Letter, 0, 1, byte};
    if (IsAsciiDigit(c)) return {C::Digit, static_cast<uint8_t>(c - '0'), 1, byte};
    return {C::Other, 0, 1, byte};
  }
  const utf8::Decoded decoded = utf8::Decode(text, at);
  if (decoded.length == 0) return {C::NoUtf8, 0, 1, 0};
  const auto length = static_cast<uint8_t>(decoded.length);
  const size_t pair = (byte - 0xC0) * 64 + static_cast<unsigned char>(text[at + 1]) % 64;
  for (size_t k = kIndex.pairFirst[pair]; k < kIndex.pairFirst[pair + 1]; ++k) {
    const Spelling& row = kSpellings[kIndex.byPair[k]];
    if (row.text.size() == decoded.length && Spells(text, at, row.text)) {
      if (row.token == Kind::Blank) return {C::Blank, 0, length, decoded.code};
      if (row.token == Kind::LineEnd) return {C::LineEnd, 0, length, decoded.code};
    }
  }
  if (IsSubscriptDigit(decoded.code)) {
    return {C::Digit, static_cast<uint8_t>(decoded.code - 0x2080), length, decoded.code};
  }
  return {C::Other, 0, length, decoded.code};
}

size_t LineBreakAt(std::string_view text, size_t at) {
  const char c = text[at];
  if (c == '\n') return 1;
  if (c == '\r') return at + 1 < text.size() && text[at + 1] == '\n' ? 2 : 1;
  if (static_cast<unsigned char>(c) < 0x80) return 0;
  const Character character = CharacterAt(text, at);
  return character.kind == Character::Kind::LineEnd ? character.length : 0;
}

bool HoldsLatexCommand(std::string_view text, size_t lineStart) {
  for (size_t k = lineStart; k < text.size() && LineBreakAt(text, k) == 0; ++k) {
    if (text[k] != '\\' || k + 1 == text.size()) continue;
    // A command: a backslash before letters, or before one of the
    // characters of LaTeX's own symbols; the backslash of "/\" and of "\/"
    // is none.
    const char next = text[k + 1];
    const bool sign = (k > lineStart && text[k - 1] == '/') || next == '/';
    if (IsLetter(next) ||
        (!sign && std::string_view("()[]{},;:!").find(next) != std::string_view::npos)) {
      return true;
    }
  }
  return false;
}

bool Tokenizer::InLatexLine() {
  if (latexLine_ < 0) latexLine_ = HoldsLatexCommand(text_, lineStart_) ? 1 : 0;
  return latexLine_ == 1;
}

bool Tokenizer::DigitAt(size_t at) const {
  if (at >= text_.size()) return false;
  if (IsAsciiDigit(text_[at])) return true;
  return static_cast<unsigned char>(text_[at]) >= 0x80 &&
         CharacterAt(text_, at).kind == Character::Kind::Digit;
}

size_t Tokenizer::DigitsFrom(size_t at, int32_t& number) const {
  number = 0;
  const size_t size = text_.size();
  while (at < size) {
    const char c = text_[at];
    if (IsAsciiDigit(c)) {
      number = std::min(number * 10 + (c - '0'), kLargestIndex + 1);
      ++at;
      continue;
    }
    if (static_cast<unsigned char>(c) < 0x80) break;
    const Character character = CharacterAt(text_, at);
    if (character.kind != Character::Kind::Digit) break;
    number = std::min(number * 10 + character.digit, kLargestIndex + 1);
    at += character.length;
  }
  return at;
}

uint8_t Tokenizer::RowAt(size_t at, bool blank, size_t& length) {
  const size_t size = text_.size();
  const auto first = static_cast<unsigned char>(text_[at]);
  if (first == '\\' && at + 1 < size && IsLetter(text_[at + 1])) {
    // A command: its letters, and a row of them with a "." behind
    // ("\left.") before the row of the letters alone.
    size_t end = at + 1;
    while (end < size && IsLetter(text_[end])) ++end;
    const std::string_view name = text_.substr(at, end - at);
    uint8_t found = kNoRow;
    for (size_t k = 0; k < kIndex.commandCount; ++k) {
      const uint8_t row = kIndex.commands[k];
      const std::string_view spelled = kSpellings[row].text;
      if ((kSpellings[row].token == Kind::Blank) != blank) continue;
      if (spelled == name) {
        found = row;
      } else if (end < size && spelled.size() == name.size() + 1 && spelled.back() == text_[end] &&
                 spelled.substr(0, name.size()) == name) {
        // A row of the letters and the sign behind them: "\left.", "\set{".
        length = spelled.size();
        return row;
      }
    }
    if (found != kNoRow) length = name.size();
    return found;
  }
  const uint8_t* rows = kIndex.byFirst.data() + kIndex.first[first];
  const uint8_t* rowsEnd = kIndex.byFirst.data() + kIndex.first[first + 1];
  if (first >= 0xC0) {
    if (at + 1 >= size) return kNoRow;
    const size_t pair = (first - 0xC0) * 64 + static_cast<unsigned char>(text_[at + 1]) % 64;
    rows = kIndex.byPair.data() + kIndex.pairFirst[pair];
    rowsEnd = kIndex.byPair.data() + kIndex.pairFirst[pair + 1];
  }
  for (; rows != rowsEnd; ++rows) {
    const uint8_t row = *rows;
    const Spelling& spelling = kSpellings[row];
    if ((spelling.token == Kind::Blank) != blank) continue;
    if (!Spells(text_, at, spelling.text)) continue;
    switch (spelling.where) {
      case Where::PlainLines:
        if (InLatexLine()) continue;
        break;
      case Where::LatexLines:
        if (!InLatexLine()) continue;
        break;
      case Where::LineEnd: {
        size_t behind = at + spelling.text.size();
        while (behind < size && LineBreakAt(text_, behind) == 0 &&
               CharacterAt(text_, behind).kind == Character::Kind::Blank) {
          behind += CharacterAt(text_, behind).length;
        }
        if (behind != size && LineBreakAt(text_, behind) == 0) continue;
        break;
      }
      default:
        break;
    }
    length = spelling.text.size();
    return row;
  }
  return kNoRow;
}

size_t Tokenizer::SkipBlanks(size_t at) {
  const size_t size = text_.size();
  while (at < size) {
    const char c = text_[at];
    if (c == ' ') {  // the blank most often typed, by far
      ++at;
      continue;
    }
    if (at == dropClose_) {
      dropClose_ = SIZE_MAX;
      if (skipped_ != nullptr) {
        skipped_->push_back(Token{static_cast<uint32_t>(at), static_cast<uint32_t>(at + 1),
                                  Kind::Blank, 0, kNoRow, 0, 0});
      }
      ++at;
      continue;
    }
    const Class cls = kIndex.classes[static_cast<unsigned char>(c)];
    if (cls == Class::White) {
      ++at;
      continue;
    }
    if (cls != Class::Rows) break;
    if (!kIndex.beginsBlank[static_cast<unsigned char>(c)] &&
        !(c == '\\' && at + 1 < size && IsLetter(text_[at + 1]))) {
      break;
    }
    size_t length = 0;
    const uint8_t row = RowAt(at, true, length);
    if (row == kNoRow) break;
    switch (kSpellings[row].math) {
      case Math::Opens:
        mathOpened_ = mathOpened_ || !inMath_;
        inMath_ = true;
        break;
      case Math::Closes:
        inMath_ = false;
        break;
      case Math::Toggles:
        mathOpened_ = mathOpened_ || !inMath_;
        inMath_ = !inMath_;
        break;
      case Math::None:
        break;
    }
    if (skipped_ != nullptr && !IsWhiteRow(kSpellings[row])) {
      skipped_->push_back(Token{static_cast<uint32_t>(at), static_cast<uint32_t>(at + length),
                                Kind::Blank, 0, row, 0, 0});
    }
    at += length;
  }
  return at;
}

bool Tokenizer::BlankFrom(size_t at) const {
  Tokenizer probe(text_, at, at);
  const size_t behind = probe.SkipBlanks(at);
  return behind >= text_.size() || LineBreakAt(text_, behind) != 0;
}

void Tokenizer::Read(Token& token) {
  // The tokens most often typed, read by the table alone: a word of one
  // letter, with or without an index of ASCII digits, a number of ASCII
  // digits, and a byte that is a row alone, behind spaces or none. Any
  // other goes the general way, ReadAny.
  const char* const text = text_.data();
  const size_t size = text_.size();
  size_t at = at_;
  while (at < size && text[at] == ' ') ++at;
  if (at < size && at != dropClose_) {
    const auto c = static_cast<unsigned char>(text[at]);
    const auto begin = static_cast<uint32_t>(at);
    const uint8_t joined = at == at_ && at != lineStart_ ? Token::kJoined : uint8_t{0};
    const auto digitAt = [&](size_t k) { return k < size && IsAsciiDigit(text[k]); };
    const auto beyondAscii = [&](size_t k) {
      return k < size && static_cast<unsigned char>(text[k]) >= 0x80;
    };
    switch (kIndex.classes[c]) {
      case Class::OneByte:
        token = Token{
            begin, begin + 1, kSpellings[kIndex.oneByte[c]].token, joined, kIndex.oneByte[c], 0, 0};
        at_ = at + 1;
        return;
      case Class::Rows: {
        const uint8_t row = kIndex.shortRow[c];
        if (row == kNoRow) break;
        if (at + 1 < size) {
          const auto next = static_cast<unsigned char>(text[at + 1]);
          if ((kIndex.longerGoesOn[c][next / 64] >> (next % 64) & 1u) != 0) break;
        }
        token = Token{begin, begin + 1, kSpellings[row].token, joined, row, 0, 0};
        at_ = at + 1;
        return;
      }
      case Class::Digit:
      case Class::Letter: {
        const bool letter = IsLetter(static_cast<char>(c));
        size_t k = letter ? at + 1 : at;
        if (letter && k < size && !digitAt(k)) {
          const char next = text[k];
          if (IsLetter(next) || next == '_' || next == '\\' || beyondAscii(k)) break;
          if ((c | 0x20) == 'x' && kIndex.beginsNot[static_cast<unsigned char>(next)]) break;
          token = Token{begin, begin + 1, Kind::Word, joined, kNoRow, 0, 0};
          at_ = k;
          return;
        }
        int32_t number = 0;
        for (; digitAt(k); ++k) number = std::min(number * 10 + (text[k] - '0'), kLargestIndex + 1);
        if (beyondAscii(k)) break;  // perhaps a subscript digit
        token = Token{begin,
                      static_cast<uint32_t>(k),
                      letter ? Kind::Word : Kind::Number,
                      static_cast<uint8_t>(joined | (letter && k > at + 1 ? Token::kIndexed : 0)),
                      kNoRow,
                      0,
                      static_cast<uint32_t>(number)};
        at_ = k;
        return;
      }
      default:
        break;
    }
  }
  ReadAny(token);
}

void Tokenizer::ReadAny(Token& token) {
  size_t at = at_;
  mathOpened_ = false;
  if (at >= text_.size() || kIndex.beginsBlank[static_cast<unsigned char>(text_[at])] ||
      at == dropClose_) {
    at = SkipBlanks(at);
  }
  const uint8_t flags = static_cast<uint8_t>((at == at_ && at != lineStart_ ? Token::kJoined : 0) |
                                             (mathOpened_ ? Token::kAfterMath : 0));
  token = Token{
      static_cast<uint32_t>(at), static_cast<uint32_t>(at + 1), Kind::Other, flags, kNoRow, 0, 0};
  if (at >= text_.size()) {
    token.kind = Kind::End;
    token.flags = 0;
    token.begin = token.end = static_cast<uint32_t>(text_.size());
    at_ = at;
    return;
  }
  const char c = text_[at];
  switch (kIndex.classes[static_cast<unsigned char>(c)]) {
    case Class::Letter:
      ReadWord(token, at);
      break;
    case Class::Digit:
      ReadNumber(token, at);
      break;
    case Class::OneByte:
      token.row = kIndex.oneByte[static_cast<unsigned char>(c)];
      token.kind = kSpellings[token.row].token;
      break;
    case Class::White:
    case Class::Ascii:
      break;
    case Class::Break:
      token.kind = Kind::LineEnd;
      token.end = static_cast<uint32_t>(
          at + (c == '\r' && at + 1 < text_.size() && text_[at + 1] == '\n' ? 2 : 1));
      at_ = token.end;
      lineStart_ = at_;
      latexLine_ = -1;
      inMath_ = false;
      return;
    case Class::Rows:
    case Class::Beyond: {
      size_t length = 0;
      if (const uint8_t row = RowAt(at, false, length); row != kNoRow) {
        const Spelling& spelling = kSpellings[row];
        token.row = row;
        token.kind = spelling.token;
        token.end = static_cast<uint32_t>(at + length);
        if (token.kind == Kind::LineEnd) {
          at_ = token.end;
          lineStart_ = at_;
          latexLine_ = -1;
          inMath_ = false;
          return;
        }
        if (spelling.text.back() == '\\' && token.end < text_.size() &&
            IsLetter(text_[token.end])) {
          // "/\" before a command: the "/" alone stands for it.
          token.end -= 1;
        } else if (token.kind == Kind::Greek) {
          ReadIndex(token);
        } else if (spelling.text[0] == '\\') {
          ReadCommand(token, at);
        }
        break;
      }
      if (c == '\\') {
        ReadCommand(token, at);
        break;
      }
      if (static_cast<unsigned char>(c) < 0x80) break;
      const Character character = CharacterAt(text_, at);
      if (character.kind == Character::Kind::NoUtf8) {
        token.kind = Kind::NoUtf8;
      } else if (character.kind == Character::Kind::Digit) {
        ReadNumber(token, at);
      } else {
        token.end = static_cast<uint32_t>(at + character.length);
      }
      break;
    }
  }
  at_ = token.end;
}

void Tokenizer::ReadIndex(Token& token) {
  // "\varphi_1", "\varphi_{1}", "φ₁": an index as behind one letter.
  const size_t size = text_.size();
  size_t at = token.end;
  bool braced = false;
  if (at < size && text_[at] == '_') {
    ++at;
    braced = at < size && text_[at] == '{';
    if (braced) ++at;
  }
  if (!DigitAt(at)) return;
  int32_t number = 0;
  size_t end = DigitsFrom(at, number);
  if (braced) {
    if (end >= size || text_[end] != '}') return;
    ++end;
  }
  token.flags |= Token::kIndexed;
  token.value = static_cast<uint32_t>(number);
  token.end = static_cast<uint32_t>(end);
}

void Tokenizer::ReadNumber(Token& token, size_t at) {
  token.kind = Kind::Number;
  int32_t number = 0;
  token.end = static_cast<uint32_t>(DigitsFrom(at, number));
  token.value = static_cast<uint32_t>(number);
}

void Tokenizer::ReadWord(Token& token, size_t at) {
  token.kind = Kind::Word;
  token.nameOffset = static_cast<uint8_t>(at - token.begin);
  const size_t size = text_.size();
  size_t j = at + 1;
  // One letter with an index: right behind it, behind "_" or "\_", or in
  // "_{...}".
  size_t digits = SIZE_MAX;
  size_t length = 0;
  if (DigitAt(j)) {
    digits = j;
  } else if ((text_[at] | 0x20) == 'x' && j < size &&
             kIndex.beginsNot[static_cast<unsigned char>(text_[j])] && [&] {
               // "x-3" is -x3: one sign between x and its digits.
               const uint8_t row = RowAt(j, false, length);
               return row != kNoRow && kSpellings[row].token == Kind::Not &&
                      kSpellings[row].text[0] != '\\' && DigitAt(j + length);
             }()) {
    digits = j + length;
    token.flags |= Token::kSignedIndex;
  } else if (j < size &&
             (text_[j] == '_' || (text_[j] == '\\' && j + 1 < size && text_[j + 1] == '_'))) {
    const size_t k = text_[j] == '_' ? j + 1 : j + 2;
    if (DigitAt(k)) {
      digits = k;
    } else if (k < size && text_[k] == '{' && DigitAt(k + 1)) {
      int32_t number = 0;
      const size_t close = DigitsFrom(k + 1, number);
      if (close < size && text_[close] == '}') {
        token.flags |= Token::kIndexed;
        token.value = static_cast<uint32_t>(number);
        token.end = static_cast<uint32_t>(close + 1);
        return;
      }
    }
  }
  if (digits != SIZE_MAX) {
    int32_t number = 0;
    token.end = static_cast<uint32_t>(DigitsFrom(digits, number));
    token.flags |= Token::kIndexed;
    token.value = static_cast<uint32_t>(number);
    return;
  }
  while (j < size) {
    const char c = text_[j];
    if (IsLetter(c) || IsAsciiDigit(c) || c == '_') {
      ++j;
    } else if (c == '\\' && j + 1 < size && text_[j + 1] == '_') {
      j += 2;
    } else {
      break;
    }
  }
  token.end = static_cast<uint32_t>(j);
  // A word that a row spells: "and", "Nicht".
  const std::string_view letters = text_.substr(at, j - at);
  if (letters.size() < 2 || letters.size() > 6) return;
  for (size_t k = 0; k < kIndex.wordCount; ++k) {
    const uint8_t row = kIndex.words[k];
    if (SameInAnyCase(letters, kSpellings[row].text)) {
      token.kind = kSpellings[row].token;
      token.flags |= Token::kSpelledAsWord;
      token.row = row;
      return;
    }
  }
}

void Tokenizer::ReadCommand(Token& token, size_t at) {
  const size_t size = text_.size();
  if (token.row == kNoRow) {
    // A backslash that no row reads: at the end, before no letter ("\\"
    // that is not final, "\_" outside a word, "\%"), or before letters.
    token.kind = Kind::Command;
    if (at + 1 >= size) return;
    if (!IsLetter(text_[at + 1])) {
      token.end = static_cast<uint32_t>(static_cast<unsigned char>(text_[at + 1]) >= 0x80 ? at + 1
                                                                                          : at + 2);
      return;
    }
    size_t end = at + 1;
    while (end < size && IsLetter(text_[end])) ++end;
    token.end = static_cast<uint32_t>(end);
    return;
  }
  const size_t end = token.end;
  if (kSpellings[token.row].where == Where::AroundAWord) {
    // "\text{word}": the word, with the braces around it; otherwise the
    // command alone, which no row reads.
    token.kind = Kind::Command;
    token.row = kNoRow;
    if (end + 1 < size && text_[end] == '{' && IsLetter(text_[end + 1])) {
      Token word = token;
      ReadWord(word, end + 1);
      if (word.end < size && text_[word.end] == '}' && end + 1 - at < 256) {
        token = word;
        token.end = word.end + 1;
      }
    }
    return;
  }
  if (token.kind == Kind::Not && end < size && text_[end] == '{') {
    // "\neg{b}" is "\neg b": the braces group one operand.
    size_t close = end + 1;
    while (close < size && text_[close] != '}' && text_[close] != '{' && text_[close] != ',' &&
           LineBreakAt(text_, close) == 0) {
      ++close;
    }
    if (close < size && text_[close] == '}') {
      dropClose_ = close;
      token.end = static_cast<uint32_t>(end + 1);
    }
  }
}

bool IsVee(const Token& token, std::string_view text) {
  return token.kind == Kind::Word && (token.flags & Token::kIndexed) == 0 &&
         token.NameEnd() == token.NameBegin() + 1 &&
         (text[token.NameBegin()] == 'v' || text[token.NameBegin()] == 'V');
}

void FormulaTokens::Fill(size_t count) {
  if (next_ == queue_.size()) {  // all taken: the room is taken anew
    queue_.clear();
    next_ = 0;
  }
  // A few tokens more than asked for, so that the grammar does not come
  // back for each.
  constexpr size_t kAtOnce = 32;
  const size_t wanted = next_ + std::max(count, kAtOnce);
  while (queue_.size() < wanted) {
    Token& token = queue_.emplace_back();
    tokens_.Read(token);
    if (pieces_ != nullptr) pieces_->push_back(token);
    if (token.kind == Kind::End && queue_.size() >= next_ + count) break;
  }
}

Token FormulaTokens::GoOn() {
  for (;;) {
    Token& token = queue_[next_];
    if (token.kind != Kind::LineEnd) return Peek();
    if (!(lines_.goesOn || lines_.parens > 0) || tokens_.BlankFrom(token.end)) return token;
    // A blank: the formula goes on.
    if (++next_ == queue_.size()) Fill(1);
  }
}

Tokenizer FormulaTokens::After() const {
  Tokenizer after = tokens_;
  after.KeepSkipped(nullptr);
  return after;
}

}  // namespace quarnelle
