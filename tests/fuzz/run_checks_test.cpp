// The fuzzer's properties on its seeds and on every input it ever found
// broken (tests/fixtures/fuzz), so that a finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "report/long_lines.hpp"
#include "tests/fuzz/run_checks.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

// Runs the full set of properties with the real RunOnce on each file of the fixture folder. A
// failure prints the broken property beside the fixture's file name.
TEST(RunProperties, HoldForEveryFuzzFixture) {
  const std::filesystem::path folder = std::filesystem::path(QUARNELLE_FIXTURES) / "fuzz";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string typed = test::ReadFile(entry.path());
    EXPECT_EQ(test::BrokenProperty(typed), "") << entry.path().filename();
    ++inputs;
  }
  // An empty folder would otherwise pass without a single check.
  EXPECT_GT(inputs, 0);
}

// Each property catches a run that breaks it, planted on the real run.
TEST(RunProperties, CatchABrokenRun) {
  using test::Outcome;
  using test::Run;
  using test::RunOnce;
  // The real run, then change on its outcome.
  const auto planting = [](std::function<void(Outcome&, std::string_view, bool failing)> change) {
    // Captures change by value, because the returned run outlives the call that made it.
    return [change](std::string_view typed, std::optional<size_t> failAt, Algorithm algorithm) {
      Outcome outcome = RunOnce(typed, failAt, algorithm);
      // Applied to every run of either algorithm; failing is true only for the run whose file is
      // made to fail, so a plant can spare the others.
      change(outcome, typed, failAt.has_value());
      return outcome;
    };
  };
  // The same, on the marking algorithm's runs only.
  const auto plantingInMarking = [](std::function<void(Outcome&)> change) {
    return [change](std::string_view typed, std::optional<size_t> failAt, Algorithm algorithm) {
      Outcome outcome = RunOnce(typed, failAt, algorithm);
      // The deletion runs stay real, so BrokenProperty passes all its own checks and reaches those
      // of the marking algorithm.
      if (algorithm == Algorithm::Marking) change(outcome);
      return outcome;
    };
  };
  // BrokenProperty returns the first property it finds broken, so a plant must leave those checked
  // earlier intact for caught to match.
  struct Planted {
    const char* typed;
    Run run;
    const char* caught;
  };
  // Declared ahead of the table, whose repeat-run plant holds it by reference and counts its calls
  // there.
  int runs = 0;
  const Planted planted[] = {
      {"{x1}",
       planting([](Outcome& o, std::string_view, bool) { o.report.resize(o.report.size() / 2); }),
       "the report does not end the document"},
      {"{x1}", planting([](Outcome& o, std::string_view, bool) {
         // Put before the document's end, so that the checks of preamble and ending still pass and
         // only the length, one byte over the limit, is left to fail.
         o.report.insert(o.report.find("\\end{document}"),
                         std::string(kLongestLine + 1, '%') + "\r\n");
       }),
       "a line of the report is too long for TeX"},
      {"{x1}", planting([](Outcome& o, std::string_view, bool) { o.shown += "\r\n"; }),
       "the text box holds an empty line"},
      {"{x1}\r\n{x2}",
       planting([](Outcome& o, std::string_view, bool) { o.shown = "{X1}\r\n\r\n{X2}"; }),
       "the text box holds an empty line"},
      {"p ∧  q", planting([](Outcome& o, std::string_view typed, bool) { o.shown = typed; }),
       "a line of the text box has a blank too many"},
      {"{x1 x2}", planting([](Outcome& o, std::string_view, bool) { o.shown = "{X1, X2}"; }),
       "a refused run changed the formula box"},
      {"{ä}", planting([](Outcome& o, std::string_view, bool) { o.opened = true; }),
       "a refused run opened the report"},
      {"{ä}", planting([](Outcome& o, std::string_view, bool) { o.report = "\\documentclass"; }),
       "a refused run changed the former report"},
      {"{x1}", planting([&runs](Outcome& o, std::string_view, bool) {
         // The first run, number 1, stays whole; the second, number 2, gains a "%", so the two
         // reports differ.
         if (++runs % 2 == 0) o.report += "%";
       }),
       "the same text gave a different run"},
      {"{x1, x2}", planting([](Outcome& o, std::string_view typed, bool) {
         // The typed text has a small x, so the first two runs stay whole. The box shows a capital
         // X, so only the run on the shown text loses its report.
         if (typed.find('X') != std::string_view::npos) o.report.clear();
       }),
       "the text the box shows gives another run"},
      {"{x1}",
       planting([](Outcome& o, std::string_view, bool) { o.beside.push_back(".quarnelle-left"); }),
       "the run left a file beside the report"},
      {"{x1}", planting([](Outcome& o, std::string_view, bool failing) {
         // Leaves "forme" of the former report. The runs before the failing one are untouched, so
         // the earlier checks pass.
         if (failing) o.report = o.report.substr(0, 5);
       }),
       "a failed run changed the former report"},
      {"{x1}", planting([](Outcome& o, std::string_view, bool failing) {
         if (failing) o.beside.push_back(".quarnelle-left");
       }),
       "a failed run left a file beside the report"},
      {"{x1}", planting([](Outcome& o, std::string_view, bool failing) {
         // The message count stays 1, so it is the missing file error alone that is caught.
         if (failing) o.fileErrors = 0;
       }),
       "a failing file is not shown as one file error"},
      {"{x1}, {-x1}",
       plantingInMarking([](Outcome& o) { o.formulaOutcomes = {quarnelle::Outcome::Satisfiable}; }),
       "the marking algorithm's verdict differs from the deletion algorithm's"},
      {"{x1, x2}, {-x1}",
       plantingInMarking([](Outcome& o) { o.formulaOutcomes = {quarnelle::Outcome::Satisfiable}; }),
       "the marking algorithm leaves other formulas undecided than those no Horn formula"},
      {"{ä}", plantingInMarking([](Outcome& o) { o.report = "\\documentclass"; }),
       "the marking algorithm's run is not refused as the deletion algorithm's"},
      {"{x1}", plantingInMarking([](Outcome& o) { o.report.resize(o.report.size() / 2); }),
       "the marking algorithm's report is no whole document"},
      {"{x1}", plantingInMarking([](Outcome& o) {
         // The document's end with its line break takes 16 bytes, so 20 from the back lands four
         // bytes before it and the ending stays whole.
         o.report.insert(o.report.size() - 20, std::string(kLongestLine + 1, 'x'));
       }),
       "a line of the marking algorithm's report is too long for TeX"},
  };
  for (const Planted& plant : planted) {
    // Compares the exact message, so a plant caught by some other property fails the test too.
    EXPECT_EQ(test::BrokenProperty(plant.typed, plant.run), plant.caught) << plant.typed;
    // The same text without the plant breaks nothing, which shows that the plant caused the
    // finding.
    EXPECT_EQ(test::BrokenProperty(plant.typed), "") << "the real run holds them";
  }
}

// The run without a fault writes the report over the former one, and the
// run with one leaves the former one: the properties see both.
TEST(RunProperties, RunOnceWritesARealFileOverTheFormerReport) {
  const test::Outcome written = test::RunOnce("{x1}");
  EXPECT_EQ(written.report, test::ReportOf("{x1}"));
  EXPECT_TRUE(written.beside.empty());
  // The first 100 bytes reach the file's sink, then the fault throws. The report must be longer
  // than that, or no fault would occur.
  const test::Outcome failed = test::RunOnce("{x1}", 100);
  // The throw comes before the sink is committed, so the former report is still in place.
  EXPECT_EQ(failed.report, test::kFormerReport);
  EXPECT_EQ(failed.fileErrors, 1u);
  EXPECT_TRUE(failed.beside.empty());
}

}  // namespace
}  // namespace quarnelle
