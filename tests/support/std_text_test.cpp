/*
 * Pins the exact text that the STD helpers yield for line ends, numbers and repetition, including
 * the inputs that give an empty text.
 */
#include <gtest/gtest.h>

#include <string>

#include "support/std_text.hpp"

namespace quarnelle {
namespace {

using namespace STD;

TEST(NewLine, IsCarriageReturnThenLineFeed) {
  EXPECT_EQ(NewLine(), std::string("\x0D\x0A"));
}

TEST(NumText, WritesWholeNumbersWithoutBlanks) {
  EXPECT_EQ(NumText(1), "1");
  EXPECT_EQ(NumText(0), "0");
  EXPECT_EQ(NumText(-3), "-3");
  // Negative zero compares equal to zero but carries a sign bit, which must not show as "-0".
  EXPECT_EQ(NumText(-0.0), "0");
  EXPECT_EQ(NumText(32768), "32768");
  EXPECT_EQ(NumText(123456789012345.0), "123456789012345");
}

TEST(RepeatText, RepeatsByACountGivenAsText) {
  EXPECT_EQ(RepeatText(NewLine(), "2"), "\r\n\r\n");
  EXPECT_EQ(RepeatText(NewLine(), "0"), "");
  EXPECT_EQ(RepeatText("ab", " 3"), "ababab");
  EXPECT_EQ(RepeatText("ab", "-1"), "");
  EXPECT_EQ(RepeatText("ab", "x"), "");
}

}  // namespace
}  // namespace quarnelle
