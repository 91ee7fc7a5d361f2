#include "report/deletion.hpp"

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>

#include "report/notation.hpp"
#include "report/report_file_number.hpp"
#include "report/report_texts.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

// One line of the report made of pieces, written as they are.
void PutLineOf(std::initializer_list<std::string_view> pieces) {
  for (const std::string_view piece : pieces) STD::PutText(kReportFile, piece);
  STD::PutText(kReportFile, STD::NewLine());
}

bool IsPositiveUnit(const Klausel& clause) {
  return clause.Count() == 1 && clause.Var(0) > 0;
}

void WriteVerdict(RunWindow& window, std::string_view verdict) {
  STD::PutLine(kReportFile, texts::kStep);
  STD::PutLine(kReportFile, verdict);
  window.SetCaption(kIdleCaption);
}

bool HoldsNegative(const Klausel& clause) {
  for (const Literal literal : clause) {
    if (literal < 0) return true;
  }
  return false;
}

// "Ein Modell der Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen Variablen $0$."
std::string ModelLine(const std::vector<Literal>& setToOne) {
  std::string line(texts::kModelStart);
  if (setToOne.empty()) return line + std::string(texts::kModelNone);
  for (size_t i = 0; i < setToOne.size(); ++i) {
    line += i == 0 ? texts::kModelFirst : texts::kModelNext;
    line += STD::NumText(setToOne[i]);
  }
  return line + std::string(texts::kModelEnd);
}

}  // namespace

void CheckVerdict(RunWindow& window, const Klauseln& klauseln, const std::vector<Literal>* model) {
  bool positiveUnit = false;
  for (const Klausel& clause : klauseln) {
    if (clause.Count() == 0) {
      WriteVerdict(window, texts::kUnsatisfiable);
      return;
    }
    positiveUnit = positiveUnit || IsPositiveUnit(clause);
  }
  if (positiveUnit) return;
  // Read once per formula, when it is decided.
  if (!std::all_of(klauseln.begin(), klauseln.end(), HoldsNegative)) {
    WriteVerdict(window, texts::kNotHorn);
    return;
  }
  WriteVerdict(window, texts::kSatisfiable);
  if (model != nullptr) STD::PutLine(kReportFile, ModelLine(*model));
}

Literal DeletionStep(Klauseln& klauseln, ClauseSetWriter& writer) {
  const Klausel* unit = nullptr;
  for (const Klausel& clause : klauseln) {
    if (IsPositiveUnit(clause)) {
      unit = &clause;
      break;
    }
  }
  if (unit == nullptr) return 0;
  const Literal v = unit->Var(0);
  const std::string p = STD::NumText(v);
  const std::string one = STD::NumText(1);  // the value X_p is given
  STD::PutLine(kReportFile, texts::kStep);
  PutLineOf({texts::kStepUnitStart, p, texts::kStepUnitMiddle, p, texts::kStepUnitEnd, one,
             texts::kStepUnitClose});
  PutLineOf({texts::kStepStrikeStart, p, texts::kStepStrikeMiddle, p, texts::kStepStrikeEnd});
  // One pass in input order gives the same set as striking from the top
  // down, without moving the clauses behind a struck one once per strike.
  // Each clause is looked through once for both v and its negation.
  const Literal complement = static_cast<Literal>(-v);  // v > 0, so -v fits
  bool negated = false;
  klauseln.StrikeWhere(
      [v, complement, &negated](const Klausel& clause) {
        negated = false;
        for (const Literal literal : clause) {
          if (literal == v) return true;
          negated = negated || literal == complement;
        }
        return false;
      },
      [complement, &negated](Klausel& clause) {
        if (negated) clause.RemoveAll(complement);
      });
  writer.PutLine(klauseln);
  return v;
}

}  // namespace quarnelle
