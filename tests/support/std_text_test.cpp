/*
 * Checks the text and number functions of STD, whose edge cases the callers depend on. Positions
 * count from 1, and 0 means not found. Searching, counting and replacing treat overlap
 * differently, so each has cases of its own. Numbers are read from the start of a text as far as
 * they go, without regard to the process locale. The two tables, for ReplacePairs and
 * RoundedLeadingNumber, are named by their rows through RowName.
 */
#include <gtest/gtest.h>

#include <clocale>
#include <limits>
#include <string>
#include <vector>

#include "support/errors.hpp"
#include "support/number.hpp"
#include "support/std_text.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using namespace STD;

const std::string kBreak = "\r\n";

TEST(NewLine, IsCarriageReturnThenLineFeed) {
  EXPECT_EQ(NewLine(), std::string("\x0D\x0A"));
}

TEST(CountOf, CountsOverlappingOccurrences) {
  EXPECT_EQ(CountOf("aaa", "aa"), 2);
  EXPECT_EQ(CountOf("abcabc", "x"), 0);
  EXPECT_EQ(CountOf("", "a"), 0);
  // An empty find counts as no occurrence, not as one between every two characters.
  EXPECT_EQ(CountOf("abc", ""), 0);
  EXPECT_EQ(CountOf(kBreak + "a" + kBreak + "b" + kBreak, kBreak), 3);
}

TEST(PositionOf, FindsTheNthOccurrenceWithOverlap) {
  EXPECT_EQ(PositionOf("aaa", "aa", 2, true), 2);
  // The breaks take two characters each, so they start at 1, 4 and 7; asking for a fourth, or for
  // number 0 or -1, gives 0.
  const std::string text = kBreak + "a" + kBreak + "b" + kBreak;
  EXPECT_EQ(PositionOf(text, kBreak, 1, true), 1);
  EXPECT_EQ(PositionOf(text, kBreak, 2, true), 4);
  EXPECT_EQ(PositionOf(text, kBreak, 3, true), 7);
  EXPECT_EQ(PositionOf(text, kBreak, 4, true), 0);
  EXPECT_EQ(PositionOf(text, kBreak, 0, true), 0);
  EXPECT_EQ(PositionOf(text, kBreak, -1, true), 0);
}

TEST(PositionOf, WithoutOverlapStartsBehindThePreviousOccurrence) {
  // The first search starts at 0 plus the length of find, so "abab" finds
  // its first "ab" at 3; the count is still the overlapping one.
  EXPECT_EQ(PositionOf("xabab", "ab", 1, false), 2);
  EXPECT_EQ(PositionOf("abab", "ab", 1, false), 3);
  // The first search starts at 2 and finds 2; the second starts two further on, at 4, and finds
  // the last "aa".
  EXPECT_EQ(PositionOf("xaaaa", "aa", 2, false), 4);
  EXPECT_EQ(PositionOf("aaaa", "aa", 2, false), 0) << "the second search starts at 4";
  EXPECT_EQ(PositionOf("aaa", "aa", 3, false), 0);
}

TEST(NumText, WritesWholeNumbersWithoutBlanks) {
  EXPECT_EQ(NumText(1), "1");
  EXPECT_EQ(NumText(0), "0");
  EXPECT_EQ(NumText(-3), "-3");
  // Negative zero must not show its sign.
  EXPECT_EQ(NumText(-0.0), "0");
  // One more than a 16-bit signed integer holds.
  EXPECT_EQ(NumText(32768), "32768");
  EXPECT_EQ(NumText(123456789012345.0), "123456789012345");
}

TEST(TrimBoth, DropsBlanksOnlyAtBothEnds) {
  EXPECT_EQ(TrimBoth("  a b  "), "a b");
  // A tab is not a blank here: it stays, and only the blank at the end goes.
  EXPECT_EQ(TrimBoth("\ta "), "\ta");
  EXPECT_EQ(TrimBoth("   "), "");
  EXPECT_EQ(TrimBoth(""), "");
}

TEST(RepeatText, RepeatsByACountGivenAsText) {
  EXPECT_EQ(RepeatText(NewLine(), "2"), "\r\n\r\n");
  EXPECT_EQ(RepeatText(NewLine(), "0"), "");
  EXPECT_EQ(RepeatText("ab", "3"), "ababab");
  // A negative count gives an empty text, not an error.
  EXPECT_EQ(RepeatText("ab", "-1"), "");
}

// The pairs are one flat list: find, replacement, find, replacement.
struct ReplaceCase {
  const char* name;
  std::string text;
  std::vector<std::string> pairs;
  std::string expected;
};

class ReplacePairsTest : public ::testing::TestWithParam<ReplaceCase> {};

TEST_P(ReplacePairsTest, AppliesThePairsInOrder) {
  EXPECT_EQ(ReplacePairs(GetParam().text, GetParam().pairs), GetParam().expected);
}

// A pair makes one pass from left to right. Three breaks become two because the first two turn
// into one and the third has no partner; four become two because each half turns into one. The
// result is not searched again by the same pair, but the next pair does work on it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplacePairsTest,
    ::testing::Values(ReplaceCase{"ThreeBreaksBecomeTwo",
                                  kBreak + kBreak + kBreak,
                                  {kBreak + kBreak, kBreak},
                                  kBreak + kBreak},
                      ReplaceCase{"FourBreaksBecomeTwo",
                                  kBreak + kBreak + kBreak + kBreak,
                                  {kBreak + kBreak, kBreak},
                                  kBreak + kBreak},
                      ReplaceCase{"ReplacementIsNotRescanned", "a", {"a", "aa"}, "aa"},
                      ReplaceCase{"EachPairWorksOnTheResultBefore", "a", {"a", "b", "b", "c"}, "c"},
                      ReplaceCase{"OccurrencesDoNotOverlap", "aaa", {"aa", "b"}, "ba"},
                      ReplaceCase{"ReplacementByNothing", "{1}", {"{", "", "}", ""}, "1"},
                      ReplaceCase{"CaseSensitive", "xX", {"x", "X"}, "XX"},
                      ReplaceCase{"EmptyFindReplacesNothing", "ab", {"", "z"}, "ab"}),
    test::RowName());

TEST(ReplacePairs, OddListFailsWithInvalidArgument) {
  try {
    // The third entry is a find without a replacement.
    ReplacePairs("abc", {"a", "b", "c"});
    FAIL() << "no error for a list of three entries";
  } catch (const StdError& error) {
    EXPECT_EQ(error.Code(), kInvalidArgument);
  }
}

// The text to read and the whole number expected after rounding.
struct NumberCase {
  const char* name;
  std::string text;
  double rounded;
};

class LeadingNumberTest : public ::testing::TestWithParam<NumberCase> {};

TEST_P(LeadingNumberTest, ReadsAndRoundsHalfToEven) {
  EXPECT_EQ(RoundedLeadingNumber(GetParam().text), GetParam().rounded);
}

// A tie goes to the even neighbour: 1.5 and 2.5 both give 2, as does 25e-1. Reading stops at the
// first character that does not fit, so "5,6" gives 5 and "3e" gives 3, and a text that starts
// with no number gives 0. MinusHalf accepts either sign of zero, since -0.0 == 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LeadingNumberTest,
    ::testing::Values(NumberCase{"Plain", "7", 7}, NumberCase{"Negative", "-3", -3},
                      NumberCase{"PlusSign", "+4", 4}, NumberCase{"LeadingBlanks", "   12", 12},
                      NumberCase{"StopsAtComma", "5,6", 5}, NumberCase{"OneAndHalf", "1.5", 2},
                      NumberCase{"TwoAndHalf", "2.5", 2}, NumberCase{"MinusHalf", "-0.5", 0},
                      NumberCase{"PointFirst", ".75", 1}, NumberCase{"Exponent", "1e3", 1000},
                      NumberCase{"NegativeExponent", "25e-1", 2},
                      NumberCase{"ExponentWithoutDigits", "3e", 3}, NumberCase{"NoNumber", "y2", 0},
                      NumberCase{"LoneSign", "-", 0}, NumberCase{"LonePoint", ".", 0},
                      NumberCase{"Empty", "", 0}, NumberCase{"TabIsNoBlank", "\t5", 0},
                      NumberCase{"LongDigits", "000000000000000000000000042", 42},
                      NumberCase{"Underflow", "1e-400", 0},
                      NumberCase{"Overflow", "1e400", std::numeric_limits<double>::infinity()}),
    test::RowName());

TEST(LeadingNumber, IgnoresTheProcessLocale) {
  // A German locale reads "1,5" as one and a half; the formula reader must not.
  const char* previous = std::setlocale(LC_NUMERIC, nullptr);
  // Copied because a later setlocale call may overwrite the text that the pointer refers to.
  const std::string saved = previous ? previous : "C";
  // When the locale is not installed, setlocale changes nothing, so skipping here leaves nothing
  // to put back.
  if (std::setlocale(LC_NUMERIC, "de_DE.UTF-8") == nullptr) GTEST_SKIP() << "no German locale";
  // A reader bound to the German locale would stop at the point and give 1.
  EXPECT_EQ(LeadingNumber("1.5e1"), 15);
  EXPECT_EQ(LeadingNumber("1,5"), 1);
  // The locale holds for the whole process, so later tests would inherit it. The checks above are
  // EXPECT, which go on after a failure and so reach this line.
  std::setlocale(LC_NUMERIC, saved.c_str());
}

}  // namespace
}  // namespace quarnelle
