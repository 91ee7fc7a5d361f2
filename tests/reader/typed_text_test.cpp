/*
 * Feeds typed texts to ReadTypedText and checks what comes back: an accepted text must give the
 * expected clauses, marks, names and typed items, a refused one must name its line, its column and
 * a reason. Much of it is tables, where a row struct reaches one test body through GetParam, and
 * small helpers build the long rows that sit right at a limit. Clauses are compared as signed
 * numbers through FormulasOf, or as text through ClausesText where variable names matter. Further
 * tests take the text ShownFormulas makes, read it again and demand the same formulas, first on
 * fixed rows and then on random lines from a fixed seed.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "reader/tokenizer.hpp"
#include "reader/typed_text.hpp"
#include "tests/reader/clauses_text.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::ClausesText;
using test::PrintTo;

using Clauses = std::vector<std::vector<int>>;

// The clauses of every formula of a reading.
std::vector<Clauses> FormulasOf(const FormulaSet& set) {
  // A literal is a signed number here: -3 is the negation of variable 3. The order of formulas,
  // clauses and literals is copied as it stands, so a comparison with == also fails on a reading
  // that merely reorders them. Marks, names of formulas and names of variables are left out; tests
  // that need those ask the reading itself or go through ClausesText.
  std::vector<Clauses> formulas;
  for (int32_t i = 0; i < set.Count(); ++i) {
    const FormulaSet::Formula formula = set.At(i);
    Clauses clauses;
    for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
      const auto literals = formula.Clause(k);
      // An empty clause stays as an empty vector, so it differs from no clause at all: the row
      // EmptyClauses expects three of them for "{}, {,}, { , }".
      clauses.emplace_back(literals.begin(), literals.end());
    }
    formulas.push_back(clauses);
  }
  return formulas;
}

// The outer vector has one entry for each formula, not for each typed line. In the row
// CommaAtTheLineEndGoesOn five typed lines give two formulas: a comma at the end joins the first
// three lines, the blank fourth gives nothing, and the fifth stands alone.
struct ReadCase {
  const char* name;
  std::string typed;
  // A variable written as x with an index, or as a bare number in braces, keeps that index as its
  // number. In rows made of names alone the names are numbered from 1 in the order they first
  // appear, so "p v" followed by "{q}" is expected as {1, 2}.
  std::vector<Clauses> formulas;
};

// The fixture holds nothing of its own. It exists so that GetParam has the row type of this table
// and so that INSTANTIATE_TEST_SUITE_P can name the table it feeds; the other parameterised
// fixtures below work the same way.
class AcceptedTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(AcceptedTest, YieldsTheClausesOfEachFormulaLine) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  // The test stops here on a refusal, since the clauses of a refused text are not what the row is
  // about. The streamed part is evaluated only when the assertion fails, which is when the refusal
  // holds a value, so the dereference needs no check of its own.
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  EXPECT_EQ(FormulasOf(read.formulas), GetParam().formulas);
}

// One formula.
std::vector<Clauses> One(Clauses clauses) {
  // The braces wrap the clauses into a list of one formula, so a row written with One also claims
  // that the whole text, however many line breaks it has, gives a single formula. One({{}}) is one
  // formula with one empty clause, not a formula without clauses.
  return {std::move(clauses)};
}

// "{x1, ..., xn" with the literals of more after them, and "}": a clause
// longer than is searched for a literal it holds.
std::string LongClause(const std::string& letter, int n, const std::string& more) {
  // Each of the n literals is followed by a comma, so the text in more joins on directly.
  // LongClause("x", 17, "-x3, x2") is "{x1, x2, ..., x17, -x3, x2}": 19 literals typed, of which
  // x2 is a repeat and -x3 is new, because a literal and its negation are different literals.
  std::string typed = "{";
  for (int k = 1; k <= n; ++k) typed += letter + std::to_string(k) + ", ";
  return typed + more + "}";
}

// 1, ..., n followed by more.
std::vector<int> Upto(int n, std::vector<int> more) {
  // The expected side of a LongClause row: more holds only those literals of the typed tail that
  // are no repeats, in typed order. For the tail "x3, -x3, X20, x21, 1, -x3" behind x1 to x20 that
  // is {-3, 21}, because x3, X20, 1 and the second -x3 are held already.
  std::vector<int> literals;
  for (int k = 1; k <= n; ++k) literals.push_back(k);
  literals.insert(literals.end(), more.begin(), more.end());
  return literals;
}

// The row LongClauseKeepsEachLiteralOnce needs its second clause: x1 to x17 and -x3 all stand in
// the first clause too, so if anything of the first were still looked up, the second would come
// out short. LongClauseOfNamesKeepsEachOnce shows the numbering: p1 to p18 take 1 to 18, q takes
// 19, and the short clause "{q, p1}" behind it must still give {19, 1}.
INSTANTIATE_TEST_SUITE_P(
    Notation, AcceptedTest,
    ::testing::Values(
        ReadCase{"DefaultLine",
                 "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\r\n",
                 One({{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}})},
        ReadCase{"UpperXAndNoX", "{X7}, {7}, {x7, -7, -X7}", One({{7}, {7}, {7, -7}})},
        ReadCase{"BlanksAroundTheSign", "{ -  x3 ,\tx_4 }", One({{-3, 4}})},
        ReadCase{"LeadingZeros", "{x007}", One({{7}})},
        ReadCase{"SignBetweenXAndItsIndex", "{x-3}, {X¬2, x−1}", One({{-3}, {-2, -1}})},
        // A line whose connectives all stand inside braces is a clause set,
        // where ∨ separates literals as a comma does; v is a variable there.
        ReadCase{"OrInsideBracesSeparatesLiterals", "{x1}, {¬x1 ∨ x2}, {x3 or x4 | x1}",
                 One({{1}, {-1, 2}, {3, 4, 1}})},
        ReadCase{"LargestIndex", "{x32767, -x32767}", One({{32767, -32767}})},
        ReadCase{"NegationSignFromDocuments", "{x1}, {¬x1, x2}, {−x2, –x3}",
                 One({{1}, {-1, 2}, {-2, -3}})},
        ReadCase{"SubscriptDigits", "{x₁₂, ¬x₃}, {x1₂}", One({{12, -3}, {12}})},
        ReadCase{"ByteOrderMarkAtTheStart", "\xEF\xBB\xBF{x1}, {-x1, x2}, {-x2}",
                 One({{1}, {-1, 2}, {-2}})},
        ReadCase{"UnicodeBlanks", "{x1},\u00A0{-x1}\u2009,\u202F{x2\u3000}\u200B,\u2003{x3}",
                 One({{1}, {-1}, {2}, {3}})},
        ReadCase{"TabsAndFormFeeds", "\t{x1},\t\f{x2}\v{x3}", One({{1}, {2}, {3}})},
        ReadCase{"EmptyItemsAreSkipped", "{x1,}, {x1,,x2}, {,x3}", One({{1}, {1, 2}, {3}})},
        ReadCase{"EmptyClauses", "{}, {,}, { , }", One({{}, {}, {}})},
        ReadCase{"LiteralOnceOnly", "{x1, x1, X1, 1}, {x1, -x1}", One({{1}, {1, -1}})},
        // Past the first few literals, a clause looks its literals up in a
        // table, which the next clause starts empty.
        ReadCase{"LongClauseKeepsEachLiteralOnce",
                 LongClause("x", 20, "x3, -x3, X20, x21, 1, -x3") + ", " +
                     LongClause("x", 17, "-x3, x2"),
                 One({Upto(20, {-3, 21}), Upto(17, {-3})})},
        ReadCase{"LongClauseOfNamesKeepsEachOnce",
                 LongClause("p", 18, "p1, ¬p1, q, p2, q") + ", {q, p1}",
                 One({Upto(18, {-1, 19}), {19, 1}})},
        ReadCase{"ClausesWithoutComma", "{x1}{x2}", One({{1}, {2}})},
        ReadCase{"SeveralCommasBetweenClauses", "{x1},,{x2}", One({{1}, {2}})},
        ReadCase{"CommasAroundTheClauses", ",{x1},", One({{1}})},
        ReadCase{"OuterSetBraces", "{{x1}, {-x1, x2}}", One({{1}, {-1, 2}})},
        ReadCase{"OuterSetWithBlanksAndCommasBehind", " { {x1} {x2} } , ", One({{1}, {2}})},
        ReadCase{"OuterSetOfTheEmptyClause", "{{}}", One({{}})},
        ReadCase{"OuterBraceSuppliedAtTheLineEnd", "{{x1}, {x2}", One({{1}, {2}})},
        ReadCase{"LineWithoutBraces", "x1, -x2", One({{1, -2}})},
        ReadCase{"ClauseSetWithLatexBraces", "$\\{\\{\\neg x_1, x_{2}\\}, \\{x_1\\}\\}$",
                 One({{-1, 2}, {1}})},
        ReadCase{"ClauseSetWithTheSetMacro", "\\set{x1, x2}, \\set{\\neg x1}", One({{1, 2}, {-1}})},
        ReadCase{"SetOfSetsWithTheSetMacro", "$\\set{\\set{x1}, \\set{x2}}$", One({{1}, {2}})},
        ReadCase{"OpenClauseClosedAtTheLineEnd", "{x1}, {x2", One({{1}, {2}})},
        ReadCase{"OpenEmptyClauseAtTheLineEnd", "{x1}, {", One({{1}, {}})},
        ReadCase{"EveryKindOfLineBreak", "{x1}\n{x2}\r\n{x3}\r{x4}\u2028{x5}\u2029{x6}\u0085{x7}",
                 std::vector<Clauses>{{{1}}, {{2}}, {{3}}, {{4}}, {{5}}, {{6}}, {{7}}}},
        // A comma at the line's end goes on on the next line unless that is
        // blank; at the end it is skipped.
        ReadCase{"CommaAtTheLineEndGoesOn", "{x1}, {x2,\r\nx3},\r\n{x4},\r\n\r\n{x5},",
                 std::vector<Clauses>{{{1}, {2, 3}, {4}}, {{5}}}},
        ReadCase{"FinalDot", "{x1}, {x2}.\r\nx1, x2.", std::vector<Clauses>{{{1}, {2}}, {{1, 2}}}},
        ReadCase{"LinesOfBlanksAreNoFormulas", "\r\n\r\n{x1}\r\n \t\r\n\r\n\u00A0\r\n{x2}\r\n\r\n",
                 std::vector<Clauses>{{{1}}, {{2}}}},
        ReadCase{"ByteOrderMarkAtALineStart", "{x1}\r\n\xEF\xBB\xBF{x2}",
                 std::vector<Clauses>{{{1}}, {{2}}}},
        // A v behind a literal is ∨, at a line's end too, so that the line
        // goes on: p ∨ {q}.
        ReadCase{"VeeAtTheLineEndGoesOnToABrace", "p v\r\n{q}", One({{1, 2}})}),
    test::RowName());

// "p1 J p2 J ... J pn", J the joiner: a side longer than is searched for
// a literal it holds.
std::string Joined(const std::string& letter, int n, const std::string& joiner) {
  // The first literal is written outside the loop, so n must be at least 1. The joiner may also
  // close one clause and open the next: Joined("{-p", 16, ", q}, ") + ", q}" is "{-p1, q}, {-p2,
  // q}, ..., {-p16, q}", which is how the expected texts of the long sides are made.
  std::string typed = letter + "1";
  for (int k = 2; k <= n; ++k) typed += joiner + letter + std::to_string(k);
  return typed;
}

// Line and column count from 1, and the column counts characters, not bytes. Both are 0 when the
// text holds no formula at all, as for an empty text or one of blank lines, because there is no
// place to point at.
struct RefusedCase {
  const char* name;
  std::string typed;
  int32_t line;
  int32_t column;
  // Compared by find, so the rest of the sentence may be reworded without touching the row. Rows
  // quote the offending piece between „ and “ where it matters that exactly this piece, and not
  // more or less of the text, is named.
  std::string gist;  // a piece of the explanation
};

// Two tables feed this fixture, one for clause sets and one for formulas with connectives. Their
// prefixes, Notation and FormulaNotation, must differ, because GoogleTest builds the name of a
// suite from prefix and fixture.
class RefusedTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusedTest, NamesTheFirstOffendingPlace) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  // Stops the test when the text was accepted, because the checks below dereference the refusal.
  // The message gives the number of formulas read instead, as there is no explanation to print.
  ASSERT_TRUE(read.refusal.has_value())
      << "read as " << FormulasOf(read.formulas).size() << " formulas";
  EXPECT_EQ(read.refusal->box, Refusal::Box::Formulas);
  // Line and column are checked apart from the explanation, so a failure shows whether the place
  // or the wording is off. For "{x1 x2, y}" the place must be column 5, where x2 stands without a
  // comma before it.
  EXPECT_EQ(read.refusal->line, GetParam().line);
  EXPECT_EQ(read.refusal->column, GetParam().column);
  EXPECT_NE(read.refusal->explanation.find(GetParam().gist), std::string::npos)
      << read.refusal->explanation;
}

// count unit clauses {x1}, {x2}, ...
std::string Units(int count) {
  // The clauses stand side by side without commas, which the notation accepts. The index is i %
  // 30000 + 1, so it stays in 1 to 30000 at any count: i = 1 gives x2, i = 29999 gives x30000, i =
  // 30000 gives x1. Past 30000 the clauses repeat, and the limit tests rely on repeated clauses
  // being counted again.
  std::string line;
  for (int i = 1; i <= count; ++i) line += "{x" + std::to_string(i % 30000 + 1) + "}";
  return line;
}

// One clause of the literals 1 to count, and -1.
std::string Wide(int count) {
  // The closing -1 is a literal of its own beside 1, so the clause has count + 1 distinct
  // literals: Wide(32766) reaches 32767 and is accepted, Wide(32767) has one too many. The last
  // three characters are "-1}", so the minus stands in column size() - 2, and text inserted at
  // size() - 3 goes right before it.
  std::string line = "{";
  for (int i = 1; i <= count; ++i) line += std::to_string(i) + ",";
  return line + "-1}";
}

// count conjuncts p, joined by ∧, and what follows them.
std::string Conjuncts(int count, const std::string& behind) {
  // Conjuncts(3, " → q") is "p ∧ p ∧ p → q". The variable is the same throughout, so only the
  // number of conjuncts can reach a limit, not the number of variables.
  std::string line;
  for (int i = 0; i < count; ++i) line += i == 0 ? "p" : " ∧ p";
  return line + behind;
}

// The column of the conjunct numbered from 1 in Conjuncts: each before it
// takes four characters.
int32_t ConjunctColumn(int conjunct) {
  // " ∧ p" is four characters, though ∧ alone takes three bytes in UTF-8, so size() of the text
  // would not give the column. In "p ∧ p ∧ p" the third conjunct stands in column 2 * 4 + 1 = 9.
  return (conjunct - 1) * 4 + 1;
}

// Every index and a name, joined by ∨: 32768 variables. The bytes before
// the name are its characters but for the two bytes more of each ∨.
std::string AllIndicesOrAndAName() {
  // The joiner in the loop is the ASCII letter v, read as ∨ between literals, so up to the name
  // each character is one byte. That is why the row can take the byte offset of the name plus 1 as
  // its column.
  std::string line;
  for (int i = 1; i <= 32767; ++i) line += "x" + std::to_string(i) + " v ";
  // The real ∨ behind p gives rfind("p ∨") something to find that occurs once. As x1 to x32767 are
  // one disjunction with p, the name is both the 32768th literal and the 32768th variable, and the
  // row expects the refusal that speaks of the variable.
  return line + "p ∨ q";
}

// Every index and a name: 32768 variables.
std::string AllIndicesAndAName() {
  // The indices are split over two clauses so that only the limit of variables is passed: the
  // first clause has 32766 literals, the second just 32767 and p. The comma before the first
  // closing brace is an empty item and is skipped. The text ends in "p}", so p stands in column
  // size() - 1.
  std::string line = "{";
  for (int i = 1; i <= 32766; ++i) line += std::to_string(i) + ",";
  return line + "}, {32767, p}";
}

// The computed columns follow from the helpers. Units(32767).size() + 1 is where the 32768th
// clause opens, as the text is ASCII. Inserting "1,2,2," before the "-1}" of Wide(32767) moves the
// minus six places, from size() - 2 to size() + 4. In ColumnCountsCharacters the semicolon is the
// 12th character but the 18th byte, so a column counted in bytes would fail there.
INSTANTIATE_TEST_SUITE_P(
    Notation, RefusedTest,
    ::testing::Values(
        RefusedCase{"LetterOutsideAToZ", "{ä}, {-ä, b}, {-b}", 1, 2,
                    "„ä“ gehört zu keiner Variablen"},
        RefusedCase{"Semicolon", "{x1}; {-x1}", 1, 5, "„;“ trennt hier nichts"},
        RefusedCase{"CommaForgotten", "{x1}, {-x1 x2}, {-x2}", 1, 12, "Vor „x2“ fehlt ein Komma"},
        RefusedCase{"TwoLiteralsJoined", "{x1x2}", 1, 4, "Vor „x2“ fehlt ein Komma"},
        RefusedCase{"BlankInsideAnIndex", "{x1 2}", 1, 5, "Vor „2“ fehlt ein Komma"},
        RefusedCase{"NegatedLiteralWithoutComma", "{1 -2}", 1, 4, "Vor „-2“ fehlt ein Komma"},
        RefusedCase{"IndexZero", "{x0}, {-x0}", 1, 2, "„x0“: Der Index muss zwischen 1 und 32767"},
        RefusedCase{"IndexTooLarge", "{x1}, {x32768}", 1, 8, "„x32768“"},
        RefusedCase{"SmallestSixteenBitNumber", "{-x32768}", 1, 2, "„-x32768“"},
        RefusedCase{"ManyDigits", "{x99999999999999999999}", 1, 2, "zwischen 1 und 32767"},
        RefusedCase{"SignWithoutVariable", "{x1, -}", 1, 7, "Nach „-“ fehlt die Variable"},
        // x is a variable of its own: an index is written right behind it.
        RefusedCase{"BlankAfterTheX", "{x 3}", 1, 4, "Vor „3“ fehlt ein Komma"},
        // One sign may stand between x and its index, not two.
        RefusedCase{"SignBeforeAndAfterTheX", "{-x-3}", 1, 4,
                    "„-x-3“: Ein Literal hat höchstens ein Vorzeichen"},
        RefusedCase{"TwoSigns", "{--x1}", 1, 3, "„--“: Ein Literal hat höchstens ein Vorzeichen"},
        RefusedCase{"SignsAroundTheX", "{¬x-1}", 1, 4, "höchstens ein Vorzeichen"},
        RefusedCase{"DecimalPoint", "{x1.5}", 1, 4, "„.“ gehört nicht in einen Index"},
        RefusedCase{"ControlCharacter", "{x1}\x01", 1, 5, "„U+0001“"},
        // A quote writes what would turn a terminal's line around as its code.
        RefusedCase{"RightToLeftOverride", "{x1 \u202E x2}", 1, 5, "„U+202E“ gehört nicht"},
        RefusedCase{"RightToLeftOverrideInAQuote", "{{x1}} y\u202Ez", 1, 8,
                    "„yU+202Ez“ folgt auf die schließende"},
        RefusedCase{"BraceInsideAClause", "{x1, {x2}}", 1, 6, "„{“ steht in einer Klausel"},
        RefusedCase{"VeeInsideBracesIsAVariable", "{p v q}", 1, 4, "Vor „v“ fehlt ein Komma"},
        RefusedCase{"NegatedSet", "¬{p, q}", 1, 1,
                    "„¬{“: Eine verneinte Menge ist nicht in Normalform"},
        RefusedCase{"NegatedClause", "{p}, -{q}", 1, 6, "verneinte Menge"},
        RefusedCase{"NegatedSetInsideAClause", "{p, -{q}}", 1, 5, "„-{“: Eine verneinte Menge"},
        RefusedCase{"AndInsideBraces", "{p ∧ q}, {r}", 1, 4, "Vor „∧“ fehlt ein Komma"},
        RefusedCase{"CloseWithoutOpen", "{x1}}", 1, 5, "keine öffnende „{“"},
        RefusedCase{"CloseInAClauseWithoutBraces", "x1, x2}", 1, 7, "keine öffnende „{“"},
        RefusedCase{"SetOpenedOnTheLineBefore", "{\r\n{p}, {¬p, q}\r\n}", 3, 1,
                    "„}“ schließt eine Klauselmenge, deren „{“ auf einer früheren Zeile steht"},
        RefusedCase{"LabelsOfClauses", "C1 = {p}, C2 = {¬p, q}", 1, 11,
                    "„C2 =“ benennt eine Klausel: Namen von Klauseln werden nicht gelesen, nur "
                    "ein Name der ganzen Quarnelle am Anfang der Zeile; ohne sie lautet die "
                    "Klauselmenge „{p}, {¬p, q}“."},
        // Literals beside braced clauses were read as one more clause.
        RefusedCase{"LiteralsBeforeABrace", "x1, {x2}", 1, 1, "„x1“ steht neben Klauseln"},
        RefusedCase{"LiteralsBetweenClauses", "{x1}, x2, {x3}", 1, 7, "die Klausel „{x2}“"},
        RefusedCase{"LiteralsAfterTheLastClause", "{x1}, -x3, x4", 1, 7, "die Klausel „{-x3}“"},
        RefusedCase{"CnfWithoutItsWedges", "{¬p, q}, p, ¬q", 1, 10,
                    "„p“ steht neben Klauseln, aber außerhalb der geschweiften Klammern: Schreiben "
                    "Sie die Klausel „{p}“; in der Formelschreibweise verbindet ∧ die Klauseln"},
        RefusedCase{"UnitsWithoutBraces", "{¬q, ¬p}, {¬r, p}, q, r", 1, 20, "„{q}“"},
        RefusedCase{"LiteralsOnTheNextLine", "{x1},\r\nx2", 2, 1, "„{x2}“"},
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
        // Repeats of a literal do not count towards the limit, in either
        // notation.
        RefusedCase{"TooManyLiteralsBehindRepeats",
                    Wide(32767).insert(Wide(32767).size() - 3, "1,2,2,"), 1,
                    static_cast<int32_t>(Wide(32767).size()) + 4, "„-1“ ist das 32768."},
        RefusedCase{"TooManyLiteralsOfADisjunctionBehindRepeats",
                    Joined("x", 32767, " | ") + " | x1 | x2 | ~x1", 1,
                    static_cast<int32_t>(Joined("x", 32767, " | ").size()) + 14, "ist das 32768."},
        // A letter's index is right behind it and ends at its last digit.
        RefusedCase{
            "NameAndIndexApart", "{p 1}", 1, 4,
            "Vor „1“ fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. "
            "B. {x1, -x2}. Der Index eines Buchstabens steht ohne Leerzeichen dahinter"},
        RefusedCase{"LetterBehindAnIndex", "{p1q}", 1, 4, "Vor „q“ fehlt ein Komma"},
        RefusedCase{"LetterBehindAnXIndex", "{x1e3}", 1, 4, "Vor „e3“ fehlt ein Komma"},
        RefusedCase{"UnderscoreWithoutName", "{_1}", 1, 2, "„_“ steht hier ohne Buchstaben"},
        RefusedCase{"ReservedWord", "{p, true}", 1, 5, "„true“ ist ein Schlüsselwort"},
        RefusedCase{"WordTooLong", "{" + std::string(33, 'w') + "}", 1, 2, "höchstens 32 Zeichen"},
        RefusedCase{"LetterOutsideAsciiInAWord", "{regenä}", 1, 7, "„ä“ gehört zu keiner"},
        RefusedCase{"BraceOpenedOnTheNextLine", "{x1}, {x2,\r\n{x3}", 2, 1,
                    "„{“ steht in einer Klausel"},
        RefusedCase{"NameIndexTooLarge", "{p32768}", 1, 2,
                    "„p32768“: Der Index eines Buchstabens muss zwischen 0 und 32767"},
        RefusedCase{"TooManyVariablesWithNames", AllIndicesAndAName(), 1,
                    static_cast<int32_t>(AllIndicesAndAName().size()) - 1,
                    "„p“ ist die 32768. verschiedene Variable der Quarnelle"}),
    test::RowName());

// For texts whose variables have names: the expected side writes the names, where a ReadCase has
// numbers only. A reading that numbers its variables well but mixes up their names fails here.
struct PublishedCase {
  const char* name;
  std::string typed;
  // One string for each formula, with its clauses separated by a comma and a blank. The spelling
  // is evened out: x_{1} and X₂ are expected as x1 and x2, and a negation as "-", whatever sign,
  // word or command was typed.
  std::vector<std::string> formulas;  // by ClausesText
};

// The rows fix how an implication turns into clauses: each part of a premise joined by ∨ is paired
// with each part of a conclusion joined by ∧. "p ∨ r → q ∧ s" gives 2 * 2 = 4 clauses, {-p, q},
// {-p, s}, {-r, q}, {-r, s}, the premise varying slowest. A premise joined by ∧ stays together
// instead: "p ∧ q → r" is the one clause {-p, -q, r}.
class PublishedTest : public ::testing::TestWithParam<PublishedCase> {};

TEST_P(PublishedTest, ReadsAsItsAuthorMeantIt) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  // Collected in full before the comparison, so that a wrong number of formulas shows up together
  // with their texts instead of stopping at the first one that differs.
  std::vector<std::string> formulas;
  for (int32_t i = 0; i < read.formulas.Count(); ++i) {
    formulas.push_back(ClausesText(read.formulas.At(i)));
  }
  EXPECT_EQ(formulas, GetParam().formulas);
}

// Exercises as textbooks, lecture notes and exercise sheets write them.
INSTANTIATE_TEST_SUITE_P(
    FormulaNotation, PublishedTest,
    ::testing::Values(
        PublishedCase{"ImplicationsWithTopAndBottom",
                      "(p ∧ q → r) ∧ (⊤ → p) ∧ (⊤ → q) ∧ (r → ⊥)",
                      {"{-p, -q, r}, {p}, {q}, {-r}"}},
        PublishedCase{"OneZeroAndEmptyPremise",
                      "(1 → p) ∧ (p ∧ q → 0) ∧ (→ q) ∧ ( → r)",
                      {"{p}, {-p, -q}, {q}, {r}"}},
        PublishedCase{"EmptySetPremiseAndEmptyConclusion",
                      "(∅ → p) ∧ (\\emptyset → q) ∧ (p ∧ q →)",
                      {"{p}, {q}, {-p, -q}"}},
        PublishedCase{"FactAndGoalOnLinesOfTheirOwn",
                      "p ∧ q →\r\nD ←\r\nq ← p ∧ r",
                      {"{-p, -q}", "{D}", "{-p, -r, q}"}},
        // A line that ends in an arrow is a goal where the next line is
        // blank or stands on its own: with an arrow, a mark, a name or a
        // brace.
        PublishedCase{"GoalsBeforeLinesOfTheirOwn",
                      "p ∧ q →\r\nr ∧ s →\r\na) p →\r\nb) r → s\r\np →\r\nF = r\r\n"
                      "q →\r\n{r}\r\nq →\r\n\r\nr",
                      {"{-p, -q}", "{-r, -s}", "{-p}", "{-r, s}", "{-p}", "{r}", "{-q}", "{r}",
                       "{-q}", "{r}"}},
        PublishedCase{"LettersTAndFAsConstants",
                      "(T -> r) & (p -> F) & (r & p -> q)",
                      {"{r}, {-p}, {-r, -p, q}"}},
        PublishedCase{"TAndFAsVariablesWhereTheyAreNotAlone",
                      "T ∧ (T → F) ∧ (F ∧ T → p)",
                      {"{T}, {-T, F}, {-F, -T, p}"}},
        PublishedCase{"TheNameFIsNoConstant", "F = (T → p) ∧ (p → q)", {"{p}, {-p, q}"}},
        PublishedCase{"WebCopiedConstants", "(┬ → p) ∧ (p → ┴)", {"{p}, {-p}"}},
        PublishedCase{
            "ConstantWords", "(true → p) ∧ (p → FALSCH) ∧ (Wahr → q)", {"{p}, {-p}, {q}"}},
        PublishedCase{"TopArrowBottomIsTheEmptyClause", "(⊤ → ⊥) ∧ p", {"{}, {p}"}},
        PublishedCase{
            "TrueClausesGiveNone", "(p → ⊤) ∧ (⊥ → q) ∧ 1 ∧ (p ∨ ⊤) ∧ (¬⊥ ∨ q) ∧ r", {"{r}"}},
        PublishedCase{
            "FalseAddsNoLiteral", "(p ∨ ⊥) ∧ (q ∨ ¬⊤ ∨ r) ∧ (p ∧ ⊤ → q)", {"{p}, {q, r}, {-p, q}"}},
        PublishedCase{"DisjunctivePremiseConjunctiveConclusion",
                      "(p ∨ r → q ∧ s) ∧ (p → q ∧ r)",
                      {"{-p, q}, {-p, s}, {-r, q}, {-r, s}, {-p, q}, {-p, r}"}},
        PublishedCase{"SetPremise", "({A, B} → C) ∧ ({} → A) ∧ {B}", {"{-A, -B, C}, {A}, {B}"}},
        PublishedCase{
            "CnfWithConnectives", "(¬p ∨ q) ∧ (¬q ∨ r) ∧ p ∧ ¬r", {"{-p, q}, {-q, r}, {p}, {-r}"}},
        PublishedCase{"CnfWithBracedClauses", "{¬p, q} ∧ {p} ∧ ¬q", {"{-p, q}, {p}, {-q}"}},
        PublishedCase{"HundredParenthesesDeep",
                      std::string(100, '(') + "p ∧ q" + std::string(100, ')'),
                      {"{p}, {q}"}},
        PublishedCase{"NestedParenthesesFlattened",
                      "((p ∨ (q ∨ ¬r))) ∧ (s ∧ (u ∧ w))",
                      {"{p, q, -r}, {s}, {u}, {w}"}},
        PublishedCase{"AsciiSpellings",
                      "(-p | q) & !q && ~r /\\ (p \\/ s) ^ (a => b) ^ (b -> c) ^ (c --> d)",
                      {"{-p, q}, {-q}, {-r}, {p, s}, {-a, b}, {-b, c}, {-c, d}"}},
        PublishedCase{"WordSpellings",
                      "p and not q und (nicht r oder s) and (p or q)",
                      {"{p}, {-q}, {-r, s}, {p, q}"}},
        PublishedCase{"ArrowSpellings",
                      "(a ⇒ b) ∧ (b ⟹ c) ∧ (c ⟶ d) ∧ (e ⇐ d) ∧ (f <- e)",
                      {"{-a, b}, {-b, c}, {-c, d}, {-d, e}, {-e, f}"}},
        PublishedCase{"VeeBetweenLiterals", "p V ¬q\r\n(p v q) ∧ v", {"{p, -q}", "{p, q}, {v}"}},
        PublishedCase{"VeeBehindAConstantAsBeforeIt", "0 v p\r\np v 0", {"{p}", "{p}"}},
        // A v that is the literal ends its line's formula as any literal does.
        PublishedCase{
            "VeeAloneBeforeABrace", "p, v\r\n{q}\r\nv\r\n{q}", {"{p, v}", "{q}", "{v}", "{q}"}},
        PublishedCase{"BlankAfterTheNegation", "¬ D ∧ (¬ A ∨ B)", {"{-D}, {-A, B}"}},
        PublishedCase{
            "LatexSource",
            "$(p \\land q \\rightarrow r) \\land (\\top \\to p) \\wedge (q \\vee \\neg r)$",
            {"{-p, -q, r}, {p}, {q, -r}"}},
        PublishedCase{
            "LatexDisplayWithNameAndSubscripts",
            "\\[ F_{2} = \\left( x_{1} \\land x_2 \\Rightarrow x_{3} \\right) \\land x_1 \\]",
            {"{-x1, -x2, x3}, {x1}"}},
        PublishedCase{"LatexAlignmentTieAndSpaces",
                      "F &= (p \\lor~\\neg q)\\,\\land\\; (\\top \\implies q) \\\\",
                      {"{p, -q}, {q}"}},
        PublishedCase{"LatexTextNamesAndGroups",
                      "\\text{Sa} = (\\mathit{rain} \\to \\mathrm{wet}) \\land \\neg{b} \\land "
                      "\\text{has\\_friends}",
                      {"{-rain, wet}, {-b}, {has_friends}"}},
        PublishedCase{"BackslashCommandRightAfterASlash", "p/\\neg q", {"{p}, {-q}"}},
        PublishedCase{"Words",
                      "(rain → wet) ∧ rain ∧ (has_friends ∧ AK → happy2)",
                      {"{-rain, wet}, {rain}, {-has_friends, -AK, happy2}"}},
        PublishedCase{"XAloneAndWithIndices",
                      "(x ∧ y → z) ∧ x_1 ∧ (x_{1} → X₂) ∧ p_{13}",
                      {"{-x, -y, z}, {x1}, {-x1, x2}, {p13}"}},
        PublishedCase{"NamesOfFormulas",
                      "F_3 = p ∧ ¬q\r\nH := (p → q)\r\nF 3 ≡ p ∨ ¬q\r\nM \\equiv p\r\nG={p}",
                      {"{p}, {-q}", "{-p, q}", "{p, -q}", "{p}", "{p}"}},
        PublishedCase{"EnumerationMarks",
                      "a) {p}, {¬p}\r\n(b) p ∧ ¬p\r\n1. p → q\r\n2) p\r\n3a) p\r\nb) H = p ∧ q",
                      {"{p}, {-p}", "{p}, {-p}", "{-p, q}", "{p}", "{p}", "{p}, {q}"}},
        PublishedCase{"ParenthesisedLetterIsNoMarkBeforeAConnectiveOrAlone",
                      "(a) ∧ b\r\n(a) → b\r\n(q)\r\n(q).",
                      {"{a}, {b}", "{-a, b}", "{q}", "{q}"}},
        PublishedCase{"GoesOnAfterConnectivesAndInParentheses",
                      "(p → q) ∧\r\n(¬q ∨\r\ns)\r\n(p ∧\r\nq → r)",
                      {"{-p, q}, {-q, s}", "{-p, -q, r}"}},
        PublishedCase{"ClauseGoesOnAfterAComma",
                      "{¬p,¬t,s}, {r}, {¬q,¬r,s},\r\n{¬t, p}, {t}, {¬r,¬t,¬s}",
                      {"{-p, -t, s}, {r}, {-q, -r, s}, {-t, p}, {t}, {-r, -t, -s}"}},
        PublishedCase{"FinalDot", "(p → q) ∧ p.\r\nF = p ∨ q .", {"{-p, q}, {p}", "{p, q}"}},
        PublishedCase{"SignBetweenXAndItsIndex", "(p → x-3) ∧ p", {"{-p, -x3}, {p}"}}),
    test::RowName());

// Where something is missing at the end of a line, the column is one past the last character: 4
// for "p ∧" and for "F =". An unclosed parenthesis is named at its opening instead, so "(p ∧ q" is
// refused at column 1. NestedTooDeep pairs with the accepted row HundredParenthesesDeep: 100
// levels are read, and the 101st opening one is refused where it stands.
INSTANTIATE_TEST_SUITE_P(
    FormulaNotation, RefusedTest,
    ::testing::Values(
        RefusedCase{"ArrowAtALineEndBeforeAPlainLine", "A ∧ B →\r\nC", 1, 7,
                    "„→“ am Ende der Zeile ist hier mehrdeutig"},
        RefusedCase{"ArrowBehindASetAtALineEnd", "{A, B} →\r\nC ∧ D", 1, 8, "mehrdeutig"},
        RefusedCase{"LeftArrowWithoutPremiseAtALineEnd", "D ←\r\nq ∧ r", 1, 3,
                    "oder ⊤ für eine leere Prämisse"},
        RefusedCase{"ArrowAtALineEndBeforeLatexAndADot", "$p ∧ q →$.\r\nC", 1, 8, "mehrdeutig"},
        RefusedCase{"ArrowsChained", "p → q → r", 1, 7,
                    "Pfeile lassen sich nicht aneinanderreihen"},
        RefusedCase{"OrOfAnAnd", "p ∨ q ∧ r", 1, 5,
                    "„q ∧ r“: Die Formel ist weder in konjunktiver Normalform noch in "
                    "Implikationsform (ein ∨ verbindet hier ein ∧)"},
        RefusedCase{"ImplicationInAClause", "(p → q) ∨ r", 1, 1, "eine Implikation steht"},
        RefusedCase{"ImplicationInAConclusion", "p → (q → r)", 1, 5, "die Folgerung ist"},
        RefusedCase{"NegatedParenthesis", "¬(p ∧ q)", 1, 1, "Klammer lässt sich nicht verneinen"},
        RefusedCase{"NegatedSetInAFormula", "p ∧ ¬{q}", 1, 5, "verneinte Menge"},
        RefusedCase{"SemicolonBetweenImplications", "(p → q); (q → r)", 1, 8,
                    "„;“ wird nicht gelesen: Verbinden Sie die Teile einer Quarnelle mit ∧"},
        RefusedCase{"ColonBehindAName", "F1: (p → q)", 1, 3,
                    "„F1:“: Der Name einer Quarnelle steht vor „=“, z. B. F1 = (p → q)"},
        RefusedCase{"RemarkBehindTheFormula", "(p → q) (erfüllbar?)", 1, 9,
                    "„(erfüllbar?)“ steht hinter der Quarnelle und gehört nicht zu ihr"},
        RefusedCase{"ParenthesisBehindTheFormulaWithAConnective", "(p → q) (q → r)", 1, 9,
                    "Vor „(“ fehlt ein Junktor"},
        RefusedCase{"LineWrappedBeforeAConnective", "p ∨ q\r\n∧ r", 2, 1,
                    "„∧“ beginnt die Zeile, aber die Zeile davor hat die Quarnelle beendet"},
        RefusedCase{"ConnectiveAfterABlankLine", "p\r\n\r\n∧ r", 3, 1, "Vor „∧“ fehlt ein Literal"},
        RefusedCase{"Equivalence", "(p ↔ q)", 1, 4, "Äquivalenz"},
        RefusedCase{"BareNumber", "p ∧ 2", 1, 5, "„2“ ist keine Variable"},
        RefusedCase{"BareNumberNamesTheVariable", "p ∧ 17", 1, 5, "schreiben Sie x17"},
        RefusedCase{"CommaOutsideBraces", "(p ∨ q), r", 1, 8, "„,“ steht außerhalb"},
        // A comma between clauses makes the formula a clause set, which
        // the connective leaves.
        RefusedCase{"ConnectiveBesideACommaBetweenClauses", "p, q ∧ r", 1, 6,
                    "„∧“ gehört zur Formelschreibweise, die Quarnelle ist aber eine Klauselmenge"},
        RefusedCase{"ConnectiveBehindTheClauses", "{x1}, {¬x1} ∨ x2", 1, 13,
                    "„∨“ gehört zur Formelschreibweise"},
        RefusedCase{"MissingConnective", "p ∧ q r", 1, 7, "Vor „r“ fehlt ein Junktor"},
        RefusedCase{"ConnectiveAtTheEnd", "p ∧", 1, 4, "Nach „∧“ endet die Quarnelle"},
        RefusedCase{"ConnectiveBeforeABlankLine", "p ∧\r\n\r\nq", 1, 4, "Nach „∧“ endet"},
        RefusedCase{"ConnectiveAtTheStart", "∧ p", 1, 1, "Vor „∧“ fehlt ein Literal"},
        RefusedCase{"TwoConnectives", "p ∧ ∨ q", 1, 5, "Nach „∧“ fehlt ein Literal"},
        RefusedCase{"ParenthesisNeverClosed", "(p ∧ q", 1, 1, "nicht geschlossen"},
        RefusedCase{"ParenthesisOpenAtABlankLine", "(p ∧ q\r\n\r\nr)", 1, 1, "nicht geschlossen"},
        RefusedCase{"ParenthesisNeverOpened", "p ∧ q)", 1, 6, "keine öffnende „(“"},
        RefusedCase{"TwoNegations", "¬¬p ∧ q", 1, 2, "höchstens ein Vorzeichen"},
        RefusedCase{"NegationBeforeASignedIndex", "¬x-3 ∧ p", 1, 3, "höchstens ein Vorzeichen"},
        RefusedCase{"UnknownCommand", "\\bigwedge p", 1, 1, "„\\bigwedge“ gehört nicht"},
        RefusedCase{"SetMacroWithoutItsBrace", "\\set p ∧ q", 1, 1, "„\\set“ steht ohne „{“"},
        // A command cut short of a row's letters is unknown, not a row without its sign.
        RefusedCase{"CommandCutShort", "$\\lno p \\lan q$", 1, 2,
                    "„\\lno“ gehört nicht zur Schreibweise"},
        RefusedCase{"BackslashAlone", "p ∧ \\", 1, 5, "„\\“ gehört nicht zur Schreibweise"},
        RefusedCase{"GreekLetterAsAVariable", "p ∧ \\phi", 1, 5,
                    "„\\phi“ steht nur als Name einer Quarnelle"},
        RefusedCase{"GreekLetterTypedAsAVariable", "{p, φ}", 1, 5, "steht nur als Name"},
        RefusedCase{"NameInLowerCase", "p ≡ q ∧ r", 1, 1, "beginnt mit einem Großbuchstaben"},
        RefusedCase{"NameWithoutFormula", "{p}\r\nF =", 2, 4, "Nach „F =“ fehlt die Quarnelle"},
        RefusedCase{"MarkWithoutFormula", "a)", 1, 3, "Nach „a)“ fehlt die Quarnelle"},
        RefusedCase{"NameOnAContinuationLine", "(p ∧\r\nF = q)", 2, 3, "mitten in der Quarnelle"},
        RefusedCase{"VeeInsideABrace", "{p v q} ∧ r", 1, 4, "Vor „v“ fehlt ein Komma"},
        RefusedCase{"ReservedWordAsVariable", "p ∧ or", 1, 5, "Vor „or“ fehlt ein Literal"},
        // The parser descends into parentheses by recursion.
        RefusedCase{"NestedTooDeep", std::string(101, '(') + "p" + std::string(101, ')'), 1, 101,
                    "„(“ ist die 101. ineinander geschachtelte Klammer"},
        RefusedCase{"CharacterOutsideTheNotation", "p ∧ q # r", 1, 7, "„#“ gehört nicht"},
        RefusedCase{"PlaceAfterLongCharacters", "(¬x₁ ∧ ¬x₂) ∨ x₃", 1, 1, "ein ∨ verbindet"},
        // The limit of clauses holds while the formula is read: what
        // follows the clause too many is not read.
        RefusedCase{"TooManyConjuncts", Conjuncts(32768, " ∧ )"), 1, ConjunctColumn(32768),
                    "ist die 32768. Klausel der Quarnelle"},
        // Everything before "p" is ASCII, so its column is its byte offset + 1.
        RefusedCase{"TooManyVariablesInAFormula", AllIndicesOrAndAName(), 1,
                    static_cast<int32_t>(AllIndicesOrAndAName().rfind("p ∨")) + 1,
                    "„p“ ist die 32768. verschiedene Variable"}),
    test::RowName());

// Mark and clauses belong together: a letter in parentheses is either taken off as the mark or
// stays in the formula. "(a) ∧ b" has no mark and the clauses {a}, {b}; "(b) p ∧ ¬p" has the mark
// "(b)", and no b is left in its clauses.
struct MarkCase {
  const char* name;
  std::string typed;
  // Expected as typed, with its parentheses: "(b)" and "c)" are different marks. An empty string
  // says that the formula has none.
  std::string mark;     // empty for none
  std::string clauses;  // by ClausesText
};

class MarkTest : public ::testing::TestWithParam<MarkCase> {};

// In "(b) V c → q" the V stands between two literals and is read as ∨, so b is part of the premise
// and the implication splits into {-b, q} and {-c, q}. In "(b) V → q" an arrow follows instead, so
// V is a variable and (b) a mark.
TEST_P(MarkTest, TakesAMarkOffOnlyWhereAFormulaFollows) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  // A mark must not turn into a formula of its own, nor split the line, so the count is checked
  // before At(0) is used.
  ASSERT_EQ(read.formulas.Count(), 1);
  EXPECT_EQ(read.formulas.At(0).Mark(), GetParam().mark);
  EXPECT_EQ(ClausesText(read.formulas.At(0)), GetParam().clauses);
}

// "(x)" at a line's start is a mark before a formula, not before a
// connective, an arrow or the line's end, where it is a formula itself;
// before LaTeX's mathematics it is a mark, and before v or V as a variable.
INSTANTIATE_TEST_SUITE_P(
    Notation, MarkTest,
    ::testing::Values(
        MarkCase{"ParenthesisedLetterBeforeAFormula", "(b) p ∧ ¬p", "(b)", "{p}, {-p}"},
        MarkCase{"ParenthesisedLetterBeforeAConnective", "(a) ∧ b", "", "{a}, {b}"},
        MarkCase{"ParenthesisedLetterBeforeAnArrow", "(p) → q", "", "{-p, q}"},
        MarkCase{"ParenthesisedLetterAlone", "(q)", "", "{q}"},
        MarkCase{"ParenthesisedLetterInMathematics", "$(q)$", "", "{q}"},
        MarkCase{"MarkBeforeMathematics", "(c) $ \\rightarrow x_2 $", "(c)", "{x2}"},
        MarkCase{"MarkBeforeMathematicsInParentheses", "(c) \\( \\to p \\)", "(c)", "{p}"},
        MarkCase{"MarkWithoutParenthesesBeforeMathematics", "c) $\\rightarrow x_2$", "c)", "{x2}"},
        MarkCase{"MarkBeforeVAndAnArrow", "(b) V → q", "(b)", "{-V, q}"},
        MarkCase{"MarkBeforeVAndAComma", "(c) V, p", "(c)", "{V, p}"},
        MarkCase{"MarkBeforeVAlone", "(d) v", "(d)", "{v}"},
        MarkCase{"MarkBeforeTheNameV", "(b) V = p ∧ q", "(b)", "{p}, {q}"},
        MarkCase{"VBetweenTwoLiteralsIsOr", "(b) V c → q", "", "{-b, q}, {-c, q}"}),
    test::RowName());

// A long side that makes one clause keeps each literal and constant once;
// one whose parts make a clause each keeps them all.
INSTANTIATE_TEST_SUITE_P(
    LongSides, PublishedTest,
    ::testing::Values(
        PublishedCase{"DisjunctionKeepsEachLiteralOnce",
                      Joined("p", 20, " ∨ ") + " ∨ p3 ∨ ¬p3 ∨ p20 ∨ ¬p3 ∨ ⊥ ∨ ⊥",
                      {"{" + Joined("p", 20, ", ") + ", -p3}"}},
        PublishedCase{"NextDisjunctionStartsAfresh",
                      "(" + Joined("p", 17, " ∨ ") + ") ∧ (" + Joined("p", 18, " ∨ ") + ")",
                      {"{" + Joined("p", 17, ", ") + "}, {" + Joined("p", 18, ", ") + "}"}},
        PublishedCase{"DisjunctionWithTrueBehindRepeatsGivesNoClause",
                      "(" + Joined("p", 17, " ∨ ") + " ∨ ⊥ ∨ ⊥ ∨ ⊤ ∨ p1) ∧ q",
                      {"{q}"}},
        PublishedCase{"PremiseKeepsEachLiteralOnce",
                      Joined("p", 17, " ∧ ") + " ∧ p1 ∧ ⊤ ∧ p2 ∧ ⊤ → q ∨ q ∨ ¬p1",
                      {"{" + Joined("-p", 17, ", ") + ", q}"}},
        PublishedCase{"PremiseWithFalseBehindRepeatsGivesNoClause",
                      "(" + Joined("p", 17, " ∧ ") + " ∧ ⊤ ∧ p1 ∧ ⊥ → q) ∧ r",
                      {"{r}"}},
        PublishedCase{"DisjunctionPremiseGivesAClauseForEachPart",
                      "(" + Joined("p", 16, " ∨ ") + " ∨ p1 ∨ p1 → q) ∧ r",
                      {Joined("{-p", 16, ", q}, ") + ", q}, {-p1, q}, {-p1, q}, {r}"}},
        PublishedCase{"ConjunctionConclusionGivesAClauseForEachPart",
                      "r → " + Joined("p", 16, " ∧ ") + " ∧ p2 ∧ p2",
                      {Joined("{-r, p", 16, "}, ") + "}, {-r, p2}, {-r, p2}"}}),
    test::RowName());

// The texts in this table differ in how the name is written and in the sign behind it: "=", ":="
// and "≡" each introduce a formula here. What stands behind the sign is not checked beyond being
// accepted.
struct NameCase {
  const char* name;
  std::string typed;
  // The name's letters and its index; -1 stands for no index, since 0 is an index a letter may
  // have. A typed Greek letter is expected as its command, and the two forms of phi stay apart: ϕ
  // gives \phi, φ gives \varphi.
  VariableName named;
};

class NameTest : public ::testing::TestWithParam<NameCase> {};

// Name() gives a pointer that is null for a formula without a name, so the test must stop there
// before it is dereferenced.
TEST_P(NameTest, NamesTheFormula) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  ASSERT_NE(read.formulas.At(0).Name(), nullptr);
  EXPECT_EQ(*read.formulas.At(0).Name(), GetParam().named);
}

// A name begins with an upper-case letter, or is one of the Greek letters
// textbooks name formulas with, as its command or as typed, which the
// heading writes as the command.
INSTANTIATE_TEST_SUITE_P(
    Notation, NameTest,
    ::testing::Values(NameCase{"Letter", "F = p", {"F", -1}},
                      NameCase{"LetterWithAnIndex", "F_3 := p", {"F", 3}},
                      NameCase{"LetterAndIndexApart", "F 3 ≡ p", {"F", 3}},
                      NameCase{"WordInLatex", "\\text{Sa} = p", {"Sa", -1}},
                      NameCase{"GreekCommandWithAnIndex", "\\varphi_1 = p ∧ q", {"\\varphi", 1}},
                      NameCase{"GreekCommandWithABracedIndex", "\\Psi_{2} := {p}", {"\\Psi", 2}},
                      NameCase{"GreekLetterAsTyped", "ϕ = p", {"\\phi", -1}},
                      NameCase{"GreekLetterWithASubscript", "φ₁ = {p}", {"\\varphi", 1}},
                      NameCase{"GreekLetterAndIndexApart", "χ 3 ≡ p", {"\\chi", 3}},
                      NameCase{"GreekCapitalAfterAMark", "b) Φ = p", {"\\Phi", -1}},
                      NameCase{"GreekPsi", "ψ = p", {"\\psi", -1}}),
    test::RowName());

// A mark and a name are kept for the heading; a formula with an arrow keeps
// what was typed, for the report.
TEST(ReadTypedText, MarksNamesAndTheFormulaAsTyped) {
  // Four lines, four kinds of formula: a mark and a name with arrows, a mark and a name without an
  // arrow, a plain clause set, and a mark before a left arrow. Read together, they also show that
  // nothing of one line's heading carries over to the next.
  const FormulaReading read =
      ReadTypedText("b) H = (p ∧ q → r) ∧ (⊤ → p)\r\n(a) F_{3} := ¬p ∨ q\r\n{x1}\r\n1) q ← ∅");
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  ASSERT_EQ(read.formulas.Count(), 4);
  EXPECT_TRUE(read.formulas.AnyHeading());
  const FormulaSet::Formula first = read.formulas.At(0);
  EXPECT_EQ(first.Mark(), "b)");
  ASSERT_NE(first.Name(), nullptr);
  EXPECT_EQ(*first.Name(), (VariableName{"H", -1}));
  using Item = TypedItem::Kind;
  // Copies the items into a vector so that they can be compared as a whole with a list written out
  // in the test, length included.
  const auto typed = [](const FormulaSet::Formula& formula) {
    return std::vector<TypedItem>(formula.Typed().begin(), formula.Typed().end());
  };
  // The items begin behind "b) H =": mark and name are no part of them. p, q and r are numbered 1,
  // 2 and 3 as they first appear, and the second p is 1 again. Parentheses and ⊤ are kept, though
  // ⊤ adds no literal to the clause {p} that comes of its implication.
  EXPECT_EQ(typed(first), (std::vector<TypedItem>{{Item::Open},
                                                  {Item::Variable, 1},
                                                  {Item::And},
                                                  {Item::Variable, 2},
                                                  {Item::Implies},
                                                  {Item::Variable, 3},
                                                  {Item::Close},
                                                  {Item::And},
                                                  {Item::Open},
                                                  {Item::True},
                                                  {Item::Implies},
                                                  {Item::Variable, 1},
                                                  {Item::Close}}));
  const FormulaSet::Formula second = read.formulas.At(1);
  EXPECT_EQ(second.Mark(), "(a)");
  ASSERT_NE(second.Name(), nullptr);
  EXPECT_EQ(*second.Name(), (VariableName{"F", 3}));
  // "¬p ∨ q" is a clause already and has no arrow, so nothing is kept of how it was typed. An
  // empty list therefore means that the clauses alone show the formula, not that it is empty.
  EXPECT_TRUE(second.Typed().empty()) << "typed in conjunctive normal form";
  EXPECT_EQ(read.formulas.At(2).Mark(), "");
  EXPECT_EQ(read.formulas.At(2).Name(), nullptr);
  // Numbering starts afresh with each formula: q was 2 in the first line and is 1 here. ∅ is kept
  // as an item of its own and not turned into True, though as a premise both stand for no
  // condition.
  EXPECT_EQ(typed(read.formulas.At(3)),
            (std::vector<TypedItem>{{Item::Variable, 1}, {Item::ImpliedBy}, {Item::EmptySet}}));
  // One heading in a text is enough to make AnyHeading true, so the opposite needs a text of its
  // own in which neither line has a mark or a name.
  EXPECT_FALSE(ReadTypedText("{x1}\r\np ∧ q").formulas.AnyHeading());
}

TEST(ReadTypedText, ConjunctsBeyondTheLimitOfClausesInAPremiseOrWithoutClauses) {
  // Conjuncts that are a premise give one clause, those that are true none.
  const FormulaReading premise = ReadTypedText(Conjuncts(33000, " → q"));
  ASSERT_FALSE(premise.refusal.has_value()) << premise.refusal->explanation;
  // 33000 conjuncts are more than the 32767 clauses allowed, but as a premise they all go into one
  // clause, and as repeats of p they add a single literal to it. The same kind of run with no
  // arrow behind it is refused at its 32768th conjunct, in the row TooManyConjuncts.
  EXPECT_EQ(premise.formulas.At(0).ClauseCount(), 1);
  std::string truths;
  // A conjunct ⊤ is true and gives no clause, so 40000 of them leave the count at 0 and the final
  // p makes it 1. A limit that counted conjuncts rather than clauses would refuse this text.
  for (int i = 0; i < 40000; ++i) truths += "⊤ ∧ ";
  const FormulaReading none = ReadTypedText(truths + "p");
  ASSERT_FALSE(none.refusal.has_value()) << none.refusal->explanation;
  EXPECT_EQ(none.formulas.At(0).ClauseCount(), 1);
}

// The accepted side of the limits, one step below the rows TooManyClauses and TooManyLiterals.
// When a limit changes, this test and those rows must change together.
TEST(ReadTypedText, LimitsOfALine) {
  // 32767 clauses and 32767 distinct literals in a clause are fine; repeats
  // of a literal do not count.
  ASSERT_FALSE(ReadTypedText(Units(32767)).refusal.has_value());
  // Counting from Wide: 32766 positive literals and -1 make 32767, the largest clause that is
  // accepted.
  const FormulaReading wide = ReadTypedText(Wide(32766));  // 1 to 32766 and -1
  ASSERT_FALSE(wide.refusal.has_value()) << wide.refusal->explanation;
  EXPECT_EQ(wide.formulas.At(0).Clause(0).size(), 32767u);
  std::string repeats = "{";
  // i % 10 + 1 runs through 1 to 10 again and again, so 40000 typed literals are 10 distinct ones.
  // The comma behind the last of them leaves an empty item before the brace, which is skipped.
  for (int i = 0; i < 40000; ++i) repeats += std::to_string(i % 10 + 1) + ", ";
  const FormulaReading few = ReadTypedText(repeats + "}");
  ASSERT_FALSE(few.refusal.has_value());
  EXPECT_EQ(few.formulas.At(0).Clause(0).size(), 10u);
}

// The expected text separates its lines by "\r\n" and has no break behind the last one, whatever
// line breaks were typed.
struct ShownCase {
  const char* name;
  std::string typed;
  std::string shown;
};

class ShownTest : public ::testing::TestWithParam<ShownCase> {};

// Three properties are checked in turn: the text shown is the expected one, it reads as the same
// formulas, and showing it again changes nothing. The last two matter because the shown text can
// itself be read and shown again; without them a formula could change a little with each pass.
TEST_P(ShownTest, NormalisesEachFormulaLine) {
  const FormulaReading read = ReadTypedText(GetParam().typed);
  ASSERT_FALSE(read.refusal.has_value()) << read.refusal->explanation;
  const std::string shown = ShownFormulas(GetParam().typed);
  EXPECT_EQ(shown, GetParam().shown);
  // What the box shows reads as what was typed.
  const FormulaReading again = ReadTypedText(shown);
  ASSERT_FALSE(again.refusal.has_value());
  // Compares numbers only, so a name that changed in the shown text without changing the numbering
  // passes here. The expected text of the row covers that, and the random test further down
  // compares the names themselves.
  EXPECT_EQ(FormulasOf(again.formulas), FormulasOf(read.formulas));
  EXPECT_EQ(ShownFormulas(shown), shown);
}

// In a clause set an indexed variable is shown as X with plain digits, a negation as "-", and
// braces stand for \set: "{¬x₁, −x2}" would come out as "{-X1, -X2}". A formula with connectives
// outside braces keeps its spellings and only has its runs of blanks cut to one: "( p  ∧\tq →r)"
// becomes "( p ∧ q →r)", where the blank behind "(" stays and none is added around the arrow.
INSTANTIATE_TEST_SUITE_P(
    Notation, ShownTest,
    ::testing::Values(
        ShownCase{"DefaultLine", "{-x3}, {-x5, -x2, -x1}, {x6}\r\n",
                  "{-X3}, {-X5, -X2, -X1}, {X6}"},
        ShownCase{"BlanksAndCommas", "{x1 ,x2},{ -x3 }", "{X1, X2}, {-X3}"},
        ShownCase{"PastedSignsAndDigits", "{¬x₁, −x2, –x3}", "{-X1, -X2, -X3}"},
        ShownCase{"SignBetweenXAndItsIndex", "{x-3, X¬4}", "{-X3, -X4}"},
        ShownCase{"OrInsideBracesShownAsAComma", "{x1}, {¬x1 ∨ x2}", "{X1}, {-X1, X2}"},
        ShownCase{"SetMacroShownAsBraces", "\\set{x1, -x2}", "{X1, -X2}"},
        ShownCase{"UnicodeBlanksGo", "\xEF\xBB\xBF{x1},\u00A0{x2}", "{X1}, {X2}"},
        ShownCase{"BlankLinesGo", "\r\n{x1}\r\n\r\n   \r\n{x2}\n\n", "{X1}\r\n{X2}"},
        ShownCase{"EmptyItemsStayTheEndGoes", "{x1,,x2},", "{X1, , X2}"},
        ShownCase{"NamesAsTyped", "{¬p, q_1,p₂ , −Q}, {x1,A}", "{-p, q_1, p2, -Q}, {X1, A}"},
        ShownCase{"WordsMarksAndNames", "a)  F =\t{¬rain , wet,x},{ x_{2}}",
                  "a) F = {-rain, wet, x}, {X2}"},
        ShownCase{"ContinuationLinesJoined", "{x1},\r\n  {x2,\r\nx3}\r\n{x4}",
                  "{X1}, {X2, X3}\r\n{X4}"},
        // Joined to a line of LaTeX source, a plain line's "~" and "&"
        // would be blanks, and a final "\\" no longer final.
        ShownCase{"LatexAndPlainLinesJoined", "$p \\land \\\\\r\nq & ~r$", "$p \\land q ∧ ¬r$"},
        // "/\" and LaTeX's blank "\ " behind it: the line ends in ∧ and goes on.
        ShownCase{"AndBeforeAFinalDoubleBackslash", "w/\\\\ \r\nf", "w/\\ f"},
        // A goal reads as one only before a blank line or one of its own.
        ShownCase{"BlankLineBehindAGoal", "p ∧ q →\r\nr → s\r\n\r\nq ←\r\n\r\nt",
                  "p ∧ q →\r\n\r\nr → s\r\nq ←\r\n\r\nt"},
        ShownCase{"FormulaNotationAsTyped",
                  "b) H = ( p  ∧\tq →r)  ∧\r\n  (⊤ → p).\r\n$x_1 \\land \\neg x_2$",
                  "b) H = ( p ∧ q →r) ∧ (⊤ → p).\r\n$x_1 \\land \\neg x_2$"}),
    test::RowName());

// The formula box keeps its cursor on the formula it stood in: each place
// of the typed text maps to the shown line of its formula, a blank line to
// the formula after it, the end to the last.
TEST(ShownLineOf, MapsAPlaceToItsFormulasShownLine) {
  // Seven typed lines and a final break hold three formulas: the first two lines join at the
  // comma, two blank lines follow, "p ∧" goes on to "q", and {x3} stands alone. The shown lines
  // are therefore 0, 1 and 2, counted from 0.
  const std::string typed = "{x1},\r\n {x2}\r\n\r\n  \r\np ∧\r\nq\r\n{x3}\r\n\r\n";
  // The readings handed to ShownFormulas or ShownLineOf in this test are made with true as the
  // second argument, which the tests of clauses and refusals leave out.
  const FormulaReading read = ReadTypedText(typed, true);
  const struct {
    const char* before;  // the place is just behind the first of these
    int32_t line;
  } places[] = {{"", 0},    {"{x1},", 0}, {" {x2}", 0}, {"\r\n\r\n", 1},
                {"p ∧", 1}, {"\nq", 1},   {"{x3", 2},   {"{x3}\r\n\r", 2}};
  for (const auto& place : places) {
    // The place is a byte offset just behind the first occurrence of the piece, so "p ∧" counts as
    // five bytes. A piece must occur in the text: otherwise find gives npos, and adding the size
    // wraps round to a small offset that looks valid.
    const size_t at = typed.find(place.before) + std::string_view(place.before).size();
    EXPECT_EQ(ShownLineOf(read, at), place.line) << "behind \"" << place.before << '"';
  }
  EXPECT_EQ(ShownFormulas(read), "{X1}, {X2}\r\np ∧ q\r\n{X3}");
  // Offset 8 lies in the second line, which starts at 6, yet the answer is 0: the third line has
  // the whole text refused, and then there are no shown lines to map to.
  EXPECT_EQ(ShownLineOf(ReadTypedText("{x1}\r\n{x2}\r\n{ä}", true), 8), 0) << "refused";
  // The blank line behind a goal counts.
  const std::string goal = "p →\r\nq → r\r\ns";
  const FormulaReading afterGoal = ReadTypedText(goal, true);
  EXPECT_EQ(ShownFormulas(afterGoal), "p →\r\n\r\nq → r\r\ns");
  EXPECT_EQ(ShownLineOf(afterGoal, goal.find('q')), 2);
  EXPECT_EQ(ShownLineOf(afterGoal, goal.find('s')), 3);
}

// A line nearly in the usual shape, with now and then a piece that takes it
// out of it or out of the notation.
std::string RandomLine(std::mt19937& random) {
  // Static, so that the list is built once for the many lines drawn. It mixes pieces that may
  // still leave a line readable, such as blanks, a comma or a byte order mark, with ones that take
  // it out of the notation, such as the byte 0xFF; where a piece lands decides which it is.
  static const std::vector<std::string> kOdd = {
      "{",  "}",  ",",  " ",    "\t",     "-",      "¬",
      "x",  "X",  "0",  "00",   "99999",  "₃",      "y",
      "pq", "Q₁", "_",  "a_",   ";",      "\u00A0", "\xEF\xBB\xBF",
      "{{", "}}", "\r", "\xFF", "x-",     "--",     "∧",
      "(",  ")",  "→",  "v",    "\\neg ", "$",      "\u2028"};
  // Draws 0 to n - 1, so n must not be 0. The remainder is taken by hand because the standard
  // fixes the numbers of mt19937 but not those of its distributions: a failing text is found again
  // with any standard library.
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  // One line in eight opens an outer set. Nothing below closes it on purpose, so it also tries the
  // brace that the reader supplies at the end of a line.
  std::string line = pick(8) == 0 ? "{" : "";
  for (size_t clauses = pick(6); clauses > 0; --clauses) {
    line += std::string(pick(2), ' ') + "{";
    for (size_t items = pick(6); items > 0; --items) {
      line += std::string(pick(2), ' ');
      if (pick(3) == 0) line += "-";
      if (pick(3) == 0) line += std::string(pick(2), ' ');
      // A third of the literals are bare numbers; "x_", "x" and "X" share the rest evenly, two
      // ninths each. They all mean the same variable, so one clause can hold a literal in several
      // spellings.
      line += pick(3) == 0 ? "" : pick(3) == 0 ? "x_" : pick(2) == 0 ? "x" : "X";
      if (pick(10) == 0) line += std::string(pick(5) + 1, '0');  // leading zeros, long indices
      // Three in four indices lie in 1 to 40, small enough that literals repeat within a clause.
      // The others run from 0 to 39999 and so include 0 and values above 32767, which are refused.
      line += std::to_string(pick(4) == 0 ? random() % 40000 : random() % 40 + 1);
      line += std::string(pick(2), ' ');
      // A comma follows each item but the last, where it comes one time in four and leaves an
      // empty item. The separators alone therefore never take a clause out of the notation; the
      // odd piece that may come next can.
      if (items > 1 || pick(4) == 0) line += ",";
      if (pick(14) == 0) line += kOdd[pick(kOdd.size())];
    }
    // One clause in twelve stays open. At the end of the line the reader closes it, but when
    // another clause follows, its brace stands inside the open clause.
    line += pick(12) == 0 ? "" : "}";
    // No separator, a double comma and a plain comma are all accepted between clauses. As this
    // also comes behind the last clause, a line often ends in a comma and then goes on with the
    // next one.
    line += pick(3) == 0 ? "" : pick(4) == 0 ? " ,, " : ", ";
  }
  // A literal outside the braces is refused beside braced clauses but fine in a line that has
  // none. pick(50) can be 0, which gives x0, an index out of range.
  if (pick(6) == 0) line += "x" + std::to_string(pick(50));
  if (pick(5) == 0) line += pick(2) == 0 ? "p" : "{¬q_12, p, x3}";
  return line;
}

// Random lines nearly in the usual shape: an accepted text is shown in the
// box as a text that reads as the same formulas and names and is shown so
// again; a refused one names a place in the text.
TEST(ReadTypedText, WhatTheBoxShowsReadsAsWhatWasTyped) {
  // The seed is fixed, so each run tries the same 20000 texts, and the text printed by a failing
  // assertion can be made into a row of a table above. A change to the draws in RandomLine or in
  // the loop changes all texts that come after it.
  std::mt19937 random(20261222);
  int refused = 0;
  for (int round = 0; round < 20000; ++round) {
    std::string text;
    // 0 to 3 lines, so the empty text is drawn as well. Each line ends in "\r\n" here; other
    // breaks come in only as odd pieces.
    for (size_t lines = random() % 4; lines > 0; --lines) text += RandomLine(random) + "\r\n";
    // Takes off the last line break one time in three, so that texts also end right behind a
    // formula. The check of the size keeps the subtraction from wrapping round on an empty text.
    if (random() % 3 == 0 && text.size() >= 2) text.resize(text.size() - 2);
    if (random() % 3 == 0) {
      // Up to five commas and blanks at the end. Where the line break before them was kept, they
      // form a line of their own, which may hold nothing but commas.
      for (size_t tail = random() % 6; tail > 0; --tail) text += random() % 3 == 0 ? ',' : ' ';
    }
    const FormulaReading read = ReadTypedText(text);
    if (read.refusal) {
      ++refused;
      // The lines as the reading counts them, and the text without its
      // line breaks.
      int32_t lines = 1;
      std::string blanks;
      for (size_t at = 0; at < text.size();) {
        // LineBreakAt gives the length of the break that starts at this place, or 0 for none.
        // Stepping by that length counts "\r\n" as one break, and the odd pieces "\r" and U+2028
        // as breaks too, so the count can be held against the line the refusal names.
        if (const size_t lineBreak = LineBreakAt(text, at)) {
          ++lines;
          at += lineBreak;
        } else {
          blanks += text[at++];
        }
      }
      if (read.refusal->line == 0) {  // no formula at all
        ASSERT_TRUE(OnlyBlanks(blanks)) << text;
        continue;
      }
      // Only the lower bound of the column is checked, as a column may lie one past the end of its
      // line when something is missing there. The line must be one that the text has.
      ASSERT_GE(read.refusal->column, 1) << text;
      ASSERT_LE(read.refusal->line, lines) << text;
      continue;
    }
    const std::string shown = ShownFormulas(text);
    const FormulaReading again = ReadTypedText(shown);
    ASSERT_FALSE(again.refusal.has_value()) << text;
    ASSERT_EQ(FormulasOf(again.formulas), FormulasOf(read.formulas)) << text;
    ASSERT_EQ(ShownFormulas(shown), shown) << text;
    // The clauses were compared by number, and numbers do not show whether a name was altered: {p}
    // and {q} are both {1}. That comparison also made sure that both readings have the same count,
    // so At(i) is in range for the second one as well.
    for (int32_t i = 0; i < read.formulas.Count(); ++i) {
      const auto names = read.formulas.At(i).Names();
      const auto shownNames = again.formulas.At(i).Names();
      // With both ends given, std::equal also fails on lists of different lengths; with the second
      // begin alone it would read past a shorter list.
      ASSERT_TRUE(std::equal(names.begin(), names.end(), shownNames.begin(), shownNames.end()))
          << text;
    }
  }
  // Keeps the generator useful. With nearly all texts refused, the comparison of shown and typed
  // text would hardly run, and with nearly all accepted, the places of refusals would hardly be
  // checked. At least a tenth of the 20000 rounds must go each way; if a new piece in RandomLine
  // breaks this, adjust its odds.
  EXPECT_GT(refused, 2000);
  EXPECT_LT(refused, 18000);
}

// The empty text counts as blank, and so do the no-break space, the ideographic space and the byte
// order mark. The random test above leans on this when it accepts a refusal without a place.
TEST(OnlyBlanks, CountsTheBlanksOfTheNotation) {
  EXPECT_TRUE(OnlyBlanks(""));
  EXPECT_TRUE(OnlyBlanks(" \t\u00A0\u3000\xEF\xBB\xBF"));
  EXPECT_FALSE(OnlyBlanks(" a "));
  // A byte that cannot occur in UTF-8 is no blank, so a text with such a byte is refused at its
  // place instead of passing for an empty one.
  EXPECT_FALSE(OnlyBlanks("\xFF"));
}

}  // namespace
}  // namespace quarnelle
