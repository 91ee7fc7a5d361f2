#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "normalise.hpp"
#include "test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct NormaliseCase {
  const char* name;
  std::string typed;
  std::string shown;               // the text box afterwards
  std::vector<std::string> lines;  // the formula lines
};

class NormaliseTest : public ::testing::TestWithParam<NormaliseCase> {};

TEST_P(NormaliseTest, ShowsTheTextAndCutsItsLines) {
  const std::string normalised = NormalisedText(GetParam().typed);
  EXPECT_EQ(ShownText(normalised), GetParam().shown);
  FormulaLines lines(normalised);
  std::vector<std::string> cut;
  for (int32_t i = 0; i < lines.Count(); ++i) cut.emplace_back(lines.Next());
  EXPECT_EQ(cut, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NormaliseTest,
    ::testing::Values(
        NormaliseCase{"DefaultText",
                      "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n",
                      "{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}",
                      {"{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}"}},
        NormaliseCase{"Empty", "", "", {}},
        NormaliseCase{
            "BlanksMoveBehindCommas", "{x1 ,x2},{ -x3 }", "{X1, X2}, {-X3}", {"{X1, X2}, {-X3}"}},
        NormaliseCase{"OneEmptyLineVanishes", "{x1}\r\n\r\n{x2}", "{X1}\r\n{X2}", {"{X1}", "{X2}"}},
        NormaliseCase{"TwoEmptyLinesLeaveOne",
                      "{x1}\r\n\r\n\r\n{x2}",
                      "{X1}\r\n\r\n{X2}",
                      {"{X1}", "", "{X2}"}},
        NormaliseCase{"LineOfBlanksBecomesEmpty",
                      "{x1}\r\n   \r\n{x2}",
                      "{X1}\r\n\r\n{X2}",
                      {"{X1}", "", "{X2}"}},
        NormaliseCase{"TwoTrailingBreaks", "{x1}\r\n\r\n", "{X1}\r\n", {"{X1}", ""}},
        NormaliseCase{"LoneLineFeedAndReturnStay",
                      "{x1}\n{x2}\r{x3}",
                      "{X1}\n{X2}\r{X3}",
                      {"{X1}\n{X2}\r{X3}"}},
        NormaliseCase{"OnlyALineBreak", "\r\n", "", {""}},
        NormaliseCase{"OtherCharactersStay", "{y1;Ä}", "{y1;Ä}", {"{y1;Ä}"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Normalise, RunningTwiceHalvesTheBreaksAgain) {
  const std::string once = ShownText(NormalisedText("{x1}\r\n\r\n\r\n{x2}"));
  EXPECT_EQ(once, "{X1}\r\n\r\n{X2}");
  EXPECT_EQ(ShownText(NormalisedText(once)), "{X1}\r\n{X2}");
}

}  // namespace
}  // namespace quarnelle
