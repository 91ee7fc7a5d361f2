#include "limits.hpp"

#include <algorithm>
#include <cmath>

#include "formula_reader.hpp"
#include "klauseln.hpp"
#include "std_text.hpp"

namespace quarnelle {
namespace {

constexpr size_t kShownLength = 40;

// A piece of the line as a message shows it: at most kShownLength bytes, cut
// before a UTF-8 continuation byte so the message stays valid text.
std::string Shown(std::string_view text) {
  if (text.size() <= kShownLength) return std::string(text);
  size_t cut = kShownLength;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  return std::string(text.substr(0, cut)) + "…";
}

}  // namespace

bool SurelyWithinLimits(std::string_view line) {
  // A number is read from the start of a run of digits, points, x and "{"
  // (reading drops every x and the braces inside a clause, which joins the
  // pieces around them). Its whole part is the run's digits before the first
  // point, and with at most 32767 there (32766 when a fraction may round it
  // up) it fits whatever sign stands before it.
  size_t braces = 0;
  size_t commas = 0;  // since the last "}": a clause's items are at most one more
  size_t mostCommas = 0;
  long whole = 0;
  int digits = 0;
  bool point = false;
  const auto runFits = [&] {
    return digits < 5 || (digits == 5 && whole <= (point ? 32766 : 32767));
  };
  for (const char c : line) {
    if (c >= '0' && c <= '9') {
      if (!point && (digits > 0 || c != '0')) {
        if (++digits > 5) return false;
        whole = whole * 10 + (c - '0');
      }
    } else if (c == '.') {
      point = true;
    } else if (c == 'x' || c == 'X' || c == '{') {
      // part of the run
    } else {
      if (!runFits()) return false;
      whole = 0;
      digits = 0;
      point = false;
      if (c == 'e' || c == 'E') return false;
      if (c == '}') {
        ++braces;
        mostCommas = std::max(mostCommas, commas);
        commas = 0;
      }
      commas += c == ',';
    }
  }
  const size_t limit = static_cast<size_t>(Klausel::kMaxCount);
  return runFits() && braces < limit && std::max(mostCommas, commas) < limit;
}

void LimitCheck::TooManyClauses(std::string_view text) {
  breach_ = "Sie hat mehr als 32767 Klauseln; die " + STD::NumText(static_cast<double>(clauses_)) +
            ". Klausel „" + Shown(PreparedLine(text)) + "“ ist eine zu viel.";
}

void LimitCheck::OutOfRange(std::string_view text) {
  breach_ = "Das Literal „" + Shown(STD::TrimBoth(PreparedLine(text))) +
            "“ liegt außerhalb des Bereichs von -32768 bis 32767.";
}

bool LimitCheck::CountDistinct(Literal literal) {
  distinct_.Mark(literal);
  if (distinct_.Size() <= static_cast<size_t>(Klausel::kMaxCount)) return true;
  breach_ = "Die Klausel „" + Shown(PreparedLine(clause_)) +
            "“ hat mehr als 32767 verschiedene Literale.";
  return false;
}

std::optional<std::string> LimitBreach(std::string_view line) {
  if (SurelyWithinLimits(line)) return std::nullopt;
  return ReadLimitBreach(line);
}

std::optional<std::string> ReadLimitBreach(std::string_view line) {
  LimitCheck check;
  ReadFormulaLine(line, check);
  return check.Breach();
}

}  // namespace quarnelle
