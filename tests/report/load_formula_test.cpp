#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/formula_reader.hpp"
#include "report/load_formula.hpp"
#include "report/report_file_number.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

class LoadFormulaTest : public ::testing::Test {
 protected:
  void SetUp() override { AttachSink(kReportFile, std::make_unique<StringSink>(report)); }
  void TearDown() override { CloseAllQuietly(); }
  // Loads the first formula of typed.
  void Load(std::string_view typed) {
    const ReadFormulas read = ReadTypedText(typed);
    ASSERT_FALSE(read.refusal.has_value());
    LoadFormula(window, klauseln, read.formulas.At(0), writer);
  }
  HeadlessWindow window;
  Klauseln klauseln;
  ClauseSetWriter writer;
  std::string report;
};

TEST_F(LoadFormulaTest, EntersTheBusyStateAndWritesTheIntroduction) {
  Load("{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}");
  EXPECT_EQ(window.Command1Caption(), "&Abbrechen");
  EXPECT_EQ(window.Caption(), "Quarnelle-Streichungsalgorithmus [aktiv]");
  EXPECT_EQ(test::LiteralsOf(klauseln),
            (std::vector<std::vector<int>>{{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}}));
  EXPECT_EQ(klauseln.Slot(klauseln.ClauseCount()).Count(), 0) << "the spare stays empty";
  CloseFile(kReportFile);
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
  CloseFile(kReportFile);
  report.clear();
  AttachSink(kReportFile, std::make_unique<StringSink>(report));
  Load("{}");
  CloseFile(kReportFile);
  EXPECT_EQ(test::LiteralsOf(klauseln), (std::vector<std::vector<int>>{{}}));
  EXPECT_EQ(report,
            "Die Quarnelle\r\n\r\n$\\mathbf{0}$\r\n\r\nwird mit Hilfe des "
            "Streichungsalgorithmus' auf Erf\"ullbarkeit getestet.\r\n\r\nDie obige Quarnelle "
            "entspricht folgender Klauselmenge:\r\n\r\n$\\{\\{\\}\\}$\r\n\r\n");
}

}  // namespace
}  // namespace quarnelle
