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

namespace detail {
namespace {

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

std::string Prepared(std::string_view line) {
  std::string prepared(line.size(), '\0');
  char* out = prepared.data();
  for (char c : line) {
    if (static_cast<unsigned char>(c - 'A') <= 'Z' - 'A') c = static_cast<char>(c + ('a' - 'A'));
    *out = c;
    out += c != 'x';  // written always, kept unless it is an x
  }
  prepared.resize(static_cast<size_t>(out - prepared.data()));
  return prepared;
}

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
