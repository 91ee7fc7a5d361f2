#include "report/run.hpp"

#include <algorithm>
#include <cstdint>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "reader/dimacs.hpp"
#include "reader/typed_text.hpp"
#include "report/deletion.hpp"
#include "report/file_name.hpp"
#include "report/load_formula.hpp"
#include "report/marking.hpp"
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

// Whether a variable or the name of a formula is a word: "\mathit{rain}".
bool AnyWord(const FormulaSet& formulas) {
  const auto word = [](const VariableName& name) { return name.IsWord(); };
  for (int32_t i = 0; i < formulas.Count(); ++i) {
    const FormulaSet::Formula formula = formulas.At(i);
    if ((formula.Name() != nullptr && word(*formula.Name())) ||
        std::any_of(formula.Names().begin(), formula.Names().end(), word)) {
      return true;
    }
  }
  return false;
}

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

// The deletion algorithm on the formula loaded into klauseln, step by step,
// with the window's events processed after each, until it is decided or
// the window is no longer busy; returns its verdict, if any.
std::optional<Outcome> WorkDeletion(RunWindow& window, TextWriter& out, Klauseln& klauseln,
                                    ClauseSetWriter& sets, const ReportOptions& options,
                                    std::vector<Literal>& setToOne) {
  std::optional<Outcome> outcome;
  setToOne.clear();
  ClauseSetFacts facts = FactsOf(klauseln);
  while (window.Caption() == kBusyCaption) {
    if (const auto verdict =
            CheckVerdict(window, out, klauseln, facts, options.model ? &setToOne : nullptr)) {
      outcome = verdict;
    }
    if (window.Caption() == kBusyCaption) {
      const Literal set = DeletionStep(klauseln, out, sets, facts);
      if (options.model && set != 0) setToOne.push_back(set);
    }
    window.ProcessEvents();
  }
  return outcome;
}

// The marking algorithm on the formula loaded into klauseln, round by
// round, as WorkDeletion works; a formula that is no Horn formula, whose
// first such clause is notHorn, gets that one step and no verdict.
std::optional<Outcome> WorkMarking(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                                   Marking& marking, int16_t notHorn) {
  std::optional<Outcome> outcome;
  if (notHorn < 0) marking.Start(klauseln);
  while (window.Caption() == kBusyCaption) {
    if (notHorn >= 0) {
      PutNotHornForMarking(window, out, klauseln, notHorn);
      outcome = Outcome::Undecided;
    } else if (const auto verdict = PutRound(window, out, klauseln, marking, marking.Next())) {
      outcome = verdict;
    }
    window.ProcessEvents();
  }
  return outcome;
}

// Writes the report of formulas to out with algorithm. A formula
// cancelled, or broken off by the exit sequence, says so where its verdict
// would stand, and a report broken off still ends as a document, so that it
// typesets.
WrittenReport WriteReport(RunWindow& window, TextWriter& out, Klauseln& klauseln,
                          const FormulaSet& formulas, Algorithm algorithm,
                          const ReportOptions& options) {
  WrittenReport written;
  const int32_t n = formulas.Count();
  for (const std::string_view line : texts::kPreamble) {
    if (line == texts::kPreamble.back() && AnyWord(formulas)) out.PutLine(texts::kWordsStretch);
    out.PutLine(line);
  }
  // Several formulas get a heading each, and so does every formula once
  // one of them has a mark or a name.
  const bool headings = n > 1 || formulas.AnyHeading();
  std::vector<Literal> setToOne;  // by the steps of the formula being worked
  ClauseSetWriter sets;
  Marking marking;
  for (int32_t i = 1; i <= n; ++i) {
    const FormulaSet::Formula formula = formulas.At(i - 1);
    if (headings) PutHeading(out, i, formula);
    const int16_t notHorn = LoadFormula(window, out, sets, klauseln, formula, algorithm);
    const std::optional<Outcome> outcome =
        algorithm == Algorithm::Marking
            ? WorkMarking(window, out, klauseln, marking, notHorn)
            : WorkDeletion(window, out, klauseln, sets, options, setToOne);
    written.outcomes.push_back(outcome.value_or(Outcome::Cancelled));
    if (!outcome) PutCutShort(out);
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
  const Algorithm algorithm = window.ChosenAlgorithm();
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
  WrittenReport written = WriteReport(window, out, klauseln, read.formulas, algorithm, options);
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
