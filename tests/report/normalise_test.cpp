/*
 * Checks how typed text is normalised, by fixed examples and by comparison with a slower
 * reference. The examples run the text through NormalisedText once and derive both the shown text
 * and the formula lines from that result. The random test puts a line break before and after each
 * text and expects the same string that replacing the pairs gives.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "normalise.hpp"
#include "std_text.hpp"
#include "test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct NormaliseCase {
  const char* name;
  std::string typed;
  std::string shown;               // the text box afterwards
  // No entries means no line at all, while one empty string means one empty line. The cases Empty
  // and OnlyALineBreak show the same text and differ only here.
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

// The expected breaks follow from the added frame and from halving. In TwoTrailingBreaks the two
// typed breaks and the closing one make three, of which two remain: one ends {X1}, the other ends
// an empty line.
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

// Normalising is not idempotent: three breaks become two, and a second run turns those two into
// one.
TEST(Normalise, RunningTwiceHalvesTheBreaksAgain) {
  const std::string once(ShownText(NormalisedText("{x1}\r\n\r\n\r\n{x2}")));
  EXPECT_EQ(once, "{X1}\r\n\r\n{X2}");
  EXPECT_EQ(ShownText(NormalisedText(once)), "{X1}\r\n{X2}");
}

}  // namespace
}  // namespace quarnelle

namespace quarnelle {
namespace {

TEST(Normalise, OnePassGivesWhatTheFourPairsGive) {
  const std::vector<std::string> pairs = NormalisationPairs();
  // The seed is fixed and both checks below draw from this one generator, so changing the first
  // check also changes the texts of the second.
  std::mt19937 random(42);
  // Random texts of up to most of the pieces, each drawn by pick.
  const auto check = [&](const std::vector<std::string>& pieces, auto pick, size_t most,
                         int texts) {
    std::uniform_int_distribution<size_t> count(0, most);
    for (int i = 0; i < texts; ++i) {
      std::string text;
      // A count of zero leaves the text empty, so the bare frame is tested too.
      for (size_t n = count(random); n > 0; --n) text += pieces[pick(random)];
      const std::string framed = STD::NewLine() + text + STD::NewLine();
      // A mismatch leaves only the lambda, so the other check still runs.
      ASSERT_EQ(NormalisedText(text), STD::ReplacePairs(framed, pairs))
          << testing::PrintToString(text);
    }
  };
  // The characters the pairs look at, so that line breaks meet in every
  // arrangement, also at both ends of the frame.
  const std::vector<std::string> characters = {"\r", "\n", "\r", "\n", " ", ",", "x", "X", "a"};
  // Return and line feed are listed twice, so together they make up four of nine draws and often
  // meet as a pair.
  check(characters, std::uniform_int_distribution<size_t>(0, characters.size() - 1), 24, 100000);
  // Longer texts of the pieces typed formulas are made of, where whole words
  // of plain characters meet the odd blank, comma and line break.
  const std::vector<std::string> pieces = {"{x1", ", ", ",",    " ",  "x",  "X", "-",
                                           "12",  "}",  "\r\n", "\n", "\r", "a"};
  // Weights belong to pieces by position, 13 to 13, so both lists must change together. They add
  // up to 29, which gives "{x1" 8 draws in 29.
  check(pieces, std::discrete_distribution<size_t>({8, 6, 2, 2, 1, 1, 1, 2, 2, 1, 1, 1, 1}), 60,
        50000);
}

}  // namespace
}  // namespace quarnelle
