// Reading one formula line into clauses. The line is read in lower case with
// every "x" dropped (PreparedLine); it is cut into clause texts at each "}",
// the braces are dropped, then the blanks around the text, and each
// comma-separated item yields one literal, its leading number rounded (an
// item without a number gives 0, an empty last item none). Commas straight
// after a "}" are skipped. A rest without "}" is dropped when it holds only
// blanks and commas and is read as one last clause otherwise.
//
// Formula loading builds the clause set by these rules and the run checks the
// 16-bit limits by the same ones before it writes anything, so both read a
// line the same way. The line is prepared clause by clause as it is read, and
// a clause of the usual form is read without being prepared at all (see
// ReadPlainClause): a prepared copy of a long line would be a second pass
// over it and fresh memory as large as the line.
#pragma once

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "klausel.hpp"
#include "number.hpp"

namespace quarnelle {

// The line as the rules read it: lower case, every "x" dropped.
std::string PreparedLine(std::string_view line);

// PreparedLine on text in place. Line breaks stay, so the lines of the
// prepared text are the prepared lines of text.
void PrepareInPlace(std::string& text);

// Reads a line. What ReadFormulaLine hands to its visitor, in order:
//   bool BeginClause(std::string_view text, size_t items)
//     a new clause; text is its part of the line, braces included, either
//     prepared or not (a visitor that shows it prepares it), and items the
//     number of items it holds;
//   bool Item(std::string_view text, double value)
//     one item of the current clause, prepared or not, and its rounded value,
//     which may lie outside 16 bits or be infinite.
// Reading stops early when a call returns false.
template <typename Visitor>
void ReadFormulaLine(std::string_view line, Visitor& visitor);

// Whether a value is a Literal.
inline bool FitsLiteral(double value) {
  return value >= -32768 && value <= 32767;
}

// The distinct literals of the clause being read, so that a value seen
// before is skipped without searching the whole clause: a short clause is
// searched directly, and from kDirect literals on a table of all 65536 values
// takes over, made on the first long clause.
class DistinctLiterals {
 public:
  // True when literal was not yet marked since the last Reset.
  bool Mark(Literal literal);
  void Reset();
  size_t Size() const { return marked_.size(); }

 private:
  static constexpr size_t kDirect = 16;
  static size_t Bit(Literal literal) { return static_cast<size_t>(literal + 32768); }

  std::vector<Literal> marked_;
  std::unique_ptr<std::bitset<65536>> seen_;
  bool tableInUse_ = false;
};

namespace detail {

// One clause text of a prepared line, from at up to and including its "}"
// (or the rest of the line), and what a single look through it found.
struct ClauseText {
  std::string_view text;
  bool plain;     // "{...}" with at most blanks before the "{" and no other braces
  size_t open;    // where the "{" stands in text, or text.size() when there is none
  size_t commas;  // the commas in text
};
ClauseText NextClause(std::string_view line, size_t at);

// The items of a clause text: the text without its braces and without the
// blanks around it. For a plain clause text they are a piece of the text
// itself; scratch holds them otherwise.
std::string_view ClauseItems(const ClauseText& clause, std::string& scratch);

// The end of the item that starts at item: the next comma, or end.
inline const char* ItemEnd(const char* item, const char* end) {
  while (item != end && *item != ',') ++item;
  return item;
}

// A clause in the form nearly every typed clause has: blanks, "{", items of
// blanks, an optional sign, at most kPlainDigits digits and blanks, each but
// the last followed by a comma, and "}" (a comma before it adds no item);
// an x or X, which preparing drops, may stand wherever a blank may and
// between the sign and the digits. For such a clause the rules above come
// down to one look from left to right over the line as it is.
constexpr size_t kPlainItems = 16;
constexpr size_t kPlainDigits = 9;
struct PlainItem {
  const char* begin;
  const char* end;
  long value;
};
struct PlainClause {
  size_t length;  // of the clause text, its "}" included
  size_t count;
  PlainItem items[kPlainItems];
};

// What preparing the line turns into blanks or drops: a blank, x and X.
struct BlankTable {
  bool blank[256];
};
constexpr BlankTable MakeBlankTable() {
  BlankTable table{};
  table.blank[static_cast<unsigned char>(' ')] = true;
  table.blank[static_cast<unsigned char>('x')] = true;
  table.blank[static_cast<unsigned char>('X')] = true;
  return table;
}
inline constexpr BlankTable kBlanks = MakeBlankTable();

inline const char* SkipBlanks(const char* at, const char* end) {
  while (at != end && kBlanks.blank[static_cast<unsigned char>(*at)]) ++at;
  return at;
}

inline const char* SkipXs(const char* at, const char* end) {
  while (at != end && (*at == 'x' || *at == 'X')) ++at;
  return at;
}

inline bool IsX(char c) {
  return c == 'x' || c == 'X';
}

// Reads the clause text that starts at at in that form; false when it has
// another form or more than kPlainItems items, and must be read in full.
inline bool ReadPlainClause(std::string_view line, size_t at, PlainClause& clause) {
  const char* const start = line.data() + at;
  const char* const end = line.data() + line.size();
  const char* next = SkipBlanks(start, end);
  if (next == end || *next != '{') return false;
  next = SkipBlanks(next + 1, end);
  clause.count = 0;
  const char* item = next;  // the first item begins behind the blanks, which are trimmed
  if (next != end && *next == '}') {
    clause.length = static_cast<size_t>(next + 1 - start);
    return true;
  }
  // next stands behind the blanks that open the item at item.
  for (;;) {
    if (clause.count == kPlainItems) return false;
    const bool negative = next != end && *next == '-';
    if (next != end && (*next == '-' || *next == '+')) next = SkipXs(next + 1, end);
    const char* const digits = next;
    long value = 0;
    while (next != end && static_cast<unsigned char>(*next - '0') <= 9) {
      if (static_cast<size_t>(next - digits) == kPlainDigits) return false;
      value = value * 10 + (*next++ - '0');
    }
    if (next == digits) return false;
    const char* const number = next;
    next = SkipBlanks(next, end);
    if (next == end) return false;
    if (*next == '}') {  // the last item ends with its number: the blanks are trimmed
      clause.items[clause.count++] = {item, number, negative ? -value : value};
      clause.length = static_cast<size_t>(next + 1 - start);
      return true;
    }
    if (*next != ',') return false;
    clause.items[clause.count++] = {item, next, negative ? -value : value};
    item = next + 1;
    next = SkipBlanks(item, end);
    if (next != end && *next == '}') {
      clause.length = static_cast<size_t>(next + 1 - start);
      return true;
    }
  }
}

// Reads the clause text that starts at at of a prepared text by the rules in
// full; returns where the next clause text starts, or npos when reading ends.
template <typename Visitor>
size_t ReadClause(std::string_view text, size_t at, Visitor& visitor, std::string& scratch) {
  const ClauseText clause = NextClause(text, at);
  if (clause.text.back() != '}' && clause.text.find_first_not_of(" ,") == std::string_view::npos) {
    return std::string_view::npos;  // a rest of blanks and commas
  }
  at += clause.text.size();
  const std::string_view items = ClauseItems(clause, scratch);
  // Trimming takes blanks only, so the items hold every comma of a plain
  // clause text; an empty last item yields no literal.
  size_t count = 0;
  if (!items.empty()) {
    const size_t commas = clause.plain
                              ? clause.commas
                              : static_cast<size_t>(std::count(items.begin(), items.end(), ','));
    count = commas + 1 - (items.back() == ',' ? 1 : 0);
  }
  if (!visitor.BeginClause(clause.text, count)) return std::string_view::npos;
  const char* item = items.data();
  const char* const end = item + items.size();
  while (item != end) {
    const char* const itemEnd = ItemEnd(item, end);
    const std::string_view piece(item, static_cast<size_t>(itemEnd - item));
    if (!visitor.Item(piece, RoundedLeadingNumber(piece))) return std::string_view::npos;
    item = itemEnd == end ? end : itemEnd + 1;
  }
  while (at < text.size() && text[at] == ',') ++at;
  return at;
}

// ReadFormulaLine as it is, and, for comparison, by the rules to the letter:
// the whole line prepared first, every clause read in full.
template <bool quick, typename Visitor>
void ReadLine(std::string_view line, Visitor& visitor) {
  std::string scratch;
  if constexpr (!quick) {
    const std::string prepared = PreparedLine(line);
    for (size_t at = 0; at < prepared.size();) at = ReadClause(prepared, at, visitor, scratch);
    return;
  }
  // Preparing keeps every "}" and drops only x, so the line is cut into the
  // same clause texts before it is prepared, and the commas and x straight
  // after a "}" are what the commas there become.
  std::string clauseText;
  size_t at = 0;
  while (at < line.size()) {
    PlainClause plain;
    if (ReadPlainClause(line, at, plain)) {
      if (!visitor.BeginClause(line.substr(at, plain.length), plain.count)) return;
      for (size_t i = 0; i < plain.count; ++i) {
        const PlainItem& item = plain.items[i];
        const std::string_view piece(item.begin, static_cast<size_t>(item.end - item.begin));
        if (!visitor.Item(piece, static_cast<double>(item.value))) return;
      }
      at += plain.length;
    } else {
      const size_t close = line.find('}', at);
      const size_t stop = close == std::string_view::npos ? line.size() : close + 1;
      clauseText.assign(line.substr(at, stop - at));
      PrepareInPlace(clauseText);
      if (clauseText.empty()) return;  // a rest of x only
      if (ReadClause(clauseText, 0, visitor, scratch) == std::string_view::npos) return;
      at = stop;
    }
    while (at < line.size() && (line[at] == ',' || IsX(line[at]))) ++at;
  }
}

}  // namespace detail

template <typename Visitor>
void ReadFormulaLine(std::string_view line, Visitor& visitor) {
  detail::ReadLine<true>(line, visitor);
}

}  // namespace quarnelle
