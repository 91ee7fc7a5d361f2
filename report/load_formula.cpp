#include "report/load_formula.hpp"

#include "report/notation.hpp"
#include "report/report_out.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {

void LoadFormula(RunWindow& window, Klauseln& klauseln, const FormulaSet::Formula& formula,
                 ClauseSetWriter& writer) {
  klauseln.Clear();
  klauseln.Names().assign(formula.Names().begin(), formula.Names().end());
  klauseln.Reserve(static_cast<int16_t>(formula.ClauseCount()));
  for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
    const std::span<const Literal> literals = formula.Clause(k);
    // The reading took each literal once already.
    klauseln.AddClauseSlot().AddNew(literals);
  }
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
