#include "report/deletion.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "report/notation.hpp"
#include "report/report_file_number.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

constexpr std::string_view kStep = "\\schritt";
constexpr std::string_view kUnsatisfiable =
    "Die Klauselmenge enth\"alt die leere Klausel (bzw. Menge). Daher ist sie unerf\"ullbar.";
constexpr std::string_view kSatisfiable =
    "Die Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr. Daher ist sie "
    "erf\"ullbar.";
constexpr std::string_view kNotHorn =
    "Die Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr, aber Klauseln mit mehr "
    "als einem positiven Literal. Sie ist keine Quarnelle; der Streichungsalgorithmus "
    "entscheidet ihre Erf\"ullbarkeit nicht.";
constexpr std::string_view kModelHead = "Ein Modell der Klauselmenge: ";
constexpr std::string_view kModelNone = "alle Variablen $0$.";
constexpr std::string_view kModelRest = " = 1$, alle anderen Variablen $0$.";

bool IsPositiveUnit(const Klausel& clause) {
  return clause.Count() == 1 && clause.Var(0) > 0;
}

void WriteVerdict(RunWindow& window, std::string_view verdict) {
  STD::PutLine(kReportFile, kStep);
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
  std::string line(kModelHead);
  if (setToOne.empty()) return line + std::string(kModelNone);
  for (size_t i = 0; i < setToOne.size(); ++i) {
    line += i == 0 ? "$X_{" : " = X_{";
    line += STD::NumText(setToOne[i]);
    line += "}";
  }
  return line + std::string(kModelRest);
}

}  // namespace

void CheckVerdict(RunWindow& window, const Klauseln& klauseln, const std::vector<Literal>* model) {
  bool positiveUnit = false;
  for (const Klausel& clause : klauseln) {
    if (clause.Count() == 0) {
      WriteVerdict(window, kUnsatisfiable);
      return;
    }
    positiveUnit = positiveUnit || IsPositiveUnit(clause);
  }
  if (positiveUnit) return;
  // Read once per formula, when it is decided.
  if (!std::all_of(klauseln.begin(), klauseln.end(), HoldsNegative)) {
    WriteVerdict(window, kNotHorn);
    return;
  }
  WriteVerdict(window, kSatisfiable);
  if (model != nullptr) STD::PutLine(kReportFile, ModelLine(*model));
}

Literal DeletionStep(Klauseln& klauseln) {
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
  STD::PutLine(kReportFile, kStep);
  STD::PutLine(kReportFile, "Es existiert eine Klausel der Form $\\{X_{" + p +
                                "}\\}$ in der Klauselmenge. Daher wird die Variable $X_{" + p +
                                "}$ auf " + STD::NumText(1) + " gesetzt.\\par");
  STD::PutLine(kReportFile, "Alle Vorkommen des Literals $\\neg X_{" + p +
                                "}$ in den anderen Klauseln k\"onnen daher entfernt werden. "
                                "Wenn das Literal $X_{" +
                                p +
                                "}$ in einer Klausel vorkommt, so kann die gesamte Klausel "
                                "gestrichen werden:" +
                                STD::NewLine());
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
  PutClauseSetLine(klauseln);
  return v;
}

}  // namespace quarnelle
