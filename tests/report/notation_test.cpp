#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "report/notation.hpp"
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

// Clauses of the given sizes, numbered on from first.
Klauseln OfSizes(const std::vector<int>& sizes, int first = 1) {
  std::vector<std::vector<int>> clauses;
  int next = first;
  for (const int size : sizes) {
    clauses.emplace_back();
    for (int k = 0; k < size; ++k) clauses.back().push_back(next++);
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
};

class WrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(WrapTest, BreaksByTheCarriedLiteralCounter) {
  const Klauseln set = OfSizes(GetParam().sizes, GetParam().first);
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
                 {15, 15, 15, 15, 15, 15, 12, 8, 8, 8, 8, 8, 8}}),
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
  for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
    Klausel& clause = set.AddClauseSlot();
    for (const Literal literal : formula.Clause(k)) clause.AddNew(literal);
  }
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
                  "a_{106},\\:$\\par $a_{107}\\}"}),
    test::RowName());

// Text without every occurrence of wrap.
std::string Unwrapped(std::string text, const std::string& wrap) {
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
// without names: what every route of the writer must give.
std::string ByTheRules(const std::vector<std::vector<int>>& clauses, bool formula) {
  const std::string literalSeparator = formula ? "\\vee " : ",\\:";
  const std::string clauseSeparator = formula ? "\\wedge " : ",\\:";
  const std::string wrap = formula ? " $\\par $ " : "$\\par $";
  std::string text = formula ? "$" : "$\\{";
  int counter = 0;
  for (size_t c = 0; c < clauses.size(); ++c) {
    if (c > 0) {
      text += clauseSeparator;
      if (counter > 11) {
        text += wrap;
        counter = 0;
      }
    }
    const std::vector<int>& clause = clauses[c];
    const bool several = clause.size() > 1;
    text += formula ? (several ? "(" : "") : "\\{";
    if (clause.empty() && formula) {
      text += "\\mathbf{0}";
      ++counter;
    }
    for (size_t k = 0; k < clause.size(); ++k) {
      text += (clause[k] < 0 ? "\\neg X_{" : "X_{") + std::to_string(std::abs(clause[k])) + "}";
      counter += std::abs(clause[k]) > 99 ? 2 : 1;
      if (k + 1 == clause.size()) break;
      text += literalSeparator;
      if (counter > 14) {
        text += wrap;
        counter = 0;
      }
    }
    text += formula ? (several ? ")" : "") : "\\}";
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
    for (std::vector<int>& clause : clauses) {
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
    ASSERT_EQ(FormulaText(set), ByTheRules(clauses, true)) << "round " << round;
    ASSERT_EQ(ClauseSetText(set), ByTheRules(clauses, false)) << "round " << round;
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
  EXPECT_EQ(FormulaText(set), ByTheRules(clauses, true));
  EXPECT_EQ(ClauseSetText(set), ByTheRules(clauses, false));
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
  int16_t same = 0;
  while (static_cast<size_t>(same) < std::min(before.size(), literals.size()) &&
         before[before.size() - 1 - same] == literals[literals.size() - 1 - same]) {
    ++same;
  }
  return same;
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
  // Writes the set as the report does and returns its line.
  const auto written = [&writer](const Klauseln& set, int16_t same) {
    std::string line;
    StringSink sink(line);
    TextWriter out(sink);
    writer.PutLine(out, set, same);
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
    set.RemoveClause(0);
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
      set.RemoveClause(0);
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
  for (int round = 0; round < 40; ++round) {
    writer.Forget();
    const bool named = round % 5 == 3;
    const int largest = round % 3 == 0 ? 90 : 3000;
    std::uniform_int_distribution<int> value(1, largest);
    Klauseln set;
    if (named) {
      for (int n = 0; n <= largest; ++n) {
        set.Names().push_back(
            {std::string(1, static_cast<char>('a' + n % 26)), static_cast<int16_t>(n % 7 - 1)});
      }
    }
    const int clauses = (round % 2 == 1 ? 250 : 64) + 40 * (round % 4);
    for (int c = 0; c < clauses; ++c) {
      set.AddClauseSlot();
      Klausel& clause = set.Slot(static_cast<int16_t>(set.ClauseCount() - 1));
      const int kind = percent(random);
      const int literals = kind < 3 ? 80 : kind < 6 ? 0 : kind < 70 ? 2 : size(random);
      for (int k = 0; k < literals; ++k) {
        const auto literal = static_cast<Literal>(value(random));
        clause.Add(percent(random) < 60 ? static_cast<Literal>(-literal) : literal);
      }
    }
    auto before = test::LiteralsOf(set);
    int16_t same = 0;
    while (set.ClauseCount() > 0) {
      ASSERT_EQ(written(set, same), ClauseSetText(set) + "\r\n") << "round " << round;
      before = test::LiteralsOf(set);
      const int change = percent(random);
      if (change < 70) {
        set.RemoveClause(0);
        if (set.ClauseCount() > 0 && set.Slot(0).Count() > 1) set.Slot(0).Remove(0);
      } else {
        const int16_t count = set.ClauseCount();
        const auto at = static_cast<int16_t>(change < 90 ? percent(random) % std::min<int>(count, 8)
                                                         : percent(random) * count / 100);
        if (change % 2 == 0 && set.Slot(at).Count() > 1) {
          set.Slot(at).Remove(0);
        } else {
          set.RemoveClause(at);
        }
      }
      same = SameTail(before, set);
      if (percent(random) < 10) same = static_cast<int16_t>(same / 2);
    }
  }
  EXPECT_GT(writer.KeptLinesCopied(), 1000) << "the sets were mostly copied from kept lines";
}

}  // namespace
}  // namespace quarnelle
