/*
 * Checks how typed formula text becomes clause lists, how bad text is refused with a line and a
 * column, and how accepted text is written back in one normal form. Tables of cases feed three
 * parameterised tests: accepted text is compared through FormulasOf, refused text by its place and
 * a piece of the message, shown text by its exact wording. Generated lines then take the same
 * round trip of reading, showing and reading again, so a change to either the reading or the
 * showing must keep the two in step. Small helpers build the long lines that sit right at the
 * limits of 32767.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "report/formula_reader.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using Clauses = std::vector<std::vector<int>>;

// The clauses of every formula of a reading.
std::vector<Clauses> FormulasOf(const FormulaSet& set) {
  // The literals are copied into plain nested vectors so that GoogleTest can compare and print
  // them. Order is kept on every level, and a clause without literals stays as an empty vector, so
  // {{}} (one empty clause) differs from {} (no clause).
  std::vector<Clauses> formulas;
  for (int32_t i = 0; i < set.Count(); ++i) {
    const FormulaSet::Formula formula = set.At(i);
    Clauses clauses;
    for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
      const auto literals = formula.Clause(k);
      clauses.emplace_back(literals.begin(), literals.end());
    }
    formulas.push_back(clauses);
  }
  return formulas;
}

struct ReadCase {
  const char* name;
  std::string typed;
  // Nested as formula, clause, literal. A literal is the variable's index, negative when negated:
  // {¬x1, x2} is {-1, 2}.
  std::vector<Clauses> formulas;
};

class AcceptedTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AcceptedTest, YieldsTheClausesOfEachFormulaLine) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  // The assertion has to stop the test here, and the explanation is only fetched when it fails,
  // which is just when there is a refusal to dereference.
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  EXPECT_EQ(FormulasOf(read.formulas), GetParam().formulas);
}

// One formula.
std::vector<Clauses> One(Clauses clauses) {
  // Adds the formula level: One({{1}, {2}}) is one formula of two clauses, whereas the list
  // {{{1}}, {{2}}} is two formulas of one clause each.
  return {std::move(clauses)};
}

// The expected lists pin several rules at once. A repeated literal counts at its first occurrence
// only, so {x7, -7, -X7} gives {7, -7}, and both signs of a variable may stand together. An empty
// item between commas vanishes, yet a pair of braces with nothing in it is still a clause. Loose
// literals make a clause of their own: {x1}, x3, -x4 gives {1} and {3, -4}. The end of a line
// closes whatever is open, and only line feeds separate formulas; a lone carriage return is a
// blank.
INSTANTIATE_TEST_SUITE_P(
    Notation, AcceptedTest,
    ::testing::Values(
        ReadCase{"DefaultLine",
                 "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n",
                 One({{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}})},
        ReadCase{"UpperXAndNoX", "{X7}, {7}, {x7, -7, -X7}", One({{7}, {7}, {7, -7}})},
        ReadCase{"SignAfterTheX", "{x-3}", One({{-3}})},
        ReadCase{"BlanksInsideALiteral", "{ -  x 3 ,x\t4 }", One({{-3, 4}})},
        ReadCase{"LeadingZeros", "{x007}", One({{7}})},
        ReadCase{"LargestIndex", "{x32767, -x32767}", One({{32767, -32767}})},
        ReadCase{"NegationSignFromDocuments", "{x1}, {¬x1, x2}, {−x2, –x3}",
                 One({{1}, {-1, 2}, {-2, -3}})},
        ReadCase{"SubscriptDigits", "{x₁₂, ¬x₃}, {x1₂}", One({{12, -3}, {12}})},
        ReadCase{"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF{x1}, {-x1, x2}, {-x2}",
                 One({{1}, {-1, 2}, {-2}})},
        ReadCase{"UnicodeBlanks", "{x1},\u00A0{-x1}\u2009,\u202F{x2\u3000}\u200B,\u2003{x3}",
                 One({{1}, {-1}, {2}, {3}})},
        ReadCase{"TabsFormFeedsAndLoneCarriageReturns", "\t{x1},\t\f{x2}\v\r{x3}",
                 One({{1}, {2}, {3}})},
        ReadCase{"EmptyItemsAreSkipped", "{x1,}, {x1,,x2}, {,x3}", One({{1}, {1, 2}, {3}})},
        ReadCase{"EmptyClauses", "{}, {,}, { , }", One({{}, {}, {}})},
        ReadCase{"LiteralOnceOnly", "{x1, x1, X1, 1}, {x1, -x1}", One({{1}, {1, -1}})},
        ReadCase{"ClausesWithoutComma", "{x1}{x2}", One({{1}, {2}})},
        ReadCase{"SeveralCommasBetweenClauses", "{x1},,{x2}", One({{1}, {2}})},
        ReadCase{"CommasAroundTheClauses", ",{x1},", One({{1}})},
        ReadCase{"OuterSetBraces", "{{x1}, {-x1, x2}}", One({{1}, {-1, 2}})},
        ReadCase{"OuterSetWithBlanksAndCommasBehind", " { {x1} {x2} } , ", One({{1}, {2}})},
        ReadCase{"OuterSetOfTheEmptyClause", "{{}}", One({{}})},
        ReadCase{"OuterBraceSuppliedAtTheLineEnd", "{{x1}, {x2}", One({{1}, {2}})},
        ReadCase{"LineWithoutBraces", "x1, -x2", One({{1, -2}})},
        ReadCase{"LiteralsAfterTheLastClause", "{x1}, x3, -x4", One({{1}, {3, -4}})},
        ReadCase{"OpenClauseClosedAtTheLineEnd", "{x1}, {x2", One({{1}, {2}})},
        ReadCase{"OpenEmptyClauseAtTheLineEnd", "{x1}, {", One({{1}, {}})},
        ReadCase{"LineFeedsAloneAndAfterCarriageReturns", "{x1}\n{x2}\r\n{x3}",
                 std::vector<Clauses>{{{1}}, {{2}}, {{3}}}},
        ReadCase{"LinesOfBlanksAreNoFormulas", "\r\n\r\n{x1}\r\n \t\r\n\r\n\u00A0\r\n{x2}\r\n\r\n",
                 std::vector<Clauses>{{{1}}, {{2}}}},
        ReadCase{"ByteOrderMarkAtALineStart", "{x1}\r\n\xEF\xBB\xBF{x2}",
                 std::vector<Clauses>{{{1}}, {{2}}}}),
    test::RowName());

struct RefusedCase {
  const char* name;
  std::string typed;
  // Counted from 1. Line and column are both 0 when the whole text holds no formula, since there
  // is no place to point at.
  int32_t line;
  // Counted from 1 in characters, not bytes. It may lie one past the end of the line: {x1}, -x has
  // 8 characters, and its missing index is reported at column 9.
  int32_t column;
  std::string gist;  // a piece of the explanation
};

class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, NamesTheFirstOffendingPlace) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  // If the text is accepted by mistake, the number of formulas read is printed instead of an
  // explanation, because there is none to show.
  ASSERT_TRUE(read.refusal.has_value())
      << "read as " << FormulasOf(read.formulas).size() << " formulas";
  EXPECT_EQ(read.refusal->box, Refusal::Box::Formulas);
  EXPECT_EQ(read.refusal->line, GetParam().line);
  EXPECT_EQ(read.refusal->column, GetParam().column);
  // Only the gist has to occur in the explanation, so its other words can change without touching
  // the table.
  EXPECT_NE(read.refusal->explanation.find(GetParam().gist), std::string::npos)
      << read.refusal->explanation;
}

// count unit clauses {x1}, {x2}, ...
std::string Units(int count) {
  std::string line;
  // The remainder keeps the indices from 1 to 30000, so the number of clauses is the only limit
  // these lines can reach. The indices run x2 to x30000, then start again at x1, and a clause that
  // comes twice still counts twice.
  for (int i = 1; i <= count; ++i) line += "{x" + std::to_string(i % 30000 + 1) + "}";
  return line;
}

// One clause of the literals 1 to count, and -1.
std::string Wide(int count) {
  std::string line = "{";
  // The final -1 differs from 1 and so adds one literal: Wide(32767) holds 32768 different
  // literals, Wide(32766) exactly 32767.
  for (int i = 1; i <= count; ++i) line += std::to_string(i) + ",";
  return line + "-1}";
}

// Every index and a name: 32768 variables.
std::string AllIndicesAndAName() {
  std::string line = "{";
  // The indices are spread over two clauses so that neither gets near the limit on literals.
  // Variables are counted over the whole line: 32766 in the first clause, then 32767, and p is
  // number 32768. The comma left before the brace is an empty item and adds nothing.
  for (int i = 1; i <= 32766; ++i) line += std::to_string(i) + ",";
  return line + "}, {32767, p}";
}

// The column shows what is blamed. An index out of range points at the start of its literal, sign
// included, so {-x32768} gives 2; a missing index points behind the x, so {x} gives 3; letters
// side by side point at the second one, so {p, pq} gives 6. For the long lines the column is
// worked out from the string size, which works as they are pure ASCII: Wide ends in -1}, so its
// last literal starts at size - 2. In "\xFFx2" the hex escape ends at the x; a hex digit there
// would be taken into it.
INSTANTIATE_TEST_SUITE_P(
    Notation, RefusedTest,
    ::testing::Values(
        RefusedCase{"LetterOutsideAToZ", "{ä}, {-ä, b}, {-b}", 1, 2, "„ä“ ist keine Variable"},
        RefusedCase{"Semicolon", "{x1}; {-x1}", 1, 5, "„;“ trennt hier nichts"},
        RefusedCase{"ExerciseLabel", "b) {x1}, {-x1}", 1, 1, "„b“ steht vor einer „{“"},
        RefusedCase{"CommaForgotten", "{x1}, {-x1 x2}, {-x2}", 1, 12, "Vor „x2“ fehlt ein Komma"},
        RefusedCase{"TwoLiteralsJoined", "{x1x2}", 1, 4, "Vor „x2“ fehlt ein Komma"},
        RefusedCase{"BlankInsideAnIndex", "{x1 2}", 1, 5, "Vor „2“ fehlt ein Komma"},
        RefusedCase{"NegatedLiteralWithoutComma", "{1 -2}", 1, 4, "Vor „-2“ fehlt ein Komma"},
        RefusedCase{"IndexZero", "{x0}, {-x0}", 1, 2, "„x0“: Der Index muss zwischen 1 und 32767"},
        RefusedCase{"IndexTooLarge", "{x1}, {x32768}", 1, 8, "„x32768“"},
        RefusedCase{"SmallestSixteenBitNumber", "{-x32768}", 1, 2, "„-x32768“"},
        RefusedCase{"ManyDigits", "{x99999999999999999999}", 1, 2, "zwischen 1 und 32767"},
        RefusedCase{"XWithoutIndex", "{x}", 1, 3, "Nach „x“ fehlt der Index"},
        RefusedCase{"SignWithoutIndex", "{x1, -}", 1, 7, "Nach „-“ fehlt der Index"},
        RefusedCase{"IndexMissingAtTheLineEnd", "{x1}, -x", 1, 9, "Nach „-x“ fehlt der Index"},
        RefusedCase{"XTwice", "{xx1}", 1, 3, "Nach „x“ fehlt der Index"},
        RefusedCase{"TwoSigns", "{--x1}", 1, 3, "„--“: Ein Literal hat höchstens ein Vorzeichen"},
        RefusedCase{"SignsAroundTheX", "{¬x-1}", 1, 4, "höchstens ein Vorzeichen"},
        RefusedCase{"DecimalPoint", "{x1.5}", 1, 4, "„.“ gehört nicht in einen Index"},
        RefusedCase{"Tilde", "{~x1}", 1, 2, "Die Verneinung schreibt man „-“ oder „¬“"},
        RefusedCase{"Connectives", "(x1 ∧ x2)", 1, 1, "ohne Klammern und Junktoren"},
        RefusedCase{"Wedge", "{x1} ∧ {x2}", 1, 6, "„∧“"},
        RefusedCase{"ControlCharacter", "{x1}\x01", 1, 5, "„U+0001“"},
        RefusedCase{"BraceInsideAClause", "{x1, {x2}}", 1, 6, "„{“ steht in einer Klausel"},
        RefusedCase{"CloseWithoutOpen", "{x1}}", 1, 5, "keine öffnende „{“"},
        RefusedCase{"CloseInAClauseWithoutBraces", "x1, x2}", 1, 7, "keine öffnende „{“"},
        RefusedCase{"LiteralsBeforeABrace", "x1, {x2}", 1, 1, "„x1“ steht vor einer „{“"},
        RefusedCase{"LiteralsBetweenClauses", "{x1}, x2, {x3}", 1, 7, "„x2“ steht vor"},
        RefusedCase{"LiteralInTheOuterSet", "{{x1}, x3}", 1, 8, "„x3“ steht in den Mengenklammern"},
        RefusedCase{"TextAfterTheOuterSet", "{{x1}}, {x2}", 1, 9, "„{x2}“ folgt auf"},
        RefusedCase{"CommasOnly", "{x1}\r\n , ,", 2, 2, "nur Kommas"},
        RefusedCase{"NoUtf8", "{x1}, {\xFFx2}", 1, 8, "0xFF"},
        RefusedCase{"OverlongUtf8", "{x1}\r\n{\xC0\xAF}", 2, 2, "0xC0"},
        RefusedCase{"CutOffUtf8AtTheEnd", "{x1}\xE2\x88", 1, 5, "0xE2"},
        RefusedCase{"NoFormulaAtAll", "", 0, 0, "keine Quarnelle"},
        RefusedCase{"OnlyBlankLines", " \r\n\t\r\n\xEF\xBB\xBF", 0, 0, "keine Quarnelle"},
        // The line as the user counts it, empty lines included, and the
        // character, however many bytes the ones before it take.
        RefusedCase{"LineCountsEmptyLines", "{x1}\r\n\r\n\r\n{ä1}", 4, 2, "„ä“"},
        RefusedCase{"LineCountsLoneLineFeeds", "{x1}\n\n{x2}\n{x3;}", 4, 4, "„;“"},
        RefusedCase{"ColumnCountsCharacters", "{¬x₁, ¬x₂} ; {x3}", 1, 12, "„;“"},
        RefusedCase{"FirstOffendingPlaceWins", "{x1 x2, y}", 1, 5, "Vor „x2“ fehlt ein Komma"},
        RefusedCase{"RangeBeforeWhatFollows", "{x99999y}", 1, 2, "„x99999“"},
        RefusedCase{"TooManyClauses", Units(32768), 1,
                    static_cast<int32_t>(Units(32767).size()) + 1, "32768. Klausel"},
        RefusedCase{"TooManyLiterals", Wide(32767), 1, static_cast<int32_t>(Wide(32767).size()) - 2,
                    "„-1“ ist das 32768."},
        // A name is one letter, with its index right behind it.
        RefusedCase{"TwoLettersSideBySide", "{p, pq}", 1, 6,
                    "„pq“ ist keine Variable: Eine Variable ist ein einzelner Buchstabe"},
        RefusedCase{"NegatedLettersSideBySide", "{¬ab}", 1, 4, "„¬ab“ ist keine Variable"},
        RefusedCase{"Word", "{rain}, {¬rain, wet}", 1, 3, "„rain“ ist keine Variable"},
        RefusedCase{
            "NameAndIndexApart", "{p 1}", 1, 4,
            "Vor „1“ fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. "
            "B. {x1, -x2}. Der Index eines Buchstabens steht ohne Leerzeichen dahinter"},
        RefusedCase{"LetterBehindAnIndex", "{p1q}", 1, 4, "Vor „q“ fehlt ein Komma"},
        RefusedCase{"LetterBehindAnX", "{xp}", 1, 3, "Nach „x“ fehlt der Index"},
        RefusedCase{"XBehindALetter", "{px3}", 1, 3, "„px3“ ist keine Variable"},
        RefusedCase{"UnderscoreWithoutIndex", "{p_, q}", 1, 4, "Nach „p_“ fehlt der Index"},
        RefusedCase{"UnderscoreAtTheLineEnd", "p_", 1, 3, "Nach „p_“ fehlt der Index"},
        RefusedCase{"UnderscoreWithoutName", "{x_1}", 1, 3, "„_“ gehört nicht zur Schreibweise"},
        RefusedCase{"NameIndexTooLarge", "{p32768}", 1, 2,
                    "„p32768“: Der Index eines Buchstabens muss zwischen 0 und 32767"},
        RefusedCase{"TooManyVariablesWithNames", AllIndicesAndAName(), 1,
                    static_cast<int32_t>(AllIndicesAndAName().size()) - 1,
                    "„p“ ist die 32768. verschiedene Variable der Zeile"}),
    test::RowName());

TEST(ReadTypedText, LimitsOfALine) {
  // 32767 clauses and 32767 distinct literals in a clause are fine; repeats
  // of a literal do not count.
  ASSERT_FALSE(ReadTypedText(Units(32767)).refusal.has_value());
  const FormulaReading wide = ReadTypedText(Wide(32766));  // 1 to 32766 and -1
  ASSERT_FALSE(wide.refusal.has_value()) << wide.refusal->explanation;
  EXPECT_EQ(wide.formulas.At(0).Clause(0).size(), 32767u);
  std::string repeats = "{";
  // Types 40000 literals but only the indices 1 to 10, so the line passes just because repeats are
  // dropped before the limit is applied.
  for (int i = 0; i < 40000; ++i) repeats += std::to_string(i % 10 + 1) + ", ";
  const FormulaReading few = ReadTypedText(repeats + "}");
  ASSERT_FALSE(few.refusal.has_value());
  EXPECT_EQ(few.formulas.At(0).Clause(0).size(), 10u);
}

struct ShownCase {
  const char* name;
  std::string typed;
  // Compared byte for byte, blanks and line breaks included.
  std::string shown;
};

class ShownTest : public ::testing::TestWithParam<ShownCase> {};

TEST_P(ShownTest, NormalisesEachFormulaLine) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  const std::string shown = ShownFormulas(GetParam().typed);
  EXPECT_EQ(shown, GetParam().shown);
  // What the box shows reads as what was typed.
  const FormulaReading again = ReadTypedText(shown);
  ASSERT_FALSE(again.refusal.has_value());
  EXPECT_EQ(FormulasOf(again.formulas), FormulasOf(read.formulas));
  // Showing must settle after one step: text already in normal form comes back unchanged.
  EXPECT_EQ(ShownFormulas(shown), shown);
}

// Signs and subscript digits become plain ASCII and x becomes X, but other letters keep their case
// and an underscore stays, as in q_1. Blank lines go, and lines are joined by \r\n with none after
// the last. Empty items are kept although reading skips them: {x1,,x2}, is shown as {X1, , X2},
// with its last comma and a blank.
INSTANTIATE_TEST_SUITE_P(
    Notation, ShownTest,
    ::testing::Values(ShownCase{"DefaultLine", "{-x3}, {-x5, -x2, -x1}, {x6}\r\n",
                                "{-X3}, {-X5, -X2, -X1}, {X6}"},
                      ShownCase{"BlanksAndCommas", "{x1 ,x2},{ -x3 }", "{X1, X2}, {-X3}"},
                      ShownCase{"PastedSignsAndDigits", "{¬x₁, −x2, –x3}", "{-X1, -X2, -X3}"},
                      ShownCase{"UnicodeBlanksGo", "\xEF\xBB\xBF{x1},\u00A0{x2}", "{X1}, {X2}"},
                      ShownCase{"BlankLinesGo", "\r\n{x1}\r\n\r\n   \r\n{x2}\n\n", "{X1}\r\n{X2}"},
                      ShownCase{"EmptyItemsStay", "{x1,,x2},", "{X1, , X2}, "},
                      ShownCase{"NamesAsTyped", "{¬p, q_1,p₂ , −Q}, {x1,A}",
                                "{-p, q_1, p2, -Q}, {X1, A}"}),
    test::RowName());

// A line nearly in the usual shape, with now and then a piece that takes it
// out of it or out of the notation.
std::string RandomLine(std::mt19937& random) {
  // Mixes pieces that are harmless in many places, such as a blank or a zero, with ones that force
  // a refusal, such as a semicolon or the byte 0xFF, so both outcomes occur.
  static const std::vector<std::string> kOdd = {
      "{",  "}",  ",",  " ",    "\t",    "-",      "¬",
      "x",  "X",  "0",  "00",   "99999", "₃",      "y",
      "pq", "Q₁", "_",  "a_",   ";",     "\u00A0", "\xEF\xBB\xBF",
      "{{", "}}", "\r", "\xFF", "x-",    "--"};
  // The standard fixes the numbers mt19937 yields but not those of the library's distributions.
  // Taking a plain remainder keeps the texts the same on every platform.
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::string line = pick(8) == 0 ? "{" : "";
  for (size_t clauses = pick(6); clauses > 0; --clauses) {
    line += std::string(pick(2), ' ') + "{";
    for (size_t items = pick(6); items > 0; --items) {
      line += std::string(pick(2), ' ');
      if (pick(3) == 0) line += "-";
      line += pick(3) == 0 ? "" : pick(2) == 0 ? "x" : "X";
      line += std::string(pick(2), ' ');
      if (pick(10) == 0) line += std::string(pick(5) + 1, '0');  // leading zeros, long indices
      // One index in four is drawn from 0 to 39999 and so may be 0 or above 32767, both out of
      // range; the others run from 1 to 40, which makes repeated literals likely.
      line += std::to_string(pick(4) == 0 ? random() % 40000 : random() % 40 + 1);
      line += std::string(pick(2), ' ');
      // Items count down, so items > 1 holds for all but the last one. That one gets a comma in
      // one case of four, which leaves an empty item at the end.
      if (items > 1 || pick(4) == 0) line += ",";
      if (pick(14) == 0) line += kOdd[pick(kOdd.size())];
    }
    line += pick(12) == 0 ? "" : "}";
    line += pick(3) == 0 ? "" : pick(4) == 0 ? " ,, " : ", ";
  }
  if (pick(6) == 0) line += "x" + std::to_string(pick(50));
  if (pick(5) == 0) line += pick(2) == 0 ? "p" : "{¬q_12, p, x3}";
  return line;
}

// Random lines nearly in the usual shape: an accepted text is shown in the
// box as a text that reads as the same formulas and names and is shown so
// again; a refused one names a place in the text.
TEST(ReadTypedText, WhatTheBoxShowsReadsAsWhatWasTyped) {
  // The fixed seed makes a failure repeatable. Adding, removing or reordering a draw changes all
  // texts after it, and with them the count of refusals checked at the end.
  std::mt19937 random(20261222);
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    for (size_t lines = random() % 4; lines > 0; --lines) text += RandomLine(random) + "\r\n";
    // Every line was added with \r\n, so cutting two bytes leaves the last line without its line
    // break.
    if (random() % 3 == 0 && text.size() >= 2) text.resize(text.size() - 2);
    if (random() % 3 == 0) {
      for (size_t tail = random() % 6; tail > 0; --tail) text += random() % 3 == 0 ? ',' : ' ';
    }
    const FormulaReading read = ReadTypedText(text);
    if (read.refusal) {
      ++refused;
      if (read.refusal->line == 0) {  // no formula at all
        std::string blanks = text;
        // OnlyBlanks is asked about the text as if it were one line, hence the line feeds go
        // first; the carriage returns stay and have to count as blanks.
        std::erase(blanks, '\n');
        ASSERT_TRUE(OnlyBlanks(blanks)) << text;
        // Column is 0 here as well, so the check for at least 1 below must not be reached.
        continue;
      }
      ASSERT_GE(read.refusal->column, 1) << text;
      // Lines are numbered by line feeds, so the highest possible number is one more than their
      // count; a lone carriage return starts no line.
      ASSERT_LE(read.refusal->line, std::count(text.begin(), text.end(), '\n') + 1) << text;
      continue;
    }
    const std::string shown = ShownFormulas(text);
    const FormulaReading again = ReadTypedText(shown);
    ASSERT_FALSE(again.refusal.has_value()) << text;
    ASSERT_EQ(FormulasOf(again.formulas), FormulasOf(read.formulas)) << text;
    ASSERT_EQ(ShownFormulas(shown), shown) << text;
    for (int32_t i = 0; i < read.formulas.Count(); ++i) {
      // FormulasOf compares numbers only. The names are compared separately, or a formula shown
      // with p and q swapped could go unnoticed.
      const auto names = read.formulas.At(i).Names();
      const auto shownNames = again.formulas.At(i).Names();
      ASSERT_TRUE(std::equal(names.begin(), names.end(), shownNames.begin(), shownNames.end()))
          << text;
    }
  }
  // Of 20000 texts more than 2000 must be refused and more than 2000 accepted. Otherwise the
  // generator has drifted and one of the two branches is hardly tested.
  EXPECT_GT(refused, 2000);
  EXPECT_LT(refused, 18000);
}

TEST(OnlyBlanks, CountsTheBlanksOfTheNotation) {
  EXPECT_TRUE(OnlyBlanks(""));
  EXPECT_TRUE(OnlyBlanks(" \t\u00A0\u3000\xEF\xBB\xBF"));
  EXPECT_FALSE(OnlyBlanks(" a "));
  // A byte that is not valid UTF-8 is no blank, while the byte order mark above is one.
  EXPECT_FALSE(OnlyBlanks("\xFF"));
}

}  // namespace
}  // namespace quarnelle
