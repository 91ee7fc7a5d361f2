#include "report/load_formula.hpp"

#include "report/notation.hpp"
#include "report/report_out.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {

void LoadFormula(RunWindow& window, Klauseln& klauseln, const FormulaSet::Formula& formula,
                 ClauseSetWriter& writer) {
  klauseln.Names().assign(formula.Names().begin(), formula.Names().end());
  // The reading took each literal once already.
  klauseln.Fill(formula.ClauseCount(), [&formula](int32_t k) { return formula.Clause(k); });
  window.SetCommand1Caption(kCancelCaption);
  window.SetCaption(kBusyCaption);
  PutReportLine(texts::kIntroHead);
  PutFormulaLine(klauseln);
  PutReportLine(texts::kIntroTest);
  PutReportLine(texts::kIntroSet);
  writer.Forget();
  writer.PutLine(klauseln);
}

}  // namespace quarnelle
