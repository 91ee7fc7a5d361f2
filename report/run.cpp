#include "report/run.hpp"

#include <array>
#include <string_view>
#include <vector>

#include "report/deletion.hpp"
#include "report/file_name.hpp"
#include "report/formula_reader.hpp"
#include "report/load_formula.hpp"
#include "report/report_file_number.hpp"
#include "report/report_out.hpp"
#include "report/report_texts.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

// Upper-cases the name in the output box and makes it end in ".TEX"; the box
// shows the result, and what it shows names the file.
std::string NameReportFile(RunWindow& window) {
  window.SetText2(UpperLastComponent(window.Text2()));
  const std::string name = window.Text2();
  if (!EndsInTex(name)) window.SetText2(name + std::string(kTexExtension));
  return window.Text2();
}

// Writes the report of formulas; returns each formula's outcome.
std::vector<Outcome> WriteReport(RunWindow& window, Klauseln& klauseln, const FormulaSet& formulas,
                                 const ReportOptions& options) {
  std::vector<Outcome> outcomes;
  for (const std::string_view line : texts::kPreamble) STD::PutLine(kReportFile, line);
  const int32_t n = formulas.Count();
  std::vector<Literal> setToOne;  // by the steps of the formula being worked
  ClauseSetWriter writer;
  for (int32_t i = 1; i <= n; ++i) {
    if (n > 1) {
      PutReportLine({texts::kHeadingStart, DecimalText(i), texts::kHeadingEnd});
    }
    LoadFormula(window, klauseln, formulas.At(i - 1), writer);
    setToOne.clear();
    SetFacts facts = FactsOf(klauseln);
    outcomes.push_back(Outcome::Cancelled);  // unless a verdict comes
    while (window.Caption() == kBusyCaption) {
      if (const auto verdict =
              CheckVerdict(window, klauseln, facts, options.model ? &setToOne : nullptr)) {
        outcomes.back() = *verdict;
      }
      if (window.Caption() == kBusyCaption) {
        const Literal set = DeletionStep(klauseln, writer, facts);
        if (options.model && set != 0) setToOne.push_back(set);
      }
      window.ProcessEvents();
    }
    if (n > 1) PutReportLine(texts::kGap);
  }
  STD::PutLine(kReportFile, texts::kDocumentEnd);
  return outcomes;
}

void BackToIdle(RunWindow& window) {
  window.SetCommand1Caption(kStartCaption);
  window.SetCaption(kIdleCaption);
}

}  // namespace

void OpenReportFile(const std::string& name) {
  STD::OpenByMode(name, kReportFile, "Random", 1);
}

void RunReport(RunWindow& window, Klauseln& klauseln, const ReportOpener& open,
               const ReportOptions& options) {
  ReadFormulas read = ReadTypedText(window.Text1());
  if (!read.refusal) read.refusal = OutputNameRefusal(window.Text2());
  if (read.refusal) {
    window.ShowResult({});
    window.ShowRefusal(*read.refusal);
    return;
  }
  if (window.ShowsFormulaBox()) {
    window.SetText1(ShownFormulas(window.Text1()));
  } else {
    // Nobody sees the text again: its memory, which the batch command keeps
    // for reuse when freed, serves the clause set and the report's blocks
    // (a mapped file's is given back to the system).
    window.SetText1({});
  }
  // The clause set takes its memory before the report's buffer does, so
  // that it gets the memory the text was read into.
  if (read.formulas.Count() > 0) {
    klauseln.Reserve(static_cast<int16_t>(read.formulas.At(0).ClauseCount()));
  }
  const std::string name = NameReportFile(window);
  try {
    open(name);
    RunResult result{name, WriteReport(window, klauseln, read.formulas, options)};
    BackToIdle(window);
    CloseAll();
    window.ShowResult(result);
  } catch (const FileError& error) {
    // The file keeps what reached it; the typed formulas stay in the box.
    CloseAllQuietly();
    BackToIdle(window);
    window.ShowResult({});
    window.ShowFileError(error);
  }
}

}  // namespace quarnelle
