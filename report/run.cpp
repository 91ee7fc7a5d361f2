#include "report/run.hpp"

#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/dimacs.hpp"
#include "reader/typed_text.hpp"
#include "report/deletion.hpp"
#include "report/file_name.hpp"
#include "report/load_formula.hpp"
#include "report/notation.hpp"
#include "report/report_texts.hpp"
#include "support/errors.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

// Whether the exit sequence runs: it empties the Start button's caption.
bool Ending(const RunWindow& window) {
  return window.Command1Caption().empty();
}

// What writing the report came to: each formula's outcome, and whether the
// exit sequence broke it off.
struct WrittenReport {
  std::vector<Outcome> outcomes;
  bool ending = false;
};

// The heading of formula number i: "\textbf{2. Quarnelle}", with the mark
// as typed in place of the number and the name behind: "\textbf{b)
// Quarnelle $H$}".
void PutHeading(TextWriter& out, int32_t i, const FormulaSet::Formula& formula) {
  out.Put(texts::kHeadingStart);
  if (formula.Mark().empty()) {
    out.Put(STD::NumText(i));
    out.Put(texts::kHeadingNumbered);
  } else {
    out.Put(formula.Mark());
  }
  out.Put(texts::kHeadingQuarnelle);
  if (const VariableName* name = formula.Name()) {
    out.Put(texts::kHeadingName);
    out.Put(VariableText(VariableNames{*name}, 1));
    out.Put(texts::kHeadingNameEnd);
  }
  out.PutLine(texts::kHeadingEnd);
}

// Where the verdict of a formula cut short would stand: a numbered line
// that says so.
void PutCutShort(TextWriter& out) {
  out.PutLine(texts::kStep);
  out.PutLine(texts::kCutShort);
}

// Writes the report of formulas to out. A formula cancelled, or broken off
// by the exit sequence, says so where its verdict would stand, and a report
// broken off still ends as a document, so that it typesets.
WrittenReport WriteReport(RunWindow& window, TextWriter& out, Klauseln& klauseln,
                          const FormulaSet& formulas, const ReportOptions& options) {
  WrittenReport written;
  for (const std::string_view line : texts::kPreamble) out.PutLine(line);
  const int32_t n = formulas.Count();
  // Several formulas get a heading each, and so does every formula once
  // one of them has a mark or a name.
  const bool headings = n > 1 || formulas.AnyHeading();
  std::vector<Literal> setToOne;  // by the steps of the formula being worked
  ClauseSetWriter sets;
  for (int32_t i = 1; i <= n; ++i) {
    const FormulaSet::Formula formula = formulas.At(i - 1);
    if (headings) PutHeading(out, i, formula);
    LoadFormula(window, out, sets, klauseln, formula);
    setToOne.clear();
    ClauseSetFacts facts = FactsOf(klauseln);
    written.outcomes.push_back(Outcome::Cancelled);  // unless a verdict comes
    while (window.Caption() == kBusyCaption) {
      if (const auto verdict =
              CheckVerdict(window, out, klauseln, facts, options.model ? &setToOne : nullptr)) {
        written.outcomes.back() = *verdict;
      }
      if (window.Caption() == kBusyCaption) {
        const Literal set = DeletionStep(klauseln, out, sets, facts);
        if (options.model && set != 0) setToOne.push_back(set);
      }
      window.ProcessEvents();
    }
    if (written.outcomes.back() == Outcome::Cancelled) PutCutShort(out);
    // The exit sequence, nested in the last event processing, leaves the
    // window idle, which ended the loop: the report ends here.
    written.ending = Ending(window);
    if (written.ending) break;
    if (headings) out.PutLine(texts::kGap);
  }
  out.PutLine(texts::kDocumentEnd);
  return written;
}

void BackToIdle(RunWindow& window) {
  window.SetCommand1Caption(kStartCaption);
  window.SetCaption(kIdleCaption);
}

// The run up to its report: refused, or written and committed. Failures are
// thrown.
void ReadAndWrite(RunWindow& window, Klauseln& klauseln, const ReportOpener& open,
                  const ReportOptions& options) {
  FormulaReading read = options.dimacs ? ReadDimacsText(window.Text1())
                                       : ReadTypedText(window.Text1(), window.ShowsFormulaBox());
  if (!read.refusal) read.refusal = OutputNameRefusal(window.Text2());
  if (read.refusal) {
    window.ShowResult({});
    window.ShowRefusal(*read.refusal);
    return;
  }
  // The last part of the name upper-cased and ending in ".TEX". The boxes
  // show what the run reads only once the report is open: a name that
  // cannot be created leaves both as typed.
  const std::string name = ReportFileName(window.Text2());
  const std::unique_ptr<ByteSink> sink = open(name);
  if (window.ShowsFormulaBox()) {
    const int32_t cursorLine = ShownLineOf(read, window.Text1Cursor());
    std::string shown = std::move(read.shown);
    // The report needs no spans; they go before the box takes its text.
    std::vector<FormulaSpan>().swap(read.spans);
    window.ShowFormulasRead(std::move(shown), cursorLine);
  }
  window.SetText2(name);
  window.ShowRunning();
  TextWriter out(*sink);
  WrittenReport written = WriteReport(window, out, klauseln, read.formulas, options);
  // Broken off by the exit sequence, the report is the file as it stands.
  out.Flush();
  sink->Commit();
  if (written.ending) return;
  BackToIdle(window);
  window.ShowResult({name, std::move(written.outcomes)});
}

}  // namespace

void RunReport(RunWindow& window, Klauseln& klauseln, const ReportOpener& open,
               const ReportOptions& options) {
  // A failure leaves the report's name as its sink says (a report file as it
  // was) and the typed formulas in the box. While the program ends, there
  // is no one left to tell.
  try {
    ReadAndWrite(window, klauseln, open, options);
  } catch (const FileError& error) {
    if (Ending(window)) return;
    BackToIdle(window);
    window.ShowResult({});
    window.ShowFileError(error);
  } catch (const std::bad_alloc&) {
    if (Ending(window)) return;
    BackToIdle(window);
    window.ShowResult({});
    window.ShowOutOfMemory();
  }
}

}  // namespace quarnelle
