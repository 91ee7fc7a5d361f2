/*
 * Runs LoadFormula on a formula read from typed text and checks its three effects: the busy state
 * of the window, the clauses stored in klauseln, and the introduction written to the report. The
 * fixture keeps the window and the clause storage between calls of Load within a test, while each
 * call collects its report in a new string. That lets a second Load show whether anything of the
 * first formula is left.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "report/load_formula.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

class LoadFormulaTest : public ::testing::Test {
 protected:
  // Loads the first formula of typed and returns what it wrote.
  std::string Load(std::string_view typed) {
    const FormulaReading read = ReadTypedText(typed);
    // A GoogleTest ASSERT cannot be used in a function that returns a value, so a refusal does not
    // stop here. The typed text must therefore hold at least one accepted formula for At(0).
    EXPECT_FALSE(read.refusal.has_value());
    std::string report;
    StringSink sink(report);
    TextWriter out(sink);
    LoadFormula(window, out, sets, klauseln, read.formulas.At(0));
    // Text still held by the writer has to reach report before it is returned.
    out.Flush();
    return report;
  }
  test::FakeWindow window;
  ClauseSetWriter sets;
  Klauseln klauseln;
};

TEST_F(LoadFormulaTest, EntersTheBusyStateAndWritesTheIntroduction) {
  const std::string report = Load("{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}");
  EXPECT_EQ(window.Command1Caption(), "&Abbrechen");
  EXPECT_EQ(window.Caption(), "Quarnelle-Streichungsalgorithmus [aktiv]");
  EXPECT_EQ(test::LiteralsOf(klauseln),
            (std::vector<std::vector<int>>{{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}}));
  EXPECT_EQ(klauseln.Slot(klauseln.ClauseCount()).Count(), 0) << "the spare stays empty";
  const std::string fixture = test::Fixture("default-report.tex");
  // The introduction is lines 10 to 19 of the default report.
  size_t begin = 0;
  for (int line = 0; line < 9; ++line) begin = fixture.find("\r\n", begin) + 2;
  size_t end = begin;
  for (int line = 0; line < 10; ++line) end = fixture.find("\r\n", end) + 2;
  EXPECT_EQ(report, fixture.substr(begin, end - begin));
}

TEST_F(LoadFormulaTest, EmptyClauseAndNothingOfTheFormerFormula) {
  Load("{X1}, {X2}, {X3}");
  // Goes from three clauses to a single empty one, so leftover clauses or literals would show up
  // in the comparison.
  const std::string report = Load("{}");
  EXPECT_EQ(test::LiteralsOf(klauseln), (std::vector<std::vector<int>>{{}}));
  EXPECT_EQ(report,
            "Die Quarnelle\r\n\r\n$\\mathbf{0}$\r\n\r\nwird mit Hilfe des "
            "Streichungsalgorithmus' auf Erf\"ullbarkeit getestet.\r\n\r\nDie obige Quarnelle "
            "entspricht folgender Klauselmenge:\r\n\r\n$\\{\\{\\}\\}$\r\n\r\n");
}

}  // namespace
}  // namespace quarnelle
