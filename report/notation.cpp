#include "notation.hpp"

#include <charconv>
#include <cstdlib>
#include <string_view>

namespace quarnelle {
namespace {

// The two notations differ only in these texts; the literal counter and its
// limits are shared. The counter counts the literals written since the last
// wrap (in the formula also each empty clause) across clause boundaries: a
// wrap follows the separator after a literal that brings it above 14 inside
// a clause, or the separator between two clauses once it is above 11. A
// clause's last literal is never tested, so the text never ends in a wrap.
struct Notation {
  std::string_view start;
  std::string_view open;        // before a clause of more than one literal
  std::string_view openSingle;  // before a clause of one literal or none
  std::string_view close;
  std::string_view closeSingle;
  std::string_view literalSeparator;  // closes each literal but a clause's last
  std::string_view clauseSeparator;
  std::string_view wrap;
  std::string_view emptyClause;
  bool emptyClauseCounts;
  std::string_view end;
};

constexpr Notation kFormula{"$",          "(",           "",   ")",    "", "}\\vee ", "\\wedge ",
                            " $\\par $ ", "\\mathbf{0}", true, "$\r\n"};
constexpr Notation kClauseSet{
    "$\\{", "\\{", "\\{", "\\}", "\\}", "},\\:", ",\\:", "$\\par $", "", false, "\\}$\r\n"};

constexpr int kWrapInside = 14;
constexpr int kWrapBetween = 11;

void AppendLiteral(Literal literal, std::string& out) {
  if (literal < 0) out += "\\neg ";
  out += "X_{";
  char digits[8];
  const int magnitude = std::abs(static_cast<int>(literal));
  out.append(digits, std::to_chars(digits, digits + sizeof digits, magnitude).ptr);
}

void AppendNotation(const Notation& notation, const Klauseln& klauseln, std::string& out) {
  out += notation.start;
  int counter = 0;
  const Klausel* const last = klauseln.end() - 1;
  for (const Klausel* clause = klauseln.begin(); clause != klauseln.end(); ++clause) {
    const int16_t count = clause->Count();
    if (count == 0) {
      out += notation.openSingle;
      out += notation.emptyClause;
      out += notation.closeSingle;
      if (notation.emptyClauseCounts) ++counter;
    } else {
      out += count > 1 ? notation.open : notation.openSingle;
      for (int16_t k = 0; k + 1 < count; ++k) {
        AppendLiteral(clause->Var(k), out);
        out += notation.literalSeparator;
        if (++counter > kWrapInside) {
          out += notation.wrap;
          counter = 0;
        }
      }
      AppendLiteral(clause->Var(static_cast<int16_t>(count - 1)), out);
      out += "}";
      ++counter;
      out += count > 1 ? notation.close : notation.closeSingle;
    }
    if (clause != last) {
      out += notation.clauseSeparator;
      if (counter > kWrapBetween) {
        out += notation.wrap;
        counter = 0;
      }
    }
  }
  out += notation.end;
}

}  // namespace

void AppendFormulaText(const Klauseln& klauseln, std::string& out) {
  AppendNotation(kFormula, klauseln, out);
}

void AppendClauseSetText(const Klauseln& klauseln, std::string& out) {
  AppendNotation(kClauseSet, klauseln, out);
}

std::string FormulaText(const Klauseln& klauseln) {
  std::string text;
  AppendFormulaText(klauseln, text);
  return text;
}

std::string ClauseSetText(const Klauseln& klauseln) {
  std::string text;
  AppendClauseSetText(klauseln, text);
  return text;
}

}  // namespace quarnelle
