#include "limits.hpp"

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

class LimitCheck : public FormulaVisitor {
 public:
  bool BeginClause(std::string_view text) override {
    clause_ = text;
    distinct_.Reset();
    if (++clauses_ > Klauseln::kMaxCount) {
      breach_ = "Sie hat mehr als 32767 Klauseln; die " + STD::NumText(clauses_) + ". Klausel „" +
                Shown(text) + "“ ist eine zu viel.";
      return false;
    }
    return true;
  }

  bool Item(std::string_view text, double value) override {
    if (!FitsLiteral(value)) {
      breach_ = "Das Literal „" + Shown(STD::TrimBoth(text)) +
                "“ liegt außerhalb des Bereichs von -32768 bis 32767.";
      return false;
    }
    distinct_.Mark(static_cast<Literal>(value));
    if (distinct_.Size() > static_cast<size_t>(Klausel::kMaxCount)) {
      breach_ = "Die Klausel „" + Shown(clause_) + "“ hat mehr als 32767 verschiedene Literale.";
      return false;
    }
    return true;
  }

  const std::optional<std::string>& Breach() const { return breach_; }

 private:
  std::string_view clause_;
  double clauses_ = 0;
  DistinctLiterals distinct_;
  std::optional<std::string> breach_;
};

}  // namespace

std::optional<std::string> LimitBreach(std::string_view line) {
  LimitCheck check;
  ReadFormulaLine(line, check);
  return check.Breach();
}

}  // namespace quarnelle
