// The deletion algorithm for Horn formulas, one step at a time, and its
// verdict. The run calls CheckVerdict and, while the window stays busy,
// DeletionStep, and lets the window process events in between.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "clause/klauseln.hpp"
#include "report/notation.hpp"
#include "report/run_window.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// What the verdict and the next step need to know of a clause set. A step
// learns it of the set it leaves in the same walk in which it strikes and
// shortens the clauses, so that neither the verdict nor the next step walks
// the set again to find it.
struct ClauseSetFacts {
  bool emptyClause = false;
  int16_t firstUnit = -1;  // where the first positive unit clause stands, -1 for none

  // Notes clause, which stands at index.
  void Note(const Klausel& clause, int16_t index) {
    const int16_t count = clause.Count();
    if (count == 0) {
      emptyClause = true;
    } else if (count == 1 && firstUnit < 0 && clause.begin()[0] > 0) {
      firstUnit = index;
    }
  }
  bool operator==(const ClauseSetFacts&) const = default;
};

// Writes "Ein Modell der Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen
// Variablen $0$." and its line break: the variables set to 1, in that
// order, the others 0. A line too long for TeX breaks between two
// variables, where the blank after an "=" stands.
void PutModelLine(TextWriter& out, const VariableNames& names, std::span<const Literal> setToOne);

// The facts of klauseln, read in a walk of their own.
ClauseSetFacts FactsOf(const Klauseln& klauseln);

// When the set holds the empty clause (unsatisfiable) or no positive unit
// clause, writes the verdict to out and sets the window caption to idle; otherwise
// changes nothing. Without a positive unit clause the set is satisfiable
// only when every clause left holds a negative literal (all variables not
// set can then be 0); when one does not, the set is no Horn formula and the
// verdict says that the algorithm does not decide it. With model, the
// variables the steps set to 1, the satisfiable verdict is followed by the
// model they give. facts are those of klauseln.
// Returns the outcome when it wrote a verdict.
std::optional<Outcome> CheckVerdict(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                                    const ClauseSetFacts& facts,
                                    const std::vector<Literal>* model = nullptr);

// Picks the first positive unit clause {X_p}, sets X_p to 1: strikes every
// clause holding X_p, takes the negation of X_p out of the others, and
// writes the step to out, the clause set after it by sets, the writer of
// the formula's sets. facts are those of the set before the step, and
// afterwards those of the set after it. Returns p, or 0 without a step when
// there is no positive unit clause.
Literal DeletionStep(Klauseln& klauseln, TextWriter& out, ClauseSetWriter& sets,
                     ClauseSetFacts& facts);

}  // namespace quarnelle
