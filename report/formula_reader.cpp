#include "formula_reader.hpp"

#include "number.hpp"

namespace quarnelle {
namespace {

// The line as the rules read it: lower case, every "x" dropped.
std::string Prepared(std::string_view line) {
  std::string prepared;
  prepared.reserve(line.size());
  for (char c : line) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != 'x') prepared.push_back(c);
  }
  return prepared;
}

std::string_view TrimBlanks(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

void ReadFormulaLine(std::string_view line, FormulaVisitor& visitor) {
  const std::string prepared = Prepared(line);
  const std::string_view text = prepared;
  std::string items;
  size_t at = 0;
  while (at < text.size()) {
    std::string_view clause;
    const size_t brace = text.find('}', at);
    if (brace == std::string_view::npos) {
      clause = text.substr(at);
      if (clause.find_first_not_of(" ,") == std::string_view::npos) return;
      at = text.size();
    } else {
      clause = text.substr(at, brace + 1 - at);
      at = brace + 1;
    }
    if (!visitor.BeginClause(clause)) return;
    items.clear();
    for (const char c : clause) {
      if (c != '{' && c != '}') items.push_back(c);
    }
    std::string_view rest = TrimBlanks(items);
    while (!rest.empty()) {
      const size_t comma = rest.find(',');
      const std::string_view item = rest.substr(0, comma);
      if (!visitor.Item(item, RoundedLeadingNumber(item))) return;
      rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    }
    while (at < text.size() && text[at] == ',') ++at;
  }
}

}  // namespace quarnelle
