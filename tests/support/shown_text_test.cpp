/*
 * Checks how text of unknown content is made fit to show in a message. Shown replaces control and
 * invisible characters by their code and invalid bytes by their hex value, then cuts at forty
 * characters on the side that Cut names; Quoted adds the German quotation marks. The table covers
 * Shown, and the tests after it cover Quoted.
 */
#include "support/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

// The texts are std::string, not char pointers, because one case holds a NUL byte.
struct ShownCase {
  const char* name;
  std::string text;
  Cut cut;
  std::string shown;
};

class ShownTextTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTextTest, WritesWhatWouldActAsItsCodeAndCutsLongText) {
  EXPECT_EQ(Shown(GetParam().text, GetParam().cut), GetParam().shown);
}

// Exactly the longest text that stays uncut; one more character brings the ellipsis.
const std::string k40(40, '7');

// Needed for "ö", which is two bytes in UTF-8 and so cannot be repeated by the fill constructor of
// std::string.
std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

// In the path case the last forty characters are one slash, 30 w, another slash, the escape and
// the seven of "[2J.TEX"; the escape counts as one though six are shown. "\x1b" and "bc" stand
// apart because b and c would be read as further hex digits.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShownTextTest,
    ::testing::Values(
        ShownCase{"PlainTextStays", "blatt3/Lösung ½ 𝑥", Cut::None, "blatt3/Lösung ½ 𝑥"},
        ShownCase{"TitleSequence", "\x1b]0;owned\x07x", Cut::None, "U+001B]0;ownedU+0007x"},
        ShownCase{"ClearScreen", "\x1b[2J", Cut::None, "U+001B[2J"},
        ShownCase{"LineBreaksAndNul", std::string("a\r\nb\0c", 6), Cut::None,
                  "aU+000DU+000AbU+0000c"},
        ShownCase{"DeleteAndC1Controls", "\x7f\xc2\x9b", Cut::None, "U+007FU+009B"},
        ShownCase{"ByteThatIsNoUtf8", "l\xf6sung\x9b", Cut::None, "l0xF6sung0x9B"},
        ShownCase{"InvisibleCharacters", "a\u200bb\u202ec\ufeffd\u2066e\u00adf", Cut::None,
                  "aU+200BbU+202EcU+FEFFdU+2066eU+00ADf"},
        ShownCase{"TagCharacters", "x\U000E0041", Cut::None, "xU+E0041"},
        ShownCase{"FortyCharactersAreNotCut", k40, Cut::KeepStart, k40},
        ShownCase{"StartKeepsFortyCharacters", k40 + "123", Cut::KeepStart, k40 + "…"},
        ShownCase{"EndKeepsFortyCharacters", "123" + k40, Cut::KeepEnd, "…" + k40},
        ShownCase{"CutCountsCharactersNotBytes", Repeated("ö", 45), Cut::KeepStart,
                  Repeated("ö", 40) + "…"},
        ShownCase{"CutKeepsWholeCharacters", "ä" + std::string(39, 'o') + "üü", Cut::KeepStart,
                  "ä" + std::string(39, 'o') + "…"},
        ShownCase{"CodeCountsAsOneCharacter", std::string(39, 'a') + "\x1b" + "bc", Cut::KeepStart,
                  std::string(39, 'a') + "U+001B…"},
        ShownCase{"EndOfAPathWithAnEscape", "/home/kurs/" + std::string(30, 'w') + "/\x1b[2J.TEX",
                  Cut::KeepEnd, "…/" + std::string(30, 'w') + "/U+001B[2J.TEX"}),
    test::RowName());

TEST(Quoted, PutsTheShownTextInGermanQuotationMarks) {
  EXPECT_EQ(Quoted("x\x1b"), "„xU+001B“");
  EXPECT_EQ(Quoted(std::string(50, '9')), "„" + std::string(40, '9') + "…“");
  // Of 52 characters the last forty stay: 38 nines and "/A".
  EXPECT_EQ(Quoted(std::string(50, '9') + "/A", Cut::KeepEnd), "„…" + std::string(38, '9') + "/A“");
}

TEST(Quoted, AHugeTokenGivesAShortQuote) {
  EXPECT_EQ(Quoted(std::string(1000000, '1')), "„" + std::string(40, '1') + "…“");
}

}  // namespace
}  // namespace quarnelle
