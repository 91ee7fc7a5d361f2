#include "report/load_formula.hpp"

#include "report/notation.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {

void LoadFormula(RunWindow& window, TextWriter& out, ClauseSetWriter& sets, Klauseln& klauseln,
                 const FormulaSet::Formula& formula) {
  klauseln.Names().assign(formula.Names().begin(), formula.Names().end());
  // The reading took each literal once already.
  klauseln.Fill(formula.ClauseCount(), [&formula](int32_t k) { return formula.Clause(k); });
  window.SetCommand1Caption(kCancelCaption);
  window.SetCaption(kBusyCaption);
  out.PutLine(texts::kIntroHead);
  if (formula.Typed().empty()) {
    PutFormulaLine(out, klauseln);
    out.PutLine(texts::kIntroTest);
  } else {
    // Typed in implication form: as typed, then in conjunctive normal form.
    PutTypedFormulaLine(out, formula.Typed(), klauseln.Names());
    out.PutLine(texts::kIntroNormalForm);
    PutFormulaLine(out, klauseln);
    out.PutLine(texts::kIntroTestAfter);
  }
  out.PutLine(texts::kIntroSet);
  sets.Forget();
  sets.PutLine(out, klauseln);
}

}  // namespace quarnelle
