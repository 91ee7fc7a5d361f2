/*
 * Takes one read formula into the clause set, marks the window busy and writes the introduction.
 * The clause set is filled first, because the Horn test and the lines written afterwards draw on
 * it. Both algorithms share the opening formula line; marking then returns early, while deletion
 * goes on to the clause set.
 */
#include "report/load_formula.hpp"

#include "report/marking.hpp"
#include "report/notation.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {

int16_t LoadFormula(RunWindow& window, TextWriter& out, ClauseSetWriter& sets, Klauseln& klauseln,
                    const FormulaSet::Formula& formula, Algorithm algorithm) {
  // A line of indices only has no names, so this also clears those left by the formula before.
  klauseln.Names().assign(formula.Names().begin(), formula.Names().end());
  // The reading took each literal once already.
  klauseln.Fill(formula.ClauseCount(), [&formula](int32_t k) { return formula.Clause(k); });
  window.SetCommand1Caption(kCancelCaption);
  window.SetCaption(kBusyCaption);
  const int16_t notHorn = FirstNotHorn(klauseln);
  const bool typed = !formula.Typed().empty();
  // Typed in implication form, the formula is shown as typed first.
  out.PutLine(texts::kIntroHead);
  if (typed) {
    PutTypedFormulaLine(out, formula.Typed(), klauseln.Names());
  } else {
    PutFormulaLine(out, klauseln);
  }
  sets.Forget();
  if (algorithm == Algorithm::Marking) {
    // The value is an index, so 0 counts as well: the very first clause may be the one that is not
    // Horn.
    if (notHorn >= 0) {
      out.PutLine(texts::kIntroSetOnly);
      sets.PutLine(out, klauseln);
    } else {
      out.PutLine(texts::kIntroImplications);
      PutImplicationLine(out, klauseln);
      out.Put(STD::kLineBreak);
      out.PutLine(texts::kIntroMarkingTest);
    }
    return notHorn;
  }
  // Only a formula in typed form still lacks its clauses here; otherwise the opening line has
  // already shown them.
  if (typed) {
    // Then in conjunctive normal form.
    out.PutLine(texts::kIntroNormalForm);
    PutFormulaLine(out, klauseln);
    out.PutLine(texts::kIntroTestAfter);
  } else {
    out.PutLine(texts::kIntroTest);
  }
  out.PutLine(texts::kIntroSet);
  sets.PutLine(out, klauseln);
  if (notHorn >= 0) {
    PutClauseLine(out, klauseln, notHorn, texts::kNotHornClauseStart, texts::kNotHornClauseEnd);
    out.PutLine(STD::kLineBreak);
  }
  return notHorn;
}

}  // namespace quarnelle
