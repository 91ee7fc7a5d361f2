#include "report/deletion.hpp"

#include <algorithm>
#include <string>
#include <string_view>

#include "report/long_lines.hpp"
#include "report/notation.hpp"
#include "report/report_texts.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

void WriteVerdict(RunWindow& window, TextWriter& out, std::string_view verdict) {
  out.PutLine(texts::kStep);
  out.PutLine(verdict);
  window.SetCaption(kIdleCaption);
}

bool HoldsNegative(const Klausel& clause) {
  return std::any_of(clause.begin(), clause.end(), [](Literal literal) { return literal < 0; });
}

}  // namespace

void PutModelLine(TextWriter& out, const VariableNames& names, std::span<const Literal> setToOne) {
  std::string line(texts::kModelStart);
  std::vector<size_t> breaks;
  if (setToOne.empty()) {
    line += texts::kModelNone;
  } else {
    for (size_t i = 0; i < setToOne.size(); ++i) {
      if (i > 0) breaks.push_back(line.size() + texts::kModelNext.rfind(' '));
      line += i == 0 ? texts::kModelFirst : texts::kModelNext;
      line += VariableText(names, setToOne[i]);
    }
    line += texts::kModelEnd;
  }
  const LinePart part{line, breaks};
  PutLongLine(out, {&part, 1});
  out.Put(STD::kLineBreak);
}

ClauseSetFacts FactsOf(const Klauseln& klauseln) {
  ClauseSetFacts facts;
  int16_t index = 0;
  for (const Klausel& clause : klauseln) facts.Note(clause, index++);
  return facts;
}

std::optional<Outcome> CheckVerdict(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                                    const ClauseSetFacts& facts,
                                    const std::vector<Literal>* model) {
  if (facts.emptyClause) {
    WriteVerdict(window, out, texts::kUnsatisfiable);
    return Outcome::Unsatisfiable;
  }
  if (facts.firstUnit >= 0) return std::nullopt;  // not decided yet
  // Read once per formula, when it is decided.
  if (!std::all_of(klauseln.begin(), klauseln.end(), HoldsNegative)) {
    WriteVerdict(window, out, texts::kNotHorn);
    return Outcome::Undecided;
  }
  WriteVerdict(window, out, texts::kSatisfiable);
  if (model != nullptr) PutModelLine(out, klauseln.Names(), *model);
  return Outcome::Satisfiable;
}

Literal DeletionStep(Klauseln& klauseln, TextWriter& out, ClauseSetWriter& sets,
                     ClauseSetFacts& facts) {
  if (facts.firstUnit < 0) return 0;
  const Literal v = klauseln.Slot(facts.firstUnit).Var(0);
  const std::string p = VariableText(klauseln.Names(), v);
  const std::string one = STD::NumText(1);  // the value X_p is given
  out.PutLine(texts::kStep);
  for (const std::string_view piece :
       {texts::kStepUnitStart, std::string_view(p), texts::kStepUnitMiddle, std::string_view(p),
        texts::kStepUnitEnd, std::string_view(one), texts::kStepUnitClose, STD::kLineBreak,
        texts::kStepStrikeStart, std::string_view(p), texts::kStepStrikeMiddle, std::string_view(p),
        texts::kStepStrikeEnd, STD::kLineBreak}) {
    out.Put(piece);
  }
  // One walk in input order gives the same set as striking from the top
  // down, without moving the clauses behind a struck one once per strike.
  // Each clause is looked through once for v and its negation, and a
  // clause that stays is noted for the next step as it is reached. The walk
  // also counts the clauses at the end of the set that it leaves as they
  // were, for the writer of the sets.
  const Literal complement = static_cast<Literal>(-v);  // v > 0, so -v fits
  bool negated = false;
  ClauseSetFacts after;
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
  sets.PutLine(out, klauseln, sameTail);
  facts = after;
  return v;
}

}  // namespace quarnelle
