// The widths of the notation's pieces against pdflatex's: each expected
// width is what \settowidth gave for the piece in an article at 10 points,
// in scaled points.
#include "report/tex_widths.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

struct WidthCase {
  const char* name;
  VariableName variable;
  bool beforeComma;
  tex::Width width;
};

class WidthTest : public ::testing::TestWithParam<WidthCase> {};

TEST_P(WidthTest, IsWhatTeXSetsItAt) {
  EXPECT_EQ(tex::VariableWidth(GetParam().variable, GetParam().beforeComma), GetParam().width);
}

INSTANTIATE_TEST_SUITE_P(
    Variables, WidthTest,
    ::testing::Values(
        // The widest word there is: 32 of the widest letter.
        WidthCase{"ThirtyTwoW", {std::string(32, 'W'), -1}, false, tex::kWidestWord},
        WidthCase{"ThirtyTwoM", {std::string(32, 'm'), -1}, false, 17200227},
        // The ligatures ffi, ffl and ff; a third f stands alone.
        WidthCase{"LigatureFfi", {"office", -1}, false, 1531438},
        WidthCase{"LigatureFfl", {"baffle", -1}, false, 1539812},
        WidthCase{"ThreeFs", {"fff", -1}, false, 741827},
        // Kerns that bring letters closer, and one that moves them apart.
        WidthCase{"Kerns", {"AVATAR", -1}, false, 2686459},
        WidthCase{"KernApart", {"wall", -1}, false, 1206585},
        WidthCase{"Underscore", {"has_friends", -1}, false, 3232544},
        WidthCase{"Underscores", {"a" + std::string(31, '_'), -1}, false, 7699065},
        WidthCase{"Digits", {"x9y", -1}, false, 1015165},
        // A letter gets its italic correction, and a comma closer to it.
        WidthCase{"Letter", {"W", -1}, false, 709974},
        WidthCase{"LetterBeforeAComma", {"W", -1}, true, 782792 - tex::kComma},
        WidthCase{"LetterWithTheLongestIndex", {"W", 32767}, true, 1957894},
        WidthCase{"LetterWithIndexZero", {"p", 0}, false, 623731},
        // X with an index among names, as in {X3, q12}.
        WidthCase{"XAmongNames", {"", 99}, true, 1098186}),
    test::RowName());

TEST(Widths, XWithAnIndexIsWhatTeXSetsItAt) {
  EXPECT_EQ(tex::IndexedWidth(99), 1098186);
  EXPECT_EQ(tex::IndexedWidth(32768), 1881891);
  EXPECT_EQ(tex::IndexedWidth(5), tex::IndexedWidth(0));
}

// No word is wider than 32 W, the widest the wrap allows for.
TEST(Widths, NoWordIsWiderThanThirtyTwoW) {
  const std::string characters = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789_";
  for (const char left : characters) {
    for (const char right : characters) {
      std::string word(32, left);
      for (size_t k = 1; k < word.size(); k += 2) word[k] = right;
      EXPECT_LE(tex::WordWidth(word), tex::kWidestWord) << word;
    }
  }
}

}  // namespace
}  // namespace quarnelle
