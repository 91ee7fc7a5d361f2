#include "report/deletion.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "report/notation.hpp"
#include "report/report_file_number.hpp"
#include "report/report_out.hpp"
#include "report/report_texts.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

void WriteVerdict(RunWindow& window, std::string_view verdict) {
  PutReportLine(texts::kStep);
  PutReportLine(verdict);
  window.SetCaption(kIdleCaption);
}

bool HoldsNegative(const Klausel& clause) {
  for (const Literal literal : clause) {
    if (literal < 0) return true;
  }
  return false;
}

// "Ein Modell der Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen Variablen $0$."
std::string ModelLine(const VariableNames& names, const std::vector<Literal>& setToOne) {
  std::string line(texts::kModelStart);
  if (setToOne.empty()) return line + std::string(texts::kModelNone);
  for (size_t i = 0; i < setToOne.size(); ++i) {
    line += i == 0 ? texts::kModelFirst : texts::kModelNext;
    line += VariableText(names, setToOne[i]).View();
  }
  return line + std::string(texts::kModelEnd);
}

}  // namespace

SetFacts FactsOf(const Klauseln& klauseln) {
  SetFacts facts;
  int16_t index = 0;
  for (const Klausel& clause : klauseln) facts.Note(clause, index++);
  return facts;
}

std::optional<Outcome> CheckVerdict(RunWindow& window, const Klauseln& klauseln,
                                    const SetFacts& facts, const std::vector<Literal>* model) {
  if (facts.emptyClause) {
    WriteVerdict(window, texts::kUnsatisfiable);
    return Outcome::Unsatisfiable;
  }
  if (facts.firstUnit >= 0) return std::nullopt;  // not decided yet
  // Read once per formula, when it is decided.
  if (!std::all_of(klauseln.begin(), klauseln.end(), HoldsNegative)) {
    WriteVerdict(window, texts::kNotHorn);
    return Outcome::Undecided;
  }
  WriteVerdict(window, texts::kSatisfiable);
  if (model != nullptr) STD::PutLine(kReportFile, ModelLine(klauseln.Names(), *model));
  return Outcome::Satisfiable;
}

// Starts on a cache line: its walk over the clauses is the hottest loop of
// a long chain, and where the linker happened to put the function, that
// loop ran a tenth to a third slower.
[[gnu::aligned(64)]] Literal DeletionStep(Klauseln& klauseln, ClauseSetWriter& writer,
                                          SetFacts& facts) {
  if (facts.firstUnit < 0) return 0;
  const Literal v = klauseln.Slot(facts.firstUnit).Var(0);
  const VariableText p(klauseln.Names(), v);
  const DecimalText one(1);  // the value X_p is given
  PutReportLine(texts::kStep);
  PutReportLine({texts::kStepUnitStart, p, texts::kStepUnitMiddle, p, texts::kStepUnitEnd, one,
                 texts::kStepUnitClose});
  PutReportLine({texts::kStepStrikeStart, p, texts::kStepStrikeMiddle, p, texts::kStepStrikeEnd});
  // One walk in input order gives the same set as striking from the top
  // down, without moving the clauses behind a struck one once per strike.
  // Each clause is looked through once for v and its negation, and a
  // clause that stays is noted for the next step as it is reached; the set
  // is written afterwards, in a walk of the notation's own that keeps its
  // work in one tight loop.
  // The walk also counts the clauses at the end of the set that it leaves
  // as they were, for the writer to copy their text from a line before.
  const Literal complement = static_cast<Literal>(-v);  // v > 0, so -v fits
  bool negated = false;
  SetFacts after;
  int16_t index = 0;
  int16_t sameTail = 0;
  klauseln.StrikeWhere(
      [v, complement, &negated, &sameTail](const Klausel& clause) {
        negated = false;
        for (const Literal literal : clause) {
          if (literal == v) {
            sameTail = 0;
            return true;
          }
          negated = negated || literal == complement;
        }
        return false;
      },
      [&](Klausel& clause) {
        if (negated) {
          clause.RemoveAll(complement);
          sameTail = 0;
        } else {
          ++sameTail;
        }
        after.Note(clause, index++);
      });
  writer.PutLine(klauseln, sameTail);
  facts = after;
  return v;
}

}  // namespace quarnelle
