#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "report/long_lines.hpp"
#include "report/notation.hpp"
#include "report/tex_widths.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using test::ClausesOf;

const std::string kDefaultFormula =
    "$\\neg X_{3}\\wedge (\\neg X_{5}\\vee \\neg X_{2}\\vee \\neg X_{1})\\wedge (\\neg X_{4}\\vee "
    "X_{2})\\wedge (\\neg X_{6}\\vee X_{1})\\wedge X_{6}\\wedge X_{5}\\wedge X_{4}$";
const std::string kDefaultSet =
    "$\\{\\{\\neg X_{3}\\},\\:\\{\\neg X_{5},\\:\\neg X_{2},\\:\\neg X_{1}\\},\\:\\{\\neg "
    "X_{4},\\:X_{2}\\},\\:\\{\\neg "
    "X_{6},\\:X_{1}\\},\\:\\{X_{6}\\},\\:\\{X_{5}\\},\\:\\{X_{4}\\}\\}$";

Klauseln DefaultSet() {
  return ClausesOf({{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}});
}

TEST(Notation, DefaultFormulaSamples) {
  EXPECT_EQ(FormulaText(DefaultSet()), kDefaultFormula + "\r\n");
  EXPECT_EQ(ClauseSetText(DefaultSet()), kDefaultSet + "\r\n");
}

TEST(Notation, EmptySetAndEmptyClause) {
  // "$$" would open display math; LaTeX stops on it.
  EXPECT_EQ(FormulaText(ClausesOf({})), "${}$\r\n");
  EXPECT_EQ(ClauseSetText(ClausesOf({})), "$\\{\\}$\r\n");
  // \mathbf is in LaTeX's kernel; the blackboard \mathbb would need a package.
  EXPECT_EQ(FormulaText(ClausesOf({{}})), "$\\mathbf{0}$\r\n");
  EXPECT_EQ(ClauseSetText(ClausesOf({{}})), "$\\{\\{\\}\\}$\r\n");
}

TEST(Notation, LiteralsZeroAndExtremes) {
  EXPECT_EQ(FormulaText(ClausesOf({{0}})), "$X_{0}$\r\n");
  EXPECT_EQ(FormulaText(ClausesOf({{-32768, 32767}})), "$(\\neg X_{32768}\\vee X_{32767})$\r\n");
  EXPECT_EQ(ClauseSetText(ClausesOf({{-32768}})), "$\\{\\{\\neg X_{32768}\\}\\}$\r\n");
  EXPECT_EQ(FormulaText(ClausesOf({{2}, {}})), "$X_{2}\\wedge \\mathbf{0}$\r\n");
  // Every count of digits, both signs, and zeros inside a number.
  EXPECT_EQ(ClauseSetText(ClausesOf({{7, -40, 305, -1009, 10000}, {-9, 90, -100, 2001, -30507}})),
            "$\\{\\{X_{7},\\:\\neg X_{40},\\:X_{305},\\:\\neg X_{1009},\\:X_{10000}\\},\\:"
            "\\{\\neg X_{9},\\:X_{90},\\:\\neg X_{100},\\:X_{2001},\\:\\neg X_{30507}\\}\\}$\r\n");
}

// Clauses of the given sizes, numbered on from first, negated or not.
Klauseln OfSizes(const std::vector<int>& sizes, int first = 1, bool negated = false) {
  std::vector<std::vector<int>> clauses;
  int next = first;
  for (const int size : sizes) {
    clauses.emplace_back();
    for (int k = 0; k < size; ++k) clauses.back().push_back(negated ? -next++ : next++);
  }
  return ClausesOf(clauses);
}

// How many items each paragraph of a notation holds: literals, and in the
// formula also the empty clauses.
std::vector<int> ItemsPerParagraph(const std::string& text, const std::string& wrap) {
  std::vector<int> counts;
  size_t from = 0;
  for (;;) {
    const size_t end = text.find(wrap, from);
    const std::string piece = text.substr(from, end == std::string::npos ? end : end - from);
    int items = 0;
    for (const char* token : {"X_{", "\\mathbf{0}"}) {
      for (size_t at = piece.find(token); at != std::string::npos; at = piece.find(token, at + 1)) {
        ++items;
      }
    }
    counts.push_back(items);
    if (end == std::string::npos) return counts;
    from = end + wrap.size();
  }
}

struct WrapCase {
  const char* name;
  std::vector<int> sizes;
  std::vector<int> formulaParagraphs;
  std::vector<int> setParagraphs;
  int first = 1;  // the index of the first literal; the others follow it
  bool negated = false;
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksByTheCarriedLiteralCounter) {
  const Klauseln set = OfSizes(GetParam().sizes, GetParam().first, GetParam().negated);
  EXPECT_EQ(ItemsPerParagraph(FormulaText(set), " $\\par $ "), GetParam().formulaParagraphs);
  EXPECT_EQ(ItemsPerParagraph(ClauseSetText(set), "$\\par $"), GetParam().setParagraphs);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WrapTest,
    ::testing::Values(
        WrapCase{"TwentyInOneClause", {20}, {15, 5}, {15, 5}},
        WrapCase{"FourteenUnitClauses", std::vector<int>(14, 1), {12, 2}, {12, 2}},
        WrapCase{"CounterCarriesAcrossClauses", {4, 4, 4, 4}, {12, 4}, {12, 4}},
        WrapCase{"WrapInsideTheSecondClause", {10, 10}, {15, 5}, {15, 5}},
        WrapCase{"ThreeClausesOfFiveNoWrap", {5, 5, 5}, {15}, {15}},
        WrapCase{"FifteenLiteralsNoWrap", {15}, {15}, {15}},
        WrapCase{"SixteenLiteralsOneWrap", {16}, {15, 1}, {15, 1}},
        WrapCase{"NoWrapAfterTheLastClause", {12}, {12}, {12}},
        WrapCase{"TwoWrapsInALongClause", {40}, {15, 15, 10}, {15, 15, 10}},
        // An empty clause counts as one in the formula only.
        WrapCase{"EmptyClausesCountInTheFormula",
                 {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 1},
                 {12, 2},
                 {2}},
        // An index of three digits or more counts two.
        WrapCase{"LongIndicesInOneClause", {20}, {8, 8, 4}, {8, 8, 4}, 100},
        WrapCase{"LongIndicesInUnitClauses", std::vector<int>(14, 1), {6, 6, 2}, {6, 6, 2}, 32754},
        // 98 and 99 count one each, 100 to 111 two: 16 after 106.
        WrapCase{"IndicesAcrossNinetyNine", {14}, {9, 5}, {9, 5}, 98},
        // A long clause: the counter runs on across its wraps.
        WrapCase{"LongClausePastIndexNinetyNine",
                 {150},
                 {15, 15, 15, 15, 15, 15, 12, 8, 8, 8, 8, 8, 8},
                 {15, 15, 15, 15, 15, 15, 12, 8, 8, 8, 8, 8, 8}},
        // TeX breaks no line of the clause set, which so wraps where it
        // would run past the text width: twelve negated literals of two
        // digits in clauses of their own are too wide with the set's brace.
        WrapCase{
            "NarrowClausesKeepToTheWidth", std::vector<int>(14, 1), {12, 2}, {11, 3}, 10, true},
        // Eleven of them count below the limit between clauses; the long
        // clause after them wraps where the width ends, after its first
        // literal, and the counter starts anew there.
        WrapCase{"ALongClauseAfterNarrowOnesKeepsToTheWidth",
                 {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 20},
                 {15, 15, 1},
                 {12, 15, 4},
                 10,
                 true},
        // Empty clauses count nothing in the set, but take room.
        WrapCase{"EmptyClausesKeepToTheWidth",
                 std::vector<int>(70, 0),
                 {12, 12, 12, 12, 12, 10},
                 {0, 0, 0}}),
    test::RowName());

TEST(Notation, WrapTextsStandRightAfterTheSeparators) {
  const Klauseln set = OfSizes({16});
  const std::string formula = FormulaText(set);
  EXPECT_NE(formula.find("X_{15}\\vee  $\\par $ X_{16})$"), std::string::npos) << formula;
  const std::string clauses = ClauseSetText(set);
  EXPECT_NE(clauses.find("X_{15},\\:$\\par $X_{16}\\}\\}$"), std::string::npos) << clauses;
  const Klauseln units = OfSizes(std::vector<int>(13, 1));
  EXPECT_NE(FormulaText(units).find("X_{12}\\wedge  $\\par $ X_{13}$"), std::string::npos);
  EXPECT_NE(ClauseSetText(units).find("X_{12}\\},\\:$\\par $\\{X_{13}"), std::string::npos);
}

// The clause set of the one formula of typed, as formula loading makes it.
Klauseln SetOf(const std::string& typed) {
  const FormulaReading read = ReadTypedText(typed);
  if (read.refusal) throw std::runtime_error(read.refusal->explanation);
  if (read.formulas.Count() != 1) throw std::runtime_error("not one formula");
  const FormulaSet::Formula formula = read.formulas.At(0);
  Klauseln set;
  set.Names().assign(formula.Names().begin(), formula.Names().end());
  set.Fill(formula.ClauseCount(), [&formula](int32_t k) { return formula.Clause(k); });
  return set;
}

struct NamedCase {
  const char* name;
  std::string typed;
  std::string set;  // its clause set, without "$\{", "\}$" and the line break
};

class NamedTest : public ::testing::TestWithParam<NamedCase> {};

// What a name reads as shows in what the set holds: a literal given twice
// is written once.
TEST_P(NamedTest, ReadsAsTypedAndIsWrittenAsTyped) {
  const Klauseln set = SetOf(GetParam().typed);
  EXPECT_EQ(ClauseSetText(set), "$\\{" + GetParam().set + "\\}$\r\n");
}

INSTANTIATE_TEST_SUITE_P(
    Names, NamedTest,
    ::testing::Values(
        NamedCase{"Letters", "{p}, {Q}, {a, z, A, Z, y, Y, w, W}",
                  "\\{p\\},\\:\\{Q\\},\\:\\{a,\\:z,\\:A,\\:Z,\\:y,\\:Y,\\:w,\\:W\\}"},
        NamedCase{"EveryNegationSign", "{¬p, -q, −r, –s, - t}",
                  "\\{\\neg p,\\:\\neg q,\\:\\neg r,\\:\\neg s,\\:\\neg t\\}"},
        NamedCase{"ThreeWaysOfOneIndex", "{p1, p_1, p₁, ¬p_1}", "\\{p_{1},\\:\\neg p_{1}\\}"},
        NamedCase{"IndexZeroAndLeadingZeros", "{q0, q_00, q007, q32767}",
                  "\\{q_{0},\\:q_{7},\\:q_{32767}\\}"},
        NamedCase{"CaseCounts", "{a, A, -a}", "\\{a,\\:A,\\:\\neg a\\}"},
        NamedCase{"IndicesAndNamesApart", "{X1, p1, x1, 1, p, -X1}",
                  "\\{X_{1},\\:p_{1},\\:p,\\:\\neg X_{1}\\}"},
        // Indices read before the line's first name keep their variables.
        NamedCase{"IndicesBeforeTheFirstName", "{x2}, {-x1, x2}, {-x2, p}, {x2, -p}",
                  "\\{X_{2}\\},\\:\\{\\neg X_{1},\\:X_{2}\\},\\:\\{\\neg X_{2},\\:p\\},\\:"
                  "\\{X_{2},\\:\\neg p\\}"},
        NamedCase{"LongClauseBeforeAName",
                  "{x1, x2, x3, x4, x5, x6, x7, x8, x9, x10, x11, x12, x13, x14, x15, x16, x17, p, "
                  "x3, p, x18}",
                  "\\{X_{1},\\:X_{2},\\:X_{3},\\:X_{4},\\:X_{5},\\:X_{6},\\:X_{7},\\:X_{8},\\:"
                  "X_{9},\\:X_{10},\\:X_{11},\\:X_{12},\\:X_{13},\\:X_{14},\\:X_{15},\\:$\\par "
                  "$X_{16},\\:X_{17},\\:p,\\:X_{18}\\}"},
        NamedCase{"OuterBracesAndBareLiterals", "{{p}, {¬p, q}}", "\\{p\\},\\:\\{\\neg p,\\:q\\}"},
        NamedCase{"NoBraces", "p, ¬q", "\\{p,\\:\\neg q\\}"},
        // A name counts one towards the wrap, two with an index above 99.
        NamedCase{"WrapOfNames", "{a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p}",
                  "\\{a,\\:b,\\:c,\\:d,\\:e,\\:f,\\:g,\\:h,\\:i,\\:j,\\:k,\\:l,\\:m,\\:n,\\:o,"
                  "\\:$\\par $p\\}"},
        NamedCase{"WrapOfLongIndices", "{a99, a100, a101, a102, a103, a104, a105, a106, a107}",
                  "\\{a_{99},\\:a_{100},\\:a_{101},\\:a_{102},\\:a_{103},\\:a_{104},\\:a_{105},\\:"
                  "a_{106},\\:$\\par $a_{107}\\}"},
        // A word counts by its width: five W take as much as three
        // literals that count one.
        NamedCase{"WideWordsCountByTheirWidth", "{WWWWA, WWWWB, WWWWC, WWWWD, WWWWE, WWWWF}",
                  "\\{\\mathit{WWWWA},\\:\\mathit{WWWWB},\\:\\mathit{WWWWC},\\:\\mathit{WWWWD},"
                  "\\:\\mathit{WWWWE},\\:$\\par $\\mathit{WWWWF}\\}"},
        // Two words of 17 m count 14, below the limit, but the widest
        // word does not fit beside them.
        NamedCase{"AWideWordAfterOthersWrapsByTheWidth",
                  "{" + std::string(16, 'm') + "a, " + std::string(16, 'm') + "b, " +
                      std::string(31, 'W') + "A}",
                  "\\{\\mathit{" + std::string(16, 'm') + "a},\\:\\mathit{" + std::string(16, 'm') +
                      "b},\\:$\\par $\\mathit{" + std::string(31, 'W') + "A}\\}"}),
    test::RowName());

// TeX breaks a formula at its connectives, but sets a line of long words
// only as one line: the formula wraps where the width ends, too.
TEST(Notation, AFormulaOfWideWordsWrapsByTheWidth) {
  const Klauseln set = SetOf("{" + std::string(16, 'm') + "a, " + std::string(16, 'm') + "b, " +
                             std::string(31, 'W') + "A}");
  EXPECT_EQ(FormulaText(set), "$(\\mathit{" + std::string(16, 'm') + "a}\\vee \\mathit{" +
                                  std::string(16, 'm') + "b}\\vee  $\\par $ \\mathit{" +
                                  std::string(31, 'W') + "A})$\r\n");
}

// A line of the report with every line break inside it back to the blank
// it took the place of, and the length of its longest line.
std::string Joined(std::string text) {
  for (size_t at = text.find("\r\n"); at != std::string::npos && at + 2 < text.size();
       at = text.find("\r\n", at)) {
    text.replace(at, 2, " ");
  }
  return text;
}
size_t LongestLine(const std::string& text) {
  size_t longest = 0;
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find("\r\n", at);
    if (end == std::string::npos) end = text.size();
    longest = std::max(longest, end - at);
    at = end + 2;
  }
  return longest;
}

// Text without every occurrence of wrap, and its line breaks inside.
std::string Unwrapped(std::string text, const std::string& wrap) {
  text = Joined(text);
  for (size_t at = text.find(wrap); at != std::string::npos; at = text.find(wrap, at)) {
    text.erase(at, wrap.size());
  }
  return text;
}

// Long clauses, across the writer's blocks: no character may be lost or
// doubled, with indices and with names.
TEST(Notation, LongClausesAreWrittenWhole) {
  for (const int count : {63, 64, 65, 128, 129, 1000}) {
    for (const bool named : {false, true}) {
      std::string typed = "{";
      std::string formula = "(";
      std::string set = "\\{";
      for (int k = 1; k <= count; ++k) {
        const std::string sign = k % 3 == 0 ? "-" : "";
        const std::string variable =
            named ? "p_{" + std::to_string(k) + "}" : "X_{" + std::to_string(k) + "}";
        const std::string literal = (sign.empty() ? "" : "\\neg ") + variable;
        typed += (k > 1 ? ", " : "") + sign + (named ? "p" : "x") + std::to_string(k);
        formula += (k > 1 ? "\\vee " : "") + literal;
        set += (k > 1 ? ",\\:" : "") + literal;
      }
      typed += "}, {x1}";
      const Klauseln clauses = SetOf(typed);
      EXPECT_EQ(Unwrapped(FormulaText(clauses), " $\\par $ "),
                "$" + formula + ")\\wedge X_{1}$\r\n")
          << count << (named ? " named" : "");
      EXPECT_EQ(Unwrapped(ClauseSetText(clauses), "$\\par $"),
                "$\\{" + set + "\\},\\:\\{X_{1}\\}\\}$\r\n")
          << count << (named ? " named" : "");
    }
  }
}

// A notation written by its rules, one literal after the other, for sets
// without names: what every route of the writer must give, before a line
// too long for TeX is broken. The clause set also wraps where its line,
// which TeX cannot break, would otherwise run past the text width before
// the next place of a wrap; the formula, which TeX breaks, never has to.
std::string ByTheRules(const std::vector<std::vector<int>>& clauses, bool formula) {
  const std::string literalSeparator = formula ? "\\vee " : ",\\:";
  const std::string clauseSeparator = formula ? "\\wedge " : ",\\:";
  const std::string wrap = formula ? " $\\par $ " : "$\\par $";
  std::string text = formula ? "$" : "$\\{";
  int counter = 0;
  tex::Width width = tex::kBrace;  // of the clause set's line since the last wrap
  const auto literalWidth = [](int literal) {
    return (literal < 0 ? tex::kNegation : 0) +
           tex::IndexedWidth(static_cast<unsigned>(std::abs(literal)));
  };
  // After a separator: what stands up to the next place of a wrap.
  const auto wraps = [&](bool counted, tex::Width ahead) {
    if (counted || (!formula && width + tex::kAfterComma + ahead > tex::kTextWidth)) {
      text += wrap;
      counter = 0;
      width = 0;
    } else {
      width += tex::kAfterComma;
    }
  };
  for (size_t c = 0; c < clauses.size(); ++c) {
    const std::vector<int>& clause = clauses[c];
    // A clause's end and what follows it up to the next place of a wrap.
    const tex::Width end = tex::kBrace + (c + 1 == clauses.size() ? tex::kBrace : tex::kComma);
    if (c > 0) {
      text += clauseSeparator;
      width += tex::kComma;
      wraps(counter > 11,
            tex::kBrace + (clause.empty() ? end
                                          : literalWidth(clause[0]) +
                                                (clause.size() > 1 ? tex::kComma : end)));
    }
    const bool several = clause.size() > 1;
    text += formula ? (several ? "(" : "") : "\\{";
    width += tex::kBrace;
    if (clause.empty() && formula) {
      text += "\\mathbf{0}";
      ++counter;
    }
    for (size_t k = 0; k < clause.size(); ++k) {
      text += (clause[k] < 0 ? "\\neg X_{" : "X_{") + std::to_string(std::abs(clause[k])) + "}";
      counter += std::abs(clause[k]) > 99 ? 2 : 1;
      width += literalWidth(clause[k]);
      if (k + 1 == clause.size()) break;
      text += literalSeparator;
      width += tex::kComma;
      wraps(counter > 14,
            literalWidth(clause[k + 1]) + (k + 2 < clause.size() ? tex::kComma : end));
    }
    text += formula ? (several ? ")" : "") : "\\}";
    width += tex::kBrace;
  }
  if (clauses.empty() && formula) text += "{}";
  return text + (formula ? "$\r\n" : "\\}$\r\n");
}

// Clauses of every length, in any order: the separators and the wrap
// counter must run on as the rules say.
TEST(Notation, ClausesOfAllLengthsInAnyOrderFollowTheRules) {
  std::mt19937 random(11);
  const std::vector<int> sizes = {0, 1, 1, 2, 2, 3, 4, 5, 6, 9, 15, 64, 65, 130};
  std::uniform_int_distribution<size_t> pick(0, sizes.size() - 1);
  std::uniform_int_distribution<int> clauseCount(0, 40);
  std::uniform_int_distribution<int> digits(1, 5);
  for (int round = 0; round < 300; ++round) {
    std::vector<std::vector<int>> clauses(static_cast<size_t>(clauseCount(random)));
    // Now and then a run of the narrowest clauses, which counts little for
    // its width: empty ones, and negated literals of two digits alone.
    if (round % 4 == 1) {
      for (int k = 0; k < 40; ++k) {
        clauses.push_back(round % 8 == 1 ? std::vector<int>{} : std::vector<int>{-10 - k});
      }
    }
    for (std::vector<int>& clause : clauses) {
      if (round % 4 == 1 && &clause >= &clauses[clauses.size() - 40]) break;
      // Distinct literals, of one to five digits and either sign.
      const auto size = static_cast<size_t>(sizes[pick(random)]);
      while (clause.size() < size) {
        const int low = static_cast<int>(std::pow(10, digits(random) - 1));
        const int magnitude =
            std::uniform_int_distribution<int>(low, std::min(32767, 10 * low - 1))(random);
        const int literal = random() % 2 == 0 ? magnitude : -magnitude;
        if (std::find(clause.begin(), clause.end(), literal) == clause.end()) {
          clause.push_back(literal);
        }
      }
    }
    const Klauseln set = ClausesOf(clauses);
    ASSERT_EQ(test::LiteralsOf(set), clauses) << "round " << round;
    ASSERT_EQ(Joined(FormulaText(set)), ByTheRules(clauses, true)) << "round " << round;
    ASSERT_EQ(Joined(ClauseSetText(set)), ByTheRules(clauses, false)) << "round " << round;
  }
}

// Every literal there is, of either sign, is written as the rules say.
TEST(Notation, EveryLiteralIsWrittenAsTheRulesSay) {
  std::vector<std::vector<int>> clauses;
  for (int magnitude = 1; magnitude <= 32767; ++magnitude) {
    clauses.push_back({magnitude, -magnitude});
  }
  clauses.back().push_back(-32768);
  const Klauseln set = ClausesOf(clauses);
  const std::string formula = FormulaText(set);
  const std::string clauseSet = ClauseSetText(set);
  EXPECT_EQ(Joined(formula), ByTheRules(clauses, true));
  EXPECT_EQ(Joined(clauseSet), ByTheRules(clauses, false));
  // Lines of a megabyte each, broken for TeX.
  EXPECT_LE(LongestLine(formula), kLongestLine);
  EXPECT_LE(LongestLine(clauseSet), kLongestLine);
  EXPECT_GT(LongestLine(clauseSet), kLongestLine - 100) << "each line as full as it can be";
}

// A line too long for TeX breaks at the blank of a wrap, whose place a
// line break takes; a line of at most kLongestLine bytes stays whole.
TEST(Notation, ALineTooLongForTeXBreaksAtAWrap) {
  for (const bool formula : {false, true}) {
    const std::string wrap = formula ? " $\\par $ " : "$\\par $";
    const std::string broken = formula ? " $\\par $\r\n" : "$\\par\r\n$";
    for (int count = 300; count < 1200; count += 7) {
      const std::string text =
          formula ? FormulaText(OfSizes({count})) : ClauseSetText(OfSizes({count}));
      const std::string whole = Joined(text);
      ASSERT_EQ(text == whole, whole.size() - 2 <= kLongestLine) << count;
      // Each line ends where a wrap's blank stood, and the next blank of a
      // wrap, broken or not, would have made it too long.
      const size_t blank = wrap.rfind(' ');
      for (size_t at = 0, end; (end = text.find("\r\n", at)) + 2 < text.size(); at = end + 2) {
        ASSERT_EQ(text.substr(end - blank, broken.size()), broken) << count;
        size_t next = std::min(text.find(wrap, end), text.size()) + blank;
        if (const size_t line = text.find("\r\n", end + 2); line + 2 < text.size()) {
          next = std::min(next, line);
        }
        ASSERT_GT(next - at, kLongestLine) << count;
      }
    }
  }
}

TEST(Notation, FormulaAndVariablesWithNames) {
  const Klauseln set = SetOf("{¬p, ¬t, s}, {r}, {X3, q_12}");
  EXPECT_EQ(FormulaText(set),
            "$(\\neg p\\vee \\neg t\\vee s)\\wedge r\\wedge (X_{3}\\vee q_{12})$\r\n");
  EXPECT_EQ(VariableText(set.Names(), 4), "r");
  EXPECT_EQ(VariableText(set.Names(), 5), "X_{3}");
  EXPECT_EQ(VariableText(set.Names(), 6), "q_{12}");
  EXPECT_EQ(VariableText({}, 6), "X_{6}");
  EXPECT_EQ(VariableText({}, 32767), "X_{32767}");
  EXPECT_EQ(VariableText({{"p", 32767}}, 1), "p_{32767}");
  EXPECT_EQ(VariableText({{"has_friends", -1}}, 1), "\\mathit{has\\_friends}");
  EXPECT_EQ(VariableText({{"x", -1}}, 1), "x");
}

// How many of after's last clauses hold the same literals as before's last.
int16_t SameTail(const std::vector<std::vector<int>>& before, const Klauseln& after) {
  const auto literals = test::LiteralsOf(after);
  size_t same = 0;
  while (same < std::min(before.size(), literals.size()) &&
         before[before.size() - 1 - same] == literals[literals.size() - 1 - same]) {
    ++same;
  }
  return static_cast<int16_t>(same);
}

// The writer of a formula's sets copies the rest of a line from a kept one
// once the set and the wrap counter are what they were there; it must write
// what the notation writes afresh. The sets change as deletion steps change a long
// chain: mostly near the front, where the first clause goes and the next
// loses a literal, and now and then further back, so that kept lines hold
// less of the set, or none. Clauses of one literal to six, now and then
// an empty one (which leaves the counter as it stands) or a long one with
// wraps inside, indices below 100 and above (which count
// twice), names or none; the tail said to be the same is now and then less
// than it is, as a caller may know less.
TEST(Notation, LinesCopiedFromBeforeGiveTheSameSetAsFreshOnes) {
  ClauseSetWriter writer;
  int copied = 0;  // lines copied from kept ones
  // Writes the set as the report does and returns its line.
  const auto written = [&writer, &copied](const Klauseln& set, int16_t same) {
    std::string line;
    StringSink sink(line);
    TextWriter out(sink);
    const ClauseSetWriterProbe probe(writer);
    writer.PutLine(out, set, same);
    copied += probe.LastLineCopied();
    out.Flush();
    return line;
  };
  {
    // A set that begins with an empty clause, twice, and then without that
    // clause: the rest stands in the kept line behind a separator, and the
    // counter there is as at the start, but the set's first clause must be
    // written without one.
    std::vector<std::vector<int>> clauses = {{}};
    for (int c = 1; c <= 70; ++c) clauses.push_back({-c, c + 1});
    Klauseln set = ClausesOf(clauses);
    for (const int16_t same : {int16_t{0}, set.ClauseCount()}) {
      ASSERT_EQ(written(set, same), ClauseSetText(set) + "\r\n");
    }
    clauses.erase(clauses.begin());
    set = ClausesOf(clauses);
    ASSERT_EQ(written(set, set.ClauseCount()), ClauseSetText(set) + "\r\n");
  }
  {
    // A line longer than the writer keeps, which ends in a short one it
    // kept: its end is copied, and the lines after it are written afresh.
    // The short one's clauses count above the wrap limit each, so that the
    // counter stands alike before each of them and the copy comes at once.
    std::vector<std::vector<int>> clauses;
    for (int c = 0; c < 70; ++c) {
      clauses.emplace_back();
      for (int k = 0; k < 7; ++k) clauses.back().push_back(-(100 + 7 * c + k));
    }
    const Klauseln end = ClausesOf(clauses);
    for (const int16_t same : {int16_t{0}, end.ClauseCount()}) {
      ASSERT_EQ(written(end, same), ClauseSetText(end) + "\r\n");
    }
    std::vector<std::vector<int>> longer;
    // Each literal's text takes ten characters or more.
    const size_t literals = ClauseSetWriter::kLongestKept / 10 / 40;
    for (int c = 0; c < 40; ++c) {
      longer.emplace_back();
      for (size_t k = 1; k <= literals + static_cast<size_t>(c); ++k) {
        longer.back().push_back(static_cast<int>(k));
      }
    }
    longer.insert(longer.end(), clauses.begin(), clauses.end());
    Klauseln set = ClausesOf(longer);
    for (int writing = 0; writing < 3; ++writing) {
      ASSERT_EQ(written(set, end.ClauseCount()), ClauseSetText(set) + "\r\n");
      longer.erase(longer.begin());
      set = ClausesOf(longer);
    }
    // And with nothing kept to copy from.
    writer.Forget();
    for (const int16_t same : {int16_t{0}, set.ClauseCount()}) {
      ASSERT_EQ(written(set, same), ClauseSetText(set) + "\r\n");
    }
  }
  std::mt19937 random(11);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> size(1, 6);
  int broken = 0;  // lines too long for TeX
  for (int round = 0; round < 40; ++round) {
    writer.Forget();
    const bool named = round % 5 == 3;
    const int largest = round % 3 == 0 ? 90 : 3000;
    std::uniform_int_distribution<int> value(1, largest);
    VariableNames names;
    if (named) {
      for (int n = 0; n <= largest; ++n) {
        names.push_back(
            {std::string(1, static_cast<char>('a' + n % 26)), static_cast<int16_t>(n % 7 - 1)});
      }
    }
    std::vector<std::vector<int>> model;  // the set, changed as steps change it
    const int clauses = (round % 2 == 1 ? 250 : 64) + 40 * (round % 4);
    for (int c = 0; c < clauses; ++c) {
      std::vector<int>& clause = model.emplace_back();
      const int kind = percent(random);
      int literals = kind < 3 ? 80 : kind < 6 ? 0 : kind < 70 ? 2 : size(random);
      // Now and then mostly the narrowest clauses, whose line keeps to the
      // width before the counter wraps it.
      if (round % 4 == 2) literals = kind < 30 ? 0 : kind < 90 ? 1 : literals;
      for (int k = 0; k < literals; ++k) {
        const int literal = value(random);
        const int signedLiteral = percent(random) < 60 ? -literal : literal;
        if (std::find(clause.begin(), clause.end(), signedLiteral) == clause.end()) {
          clause.push_back(signedLiteral);
        }
      }
    }
    const auto setOf = [&names](const std::vector<std::vector<int>>& now) {
      Klauseln set = ClausesOf(now);
      set.Names() = names;
      return set;
    };
    int16_t same = 0;
    while (!model.empty()) {
      const Klauseln set = setOf(model);
      const std::string line = written(set, same);
      ASSERT_EQ(line, ClauseSetText(set) + "\r\n") << "round " << round;
      broken += line.find("\r\n") + 4 < line.size();
      const auto before = model;
      const int change = percent(random);
      if (change < 70) {
        model.erase(model.begin());
        if (!model.empty() && model[0].size() > 1) model[0].erase(model[0].begin());
      } else {
        const auto count = static_cast<int>(model.size());
        const auto at = static_cast<size_t>(change < 90 ? percent(random) % std::min(count, 8)
                                                        : percent(random) * count / 100);
        if (change % 2 == 0 && model[at].size() > 1) {
          model[at].erase(model[at].begin());
        } else {
          model.erase(model.begin() + static_cast<long>(at));
        }
      }
      same = SameTail(before, setOf(model));
      if (percent(random) < 10) same = static_cast<int16_t>(same / 2);
    }
  }
  EXPECT_GT(copied, 1000) << "the sets were mostly copied from kept lines";
  EXPECT_GT(broken, 100) << "lines too long for TeX were copied and broken";
}

}  // namespace
}  // namespace quarnelle
