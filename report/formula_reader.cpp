#include "formula_reader.hpp"

#include <algorithm>

namespace quarnelle {

bool DistinctLiterals::Mark(Literal literal) {
  if (!tableInUse_) {
    if (std::find(marked_.begin(), marked_.end(), literal) != marked_.end()) return false;
    marked_.push_back(literal);
    if (marked_.size() == kDirect) {
      if (!seen_) seen_ = std::make_unique<std::bitset<65536>>();
      for (const Literal known : marked_) seen_->set(Bit(known));
      tableInUse_ = true;
    }
    return true;
  }
  if (seen_->test(Bit(literal))) return false;
  seen_->set(Bit(literal));
  marked_.push_back(literal);
  return true;
}

void DistinctLiterals::Reset() {
  if (tableInUse_) {
    for (const Literal literal : marked_) seen_->reset(Bit(literal));
    tableInUse_ = false;
  }
  marked_.clear();
}

namespace {

bool IsUpper(char c) {
  return static_cast<unsigned char>(c - 'A') <= 'Z' - 'A';
}

// Writes the prepared form of [from, end) to out, which may be from itself;
// returns the end of what it wrote.
char* Prepare(const char* from, const char* end, char* out) {
  for (; from != end; ++from) {
    char c = *from;
    if (IsUpper(c)) c = static_cast<char>(c + ('a' - 'A'));
    *out = c;
    out += c != 'x';  // written always, kept unless it is an x
  }
  return out;
}

}  // namespace

std::string PreparedLine(std::string_view line) {
  std::string prepared(line);
  PrepareInPlace(prepared);
  return prepared;
}

void PrepareInPlace(std::string& text) {
  char* const begin = text.data();
  text.resize(static_cast<size_t>(Prepare(begin, begin + text.size(), begin) - begin));
}

namespace detail {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

ClauseText NextClause(std::string_view line, size_t at) {
  // One look through the clause: where its "{" stands, whether only blanks
  // precede it, whether other braces follow, and how many commas it holds.
  ClauseText clause{{}, true, std::string_view::npos, 0};
  size_t i = at;
  bool blanksOnly = true;
  for (; i < line.size(); ++i) {
    const char c = line[i];
    if (c == '}') break;
    if (c == ',') {
      ++clause.commas;
    } else if (c == '{') {
      if (clause.open != std::string_view::npos || !blanksOnly) clause.plain = false;
      if (clause.open == std::string_view::npos) clause.open = i - at;
    } else if (c != ' ' && clause.open == std::string_view::npos) {
      blanksOnly = false;
    }
  }
  const size_t end = i < line.size() ? i + 1 : i;  // the "}" belongs to the clause
  clause.text = line.substr(at, end - at);
  if (clause.open == std::string_view::npos) {
    clause.open = clause.text.size();
    clause.plain = true;  // no "{" at all: the items are the text without its "}"
  }
  return clause;
}

std::string_view ClauseItems(const ClauseText& clause, std::string& scratch) {
  if (clause.plain) {
    std::string_view inner = clause.text;
    if (!inner.empty() && inner.back() == '}') inner.remove_suffix(1);
    if (clause.open < inner.size()) inner.remove_prefix(clause.open + 1);
    return TrimBlanks(inner);
  }
  scratch.clear();
  for (const char c : clause.text) {
    if (c != '{' && c != '}') scratch.push_back(c);
  }
  return TrimBlanks(scratch);
}

}  // namespace detail
}  // namespace quarnelle
