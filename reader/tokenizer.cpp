#include "reader/tokenizer.hpp"

#include <algorithm>
#include <array>

#include "clause/limits.hpp"
#include "support/utf8.hpp"

namespace quarnelle {
namespace {

using Kind = TokenKind;

bool IsLetter(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsAsciiDigit(char c) {
  return c >= '0' && c <= '9';
}

// What a byte begins, by a table: the rows of spellings.hpp sorted by their
// first byte, longest first, so that the first one that matches is the
// longest.
enum class Class : uint8_t {
  Letter,
  Digit,
  White,    // a one-byte blank that counts everywhere: space, tab
  OneByte,  // the one row that begins with it is the byte alone: "{", ","
  Rows,     // rows begin with it: "-", "\", the first byte of "∧"
  Ascii,    // no row begins with it
  Beyond,   // beyond ASCII, and no row begins with it
};

struct RowIndex {
  std::array<Class, 256> classes{};
  std::array<std::vector<const Spelling*>, 256> byFirst;  // rows not of a command name
  std::vector<const Spelling*> commands;                  // "\" and letters
  std::vector<const Spelling*> words;                     // Where::Word
};

bool IsCommandRow(const Spelling& row) {
  return row.text.size() >= 2 && row.text[0] == '\\' && IsLetter(row.text[1]);
}

bool IsWordRow(const Spelling& row) {
  return IsLetter(row.text[0]);
}

const RowIndex& Index() {
  static const RowIndex index = [] {
    RowIndex built;
    for (const Spelling& row : Spellings()) {
      if (IsCommandRow(row)) {
        built.commands.push_back(&row);
      } else if (IsWordRow(row)) {
        if (row.where == Where::Word) built.words.push_back(&row);
      } else {
        built.byFirst[static_cast<unsigned char>(row.text[0])].push_back(&row);
      }
    }
    for (int byte = 0; byte < 256; ++byte) {
      auto& rows = built.byFirst[static_cast<size_t>(byte)];
      std::stable_sort(rows.begin(), rows.end(), [](const Spelling* a, const Spelling* b) {
        return a->text.size() > b->text.size();
      });
      const char c = static_cast<char>(byte);
      Class& cls = built.classes[static_cast<size_t>(byte)];
      if (IsLetter(c)) {
        cls = Class::Letter;
      } else if (IsAsciiDigit(c)) {
        cls = Class::Digit;
      } else if (rows.size() == 1 && rows[0]->text.size() == 1 &&
                 rows[0]->where == Where::Everywhere && rows[0]->token != Kind::LineEnd) {
        cls = rows[0]->token == Kind::Blank && IsWhite(*rows[0]) ? Class::White
              : rows[0]->token == Kind::Blank                    ? Class::Rows
                                                                 : Class::OneByte;
      } else if (!rows.empty() || c == '\\') {
        cls = Class::Rows;
      } else {
        cls = byte < 0x80 ? Class::Ascii : Class::Beyond;
      }
    }
    return built;
  }();
  return index;
}

bool IsSubscriptDigit(char32_t code) {
  return code >= 0x2080 && code <= 0x2089;
}

// Whether word, as typed, is text in any case of ASCII letters.
bool SameInAnyCase(std::string_view word, std::string_view text) {
  return word.size() == text.size() &&
         std::equal(word.begin(), word.end(), text.begin(),
                    [](char c, char k) { return (c | 0x20) == (k | 0x20); });
}

}  // namespace

bool IsWhite(const Spelling& row) {
  // The Unicode blanks and the ASCII ones, and LaTeX's explicit space.
  const unsigned char first = static_cast<unsigned char>(row.text[0]);
  return row.token == Kind::Blank && (first == ' ' || first == '\t' || first == '\f' ||
                                      first == '\v' || first >= 0x80 || row.text == "\\ ");
}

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
  for (const Spelling* row : Index().byFirst[byte]) {
    if (row->text.size() == decoded.length && text.substr(at, decoded.length) == row->text) {
      if (row->token == Kind::Blank) return {C::Blank, 0, length, decoded.code};
      if (row->token == Kind::LineEnd) return {C::LineEnd, 0, length, decoded.code};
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
  while (at < text_.size()) {
    const char c = text_[at];
    int digit;
    size_t length = 1;
    if (IsAsciiDigit(c)) {
      digit = c - '0';
    } else if (static_cast<unsigned char>(c) >= 0x80) {
      const Character character = CharacterAt(text_, at);
      if (character.kind != Character::Kind::Digit) break;
      digit = character.digit;
      length = character.length;
    } else {
      break;
    }
    number = std::min(number * 10 + digit, kLargestIndex + 1);
    at += length;
  }
  return at;
}

const Spelling* Tokenizer::RowAt(size_t at, bool blank, size_t& length) {
  const size_t size = text_.size();
  const auto first = static_cast<unsigned char>(text_[at]);
  if (first == '\\' && at + 1 < size && IsLetter(text_[at + 1])) {
    // A command: its letters, and a row of them with a "." behind
    // ("\left.") before the row of the letters alone.
    size_t end = at + 1;
    while (end < size && IsLetter(text_[end])) ++end;
    const std::string_view name = text_.substr(at, end - at);
    const Spelling* found = nullptr;
    for (const Spelling* row : Index().commands) {
      if (row->text == name) {
        found = row;
      } else if (end < size && text_[end] == '.' && row->text.size() == name.size() + 1 &&
                 row->text.substr(0, name.size()) == name && row->text.back() == '.') {
        if ((row->token == Kind::Blank) == blank) {
          length = name.size() + 1;
          return row;
        }
      }
    }
    if (found == nullptr || (found->token == Kind::Blank) != blank) return nullptr;
    length = name.size();
    return found;
  }
  for (const Spelling* row : Index().byFirst[first]) {
    if ((row->token == Kind::Blank) != blank) continue;
    if (text_.compare(at, row->text.size(), row->text) != 0) continue;
    switch (row->where) {
      case Where::PlainLines:
        if (InLatexLine()) continue;
        break;
      case Where::LatexLines:
        if (!InLatexLine()) continue;
        break;
      case Where::LineEnd: {
        size_t behind = at + row->text.size();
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
    length = row->text.size();
    return row;
  }
  return nullptr;
}

size_t Tokenizer::SkipBlanks(size_t at) {
  const RowIndex& index = Index();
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
        skipped_->push_back(Token{Kind::Blank, false, false, -1, 0, at, at + 1, 0, 0, nullptr});
      }
      ++at;
      continue;
    }
    const Class cls = index.classes[static_cast<unsigned char>(c)];
    if (cls == Class::White) {
      ++at;
      continue;
    }
    if (cls != Class::Rows) break;
    size_t length = 0;
    const Spelling* row = RowAt(at, true, length);
    if (row == nullptr) break;
    if (skipped_ != nullptr && !IsWhite(*row)) {
      skipped_->push_back(Token{Kind::Blank, false, false, -1, 0, at, at + length, 0, 0, row});
    }
    at += length;
  }
  return at;
}

bool Tokenizer::BlankFrom(size_t at) {
  Tokenizer probe(text_, at, at);
  const size_t behind = probe.SkipBlanks(at);
  return behind >= text_.size() || LineBreakAt(text_, behind) != 0;
}

void Tokenizer::Read(Token& token) {
  const size_t at = SkipBlanks(at_);
  const bool joined = at == at_ && at != lineStart_;
  if (at >= text_.size()) {
    token = Token{Kind::End, false, false, -1, 0, text_.size(), text_.size(), 0, 0, nullptr};
    at_ = at;
    return;
  }
  const char c = text_[at];
  token = Token{Kind::Other, joined, false, -1, static_cast<unsigned char>(c),
                at,          at + 1, 0,     0,  nullptr};
  const RowIndex& index = Index();
  switch (index.classes[static_cast<unsigned char>(c)]) {
    case Class::Letter:
      ReadWord(token, at);
      break;
    case Class::Digit:
      ReadNumber(token, at);
      break;
    case Class::OneByte:
      token.spelling = index.byFirst[static_cast<unsigned char>(c)][0];
      token.kind = token.spelling->token;
      break;
    case Class::White:
    case Class::Ascii:
      break;
    case Class::Rows:
    case Class::Beyond: {
      size_t length = 0;
      if (const Spelling* row = RowAt(at, false, length)) {
        token.spelling = row;
        token.kind = row->token;
        token.end = at + length;
        if (token.kind == Kind::LineEnd) {
          at_ = token.end;
          lineStart_ = at_;
          latexLine_ = -1;
          return;
        }
        if (row->text.back() == '\\' && token.end < text_.size() && IsLetter(text_[token.end])) {
          // "/\" before a command: the "/" alone stands for it.
          token.end -= 1;
        } else if (row->text[0] == '\\') {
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
        token.value = static_cast<int32_t>(character.code);
        token.end = at + character.length;
      }
      break;
    }
  }
  at_ = token.end;
}

void Tokenizer::ReadNumber(Token& token, size_t at) {
  token.kind = Kind::Number;
  token.end = DigitsFrom(at, token.value);
}

void Tokenizer::ReadWord(Token& token, size_t at) {
  token.kind = Kind::Word;
  token.nameBegin = at;
  const size_t size = text_.size();
  size_t j = at + 1;
  // One letter with an index: right behind it, behind "_" or "\_", or in
  // "_{...}".
  size_t digits = SIZE_MAX;
  if (DigitAt(j)) {
    digits = j;
  } else if (j < size &&
             (text_[j] == '_' || (text_[j] == '\\' && j + 1 < size && text_[j + 1] == '_'))) {
    const size_t k = text_[j] == '_' ? j + 1 : j + 2;
    if (DigitAt(k)) {
      digits = k;
    } else if (k < size && text_[k] == '{' && DigitAt(k + 1)) {
      int32_t number = 0;
      const size_t close = DigitsFrom(k + 1, number);
      if (close < size && text_[close] == '}') {
        token.nameEnd = at + 1;
        token.index = static_cast<int16_t>(std::min<int32_t>(number, kLargestIndex));
        token.value = number;
        token.end = close + 1;
        return;
      }
    }
  }
  if (digits != SIZE_MAX) {
    int32_t number = 0;
    token.end = DigitsFrom(digits, number);
    token.nameEnd = at + 1;
    token.index = static_cast<int16_t>(std::min<int32_t>(number, kLargestIndex));
    token.value = number;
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
  token.nameEnd = token.end = j;
  // A word that a row spells: "and", "Nicht".
  const std::string_view letters = text_.substr(at, j - at);
  if (letters.size() < 2 || letters.size() > 6) return;
  for (const Spelling* row : Index().words) {
    if (SameInAnyCase(letters, row->text)) {
      token.kind = row->token;
      token.spelledAsWord = true;
      token.spelling = row;
      return;
    }
  }
}

void Tokenizer::ReadCommand(Token& token, size_t at) {
  const size_t size = text_.size();
  if (token.spelling == nullptr) {
    // A backslash that no row reads: at the end, before no letter ("\\"
    // that is not final, "\_" outside a word, "\%"), or before letters.
    token.kind = Kind::Command;
    if (at + 1 >= size) return;
    if (!IsLetter(text_[at + 1])) {
      token.end = static_cast<unsigned char>(text_[at + 1]) >= 0x80 ? at + 1 : at + 2;
      return;
    }
    size_t end = at + 1;
    while (end < size && IsLetter(text_[end])) ++end;
    token.end = end;
    return;
  }
  const size_t end = token.end;
  if (token.spelling->where == Where::AroundAWord) {
    // "\text{word}": the word, with the braces around it; otherwise the
    // command alone, which no row reads.
    token.kind = Kind::Command;
    token.spelling = nullptr;
    if (end + 1 < size && text_[end] == '{' && IsLetter(text_[end + 1])) {
      Token word = token;
      ReadWord(word, end + 1);
      if (word.end < size && text_[word.end] == '}') {
        token = word;
        token.begin = at;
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
      token.end = end + 1;
    }
  }
}

void FormulaLines::Took(const Token& token) {
  switch (token.kind) {
    case Kind::LParen:
      ++parens;
      break;
    case Kind::RParen:
      if (parens > 0) --parens;
      break;
    case Kind::Open:
      ++braces;
      break;
    case Kind::Close:
      if (braces > 0) --braces;
      break;
    default:
      break;
  }
  goesOn = token.kind == Kind::Comma || token.kind == Kind::And || token.kind == Kind::Or ||
           token.kind == Kind::Not;
  afterOperand =
      (token.kind == Kind::Word || token.kind == Kind::Number || token.kind == Kind::RParen ||
       token.kind == Kind::Close || token.kind == Kind::True || token.kind == Kind::False ||
       token.kind == Kind::EmptySet);
  last = token.kind;
  lastBegin = token.begin;
  lastEnd = token.end;
}

bool IsVee(const Token& token, std::string_view text) {
  return token.kind == Kind::Word && token.index < 0 && token.nameEnd == token.nameBegin + 1 &&
         (text[token.nameBegin] == 'v' || text[token.nameBegin] == 'V');
}

const Token& FormulaTokens::PeekRaw(size_t k) {
  while (count_ <= k) {
    Token& slot = Slot(count_);
    tokens_.Read(slot);
    if (pieces_ != nullptr) pieces_->push_back(slot);
    ++count_;
  }
  return Slot(k);
}

const Token& FormulaTokens::Peek() {
  for (;;) {
    Token& next = const_cast<Token&>(PeekRaw(0));
    if (next.kind == Kind::LineEnd && (lines_.goesOn || lines_.parens > 0) &&
        !tokens_.BlankFrom(next.end)) {
      head_ = (head_ + 1) % kAhead;  // a blank: the formula goes on
      --count_;
      continue;
    }
    if (lines_.VeeIsOr() && IsVee(next, tokens_.Text())) next.kind = Kind::Or;
    return next;
  }
}

Token FormulaTokens::Take() {
  const Token token = Peek();
  head_ = (head_ + 1) % kAhead;
  --count_;
  lines_.Took(token);
  return token;
}

Tokenizer FormulaTokens::After() const {
  Tokenizer after = tokens_;
  after.KeepSkipped(nullptr);
  return after;
}

}  // namespace quarnelle
