#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "formula_reader.hpp"
#include "load_formula.hpp"
#include "report_file.hpp"
#include "report_file_number.hpp"
#include "test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using Clauses = std::vector<std::vector<int>>;

struct LineCase {
  const char* name;
  std::string line;
  Clauses clauses;
};

class ReadClausesTest : public ::testing::TestWithParam<LineCase> {};

TEST_P(ReadClausesTest, YieldsTheClausesInOrder) {
  Klauseln klauseln;
  ReadClauses(GetParam().line, klauseln);
  EXPECT_EQ(test::LiteralsOf(klauseln), GetParam().clauses);
  EXPECT_EQ(klauseln.Slot(klauseln.ClauseCount()).Count(), 0) << "the spare stays empty";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReadClausesTest,
    ::testing::Values(LineCase{"DefaultLine",
                               "{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}",
                               {{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}}},
                      LineCase{"EmptyLine", "", {}}, LineCase{"EmptyClause", "{}", {{}}},
                      LineCase{"EmptyClauseAfterComma", "{X1}, {}", {{1}, {}}},
                      LineCase{"DuplicateLiteral", "{x1,x1}", {{1}}},
                      LineCase{"LiteralAndComplement", "{x1,-x1}", {{1, -1}}},
                      LineCase{"NothingBetweenCommas", "{x1,,x2}", {{1, 0, 2}}},
                      LineCase{"NothingBetweenCommasNormalised", "{X1, , X2}", {{1, 0, 2}}},
                      LineCase{"TrailingComma", "{x1,}", {{1}}},
                      LineCase{"TrailingCommaNormalised", "{X1, }", {{1}}},
                      LineCase{"OtherLetter", "{y2}", {{0}}},
                      LineCase{"HalfRoundsUpToEven", "{x1.5}", {{2}}},
                      LineCase{"HalfRoundsDownToEven", "{x2.5}", {{2}}},
                      LineCase{"SignAfterTheLetter", "{x-3}", {{-3}}},
                      LineCase{"SignBeforeTheLetter", "{-x3}", {{-3}}},
                      LineCase{"UpperLetter", "{X7}", {{7}}},
                      LineCase{"LowerLetter", "{x7}", {{7}}}, LineCase{"NoLetter", "{7}", {{7}}},
                      LineCase{"TextBeforeTheBrace", "a{x1}", {{0}}},
                      LineCase{"DoubleCommaBetweenClauses", "{x1},,{x2}", {{1}, {2}}},
                      LineCase{"NoCommaBetweenClauses", "{x1}{x2}", {{1}, {2}}},
                      LineCase{"CommaAfterTheLastBrace", "{x1},{x2},", {{1}, {2}}},
                      LineCase{"RestOfBlankAndComma", "{X1}, {X2}, ", {{1}, {2}}},
                      LineCase{"RestOfBlanksAndCommas", "{X1}, , ,  ", {{1}}},
                      LineCase{"RestWithoutBraceIsALastClause", "{X1}, X3", {{1}, {3}}},
                      LineCase{"LineWithoutBraces", "X1, -X2", {{1, -2}}},
                      LineCase{"LoneOpeningBrace", "{X1}, {", {{1}, {}}},
                      LineCase{"LetterInsideANumber", "{1x2}", {{12}}},
                      LineCase{"BraceInsideAClause", "{1{2}", {{12}}},
                      LineCase{"Exponent", "{X1E1, 2e-1}", {{10, 0}}},
                      LineCase{"SmallestLiteral", "{-X32768, X32767}", {{-32768, 32767}}},
                      LineCase{"ZeroTwiceIsOneLiteral", "{a, b}", {{0}}},
                      LineCase{"TabIsNoBlank", "{\t1}", {{0}}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PrepareInPlace, PreparesEachLineAndKeepsTheBreaks) {
  std::string text = "{X1, -x2}\r\nXx{X3,Ab}\r\n\r\n{x}";
  PrepareInPlace(text);
  EXPECT_EQ(text, "{1, -2}\r\n{3,ab}\r\n\r\n{}");
  EXPECT_EQ(PreparedLine("Xx{X3,Ab}"), "{3,ab}");
}

class LoadFormulaTest : public ::testing::Test {
 protected:
  void SetUp() override { AttachSink(kReportFile, std::make_unique<StringSink>(report)); }
  void TearDown() override { CloseAllQuietly(); }
  HeadlessWindow window;
  Klauseln klauseln;
  std::string report;
};

TEST_F(LoadFormulaTest, EntersTheBusyStateAndWritesTheIntroduction) {
  LoadFormula(window, klauseln, "{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}");
  EXPECT_EQ(window.Command1Caption(), "&Abbrechen");
  EXPECT_EQ(window.Caption(), "Quarnelle-Streichungsalgorithmus [aktiv]");
  EXPECT_EQ(klauseln.ClauseCount(), 7);
  CloseFile(kReportFile);
  const std::string fixture = test::Fixture("default-report.tex");
  // The introduction is lines 10 to 19 of the default report.
  size_t begin = 0;
  for (int line = 0; line < 9; ++line) begin = fixture.find("\r\n", begin) + 2;
  size_t end = begin;
  for (int line = 0; line < 10; ++line) end = fixture.find("\r\n", end) + 2;
  EXPECT_EQ(report, fixture.substr(begin, end - begin));
}

TEST_F(LoadFormulaTest, EmptyLineStillWritesTheIntroduction) {
  LoadFormula(window, klauseln, "{X1}, {X2}");
  CloseFile(kReportFile);
  report.clear();
  AttachSink(kReportFile, std::make_unique<StringSink>(report));
  LoadFormula(window, klauseln, "");
  CloseFile(kReportFile);
  EXPECT_EQ(klauseln.ClauseCount(), 0) << "nothing of the former formula is left";
  EXPECT_EQ(report,
            "Die Quarnelle\r\n\r\n${}$\r\n\r\nwird mit Hilfe des Streichungsalgorithmus' auf "
            "Erf\"ullbarkeit getestet.\r\n\r\nDie obige Quarnelle entspricht folgender "
            "Klauselmenge:\r\n\r\n$\\{\\}$\r\n\r\n");
}

}  // namespace
}  // namespace quarnelle
