#include "load_formula.hpp"

#include <algorithm>
#include <stdexcept>

#include "formula_reader.hpp"
#include "limits.hpp"
#include "notation.hpp"
#include "report_file.hpp"
#include "report_file_number.hpp"

namespace quarnelle {
namespace {

constexpr std::string_view kIntroHead = "Die Quarnelle\r\n";
constexpr std::string_view kIntroTest =
    "wird mit Hilfe des Streichungsalgorithmus' auf Erf\"ullbarkeit getestet.\r\n";
constexpr std::string_view kIntroSet = "Die obige Quarnelle entspricht folgender Klauselmenge:\r\n";

class ClauseBuilder {
 public:
  explicit ClauseBuilder(Klauseln& klauseln) : klauseln_(klauseln) {}

  bool BeginClause(std::string_view, size_t items) {
    clause_ = &klauseln_.AddClauseSlot();
    clause_->Reserve(static_cast<int16_t>(std::min<size_t>(items, Klausel::kMaxCount)));
    // A short clause is searched for a value seen before; a long one would
    // make that quadratic and keeps a record of the values instead.
    long_ = items > kShortClause;
    if (long_) distinct_.Reset();
    return true;
  }

  bool Item(std::string_view, double value) {
    if (!FitsLiteral(value)) throw std::out_of_range("LoadFormula: literal outside 16 bits");
    const auto literal = static_cast<Literal>(value);
    if (long_ ? distinct_.Mark(literal) : !clause_->Holds(literal)) clause_->AddNew(literal);
    return true;
  }

 private:
  Klauseln& klauseln_;
  Klausel* clause_ = nullptr;
  static constexpr size_t kShortClause = 16;
  bool long_ = false;
  DistinctLiterals distinct_;
};

// Reading and the limit check in one pass: the check sees each clause and
// item first and stops the reading before a breach reaches the clause set.
class CheckedClauseBuilder {
 public:
  explicit CheckedClauseBuilder(Klauseln& klauseln) : builder_(klauseln) {}
  bool BeginClause(std::string_view text, size_t items) {
    return check_.BeginClause(text, items) && builder_.BeginClause(text, items);
  }
  bool Item(std::string_view text, double value) {
    return check_.Item(text, value) && builder_.Item(text, value);
  }
  const std::optional<std::string>& Breach() const { return check_.Breach(); }

 private:
  LimitCheck check_;
  ClauseBuilder builder_;
};

void PrepareToRead(std::string_view line, Klauseln& klauseln) {
  klauseln.Clear();
  // Each clause but a last one without "}" ends in a "}", so a line holds at
  // most one clause per character and one more. Room that is never filled
  // costs no memory, and counting the braces would be a pass over the line.
  klauseln.Reserve(static_cast<int16_t>(std::min<size_t>(line.size() + 1, Klauseln::kMaxCount)));
}

}  // namespace

void ReadClauses(std::string_view line, Klauseln& klauseln) {
  PrepareToRead(line, klauseln);
  ClauseBuilder builder(klauseln);
  ReadFormulaLine(line, builder);
}

std::optional<std::string> ReadCheckedClauses(std::string_view line, Klauseln& klauseln) {
  PrepareToRead(line, klauseln);
  CheckedClauseBuilder builder(klauseln);
  ReadFormulaLine(line, builder);
  return builder.Breach();
}

void LoadFormula(WindowOps& window, Klauseln& klauseln, std::string_view line) {
  ReadClauses(line, klauseln);
  IntroduceFormula(window, klauseln);
}

void IntroduceFormula(WindowOps& window, const Klauseln& klauseln) {
  window.SetCommand1Caption(kCancelCaption);
  window.SetCaption(kBusyCaption);
  STD::PutLine(kReportFile, kIntroHead);
  PutFormulaLine(klauseln);
  STD::PutLine(kReportFile, kIntroTest);
  STD::PutLine(kReportFile, kIntroSet);
  PutClauseSetLine(klauseln);
}

}  // namespace quarnelle
