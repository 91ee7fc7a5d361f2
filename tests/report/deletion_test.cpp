#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "report/deletion.hpp"
#include "report/notation.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using Clauses = std::vector<std::vector<int>>;

const std::string kUnsatisfiable =
    "\\schritt\r\nDie Klauselmenge enth\"alt die leere Klausel (bzw. Menge). Daher ist sie "
    "unerf\"ullbar.\r\n";
const std::string kSatisfiable =
    "\\schritt\r\nDie Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr. Daher ist "
    "sie erf\"ullbar.\r\n";
const std::string kNotHorn =
    "\\schritt\r\nDie Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr, aber "
    "Klauseln mit mehr als einem positiven Literal. Sie ist keine Quarnelle; der "
    "Streichungsalgorithmus entscheidet ihre Erf\"ullbarkeit nicht.\r\n";

class DeletionTest : public ::testing::Test {
 protected:
  void SetUp() override { window.SetCaption(kBusyCaption); }
  test::FakeWindow window;
  std::string report;
  StringSink sink{report};
  TextWriter out{sink};
  ClauseSetWriter sets;
};

enum class Verdict { None, Satisfiable, Unsatisfiable, NotHorn };

struct VerdictCase {
  const char* name;
  Clauses clauses;
  Verdict verdict;
};

class CheckVerdictTest : public DeletionTest, public ::testing::WithParamInterface<VerdictCase> {};

TEST_P(CheckVerdictTest, DecidesOrChangesNothing) {
  const Klauseln set = test::ClausesOf(GetParam().clauses);
  CheckVerdict(window, out, set, FactsOf(set));
  out.Flush();
  switch (GetParam().verdict) {
    case Verdict::None:
      EXPECT_EQ(report, "");
      EXPECT_EQ(window.Caption(), kBusyCaption);
      break;
    case Verdict::Satisfiable:
      EXPECT_EQ(report, kSatisfiable);
      EXPECT_EQ(window.Caption(), kIdleCaption);
      break;
    case Verdict::Unsatisfiable:
      EXPECT_EQ(report, kUnsatisfiable);
      EXPECT_EQ(window.Caption(), kIdleCaption);
      break;
    case Verdict::NotHorn:
      EXPECT_EQ(report, kNotHorn);
      EXPECT_EQ(window.Caption(), kIdleCaption);
      break;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, CheckVerdictTest,
    ::testing::Values(
        VerdictCase{"NoClauses", {}, Verdict::Satisfiable},
        VerdictCase{"EmptyClauseBehindPositiveUnits", {{1}, {2}, {}}, Verdict::Unsatisfiable},
        VerdictCase{"OnlyNegativeUnitsAndLongerClauses", {{-1}, {-2, 3}}, Verdict::Satisfiable},
        // A clause of positive literals only cannot be made true by zeros.
        VerdictCase{"TwoPositiveLiteralsAreNoUnitAndNoHornClause", {{1, 2}}, Verdict::NotHorn},
        VerdictCase{"NotHornBehindHornClauses", {{-1, 2}, {-3}, {2, 3}}, Verdict::NotHorn},
        VerdictCase{
            "TwoPositivesAndANegativeAreSatisfiedByZeros", {{1, 2, -3}}, Verdict::Satisfiable},
        VerdictCase{"EmptyClauseDecidesANonHornSet", {{1, 2}, {}}, Verdict::Unsatisfiable},
        VerdictCase{"LiteralZeroIsNeverPicked", {{0, -1}, {-1, 2}}, Verdict::Satisfiable},
        VerdictCase{"PositiveUnitLeavesItOpen", {{-1}, {3}}, Verdict::None}),
    test::RowName());

TEST_F(DeletionTest, ModelFollowsOnlyTheSatisfiableVerdict) {
  const auto Verdict = [this](const Klauseln& set, const std::vector<Literal>* model) {
    CheckVerdict(window, out, set, FactsOf(set), model);
  };
  const std::vector<Literal> setToOne{6, 1};
  Verdict(test::ClausesOf({{-2}}), &setToOne);
  window.SetCaption(kBusyCaption);
  const std::vector<Literal> none;
  Verdict(test::ClausesOf({{-1, 3}}), &none);
  window.SetCaption(kBusyCaption);
  Verdict(test::ClausesOf({{1, 2}}), &setToOne);
  window.SetCaption(kBusyCaption);
  Verdict(test::ClausesOf({{}}), &setToOne);
  out.Flush();
  EXPECT_EQ(
      report,
      kSatisfiable +
          "Ein Modell der Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen Variablen $0$.\r\n" +
          kSatisfiable + "Ein Modell der Klauselmenge: alle Variablen $0$.\r\n" + kNotHorn +
          kUnsatisfiable);
}

struct StepCase {
  const char* name;
  Clauses before;
  int picked;  // 0 when no step is possible
  Clauses after;
};

class DeletionStepTest : public DeletionTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(DeletionStepTest, StrikesAndShortensKeepingOrder) {
  Klauseln set = test::ClausesOf(GetParam().before);
  ClauseSetFacts facts = FactsOf(set);
  EXPECT_EQ(DeletionStep(set, out, sets, facts), GetParam().picked);
  EXPECT_EQ(facts, FactsOf(set)) << "the facts the step learnt of the set it left";
  out.Flush();
  EXPECT_EQ(test::LiteralsOf(set), GetParam().after);
  if (GetParam().picked == 0) {
    EXPECT_EQ(report, "");
  } else {
    const std::string p = std::to_string(GetParam().picked);
    EXPECT_EQ(report.substr(0, report.find("\r\n", 10) + 2),
              "\\schritt\r\nEs existiert eine Klausel der Form $\\{X_{" + p +
                  "}\\}$ in der Klauselmenge. Daher wird die Variable $X_{" + p +
                  "}$ auf 1 gesetzt.\\par\r\n");
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DeletionStepTest,
    ::testing::Values(
        StepCase{"DefaultFirstStep",
                 {{-3}, {-5, -2, -1}, {-4, 2}, {-6, 1}, {6}, {5}, {4}},
                 6,
                 {{-3}, {-5, -2, -1}, {-4, 2}, {1}, {5}, {4}}},
        StepCase{"NoPositiveUnit", {{-1}, {1, 2}, {0}}, 0, {{-1}, {1, 2}, {0}}},
        StepCase{"LowestUnitFirst", {{-2, 1}, {3}, {1}}, 3, {{-2, 1}, {1}}},
        StepCase{"EqualUnitsBothStruck", {{1}, {-1, 2}, {1}}, 1, {{2}}},
        StepCase{"ClauseWithBothSignsIsStruck", {{1}, {-1, 1, 3}, {-1, 4, -5}}, 1, {{4, -5}}},
        StepCase{"NegativeUnitBecomesEmpty", {{-2}, {2}}, 2, {{}}},
        StepCase{"OnlyTheUnitHoldsTheVariable", {{-3, 4}, {7}, {5, -6}}, 7, {{-3, 4}, {5, -6}}},
        // The facts after the step see that {X2, X3} holds no negative literal any more.
        StepCase{"ClauseLosesItsOnlyNegativeLiteral", {{1}, {-1, 2, 3}}, 1, {{2, 3}}},
        StepCase{"StrikesEveryOtherClause",
                 {{1}, {1, -2}, {-3, 4}, {1, -5}, {-6, 7}, {-1, 8}},
                 1,
                 {{-3, 4}, {-6, 7}, {8}}}),
    test::RowName());

TEST_F(DeletionTest, StepWritesFourBlocksWithTheSetAfterIt) {
  Klauseln set = test::ClausesOf({{-3}, {2}});
  ClauseSetFacts facts = FactsOf(set);
  DeletionStep(set, out, sets, facts);
  out.Flush();
  EXPECT_EQ(report,
            "\\schritt\r\n"
            "Es existiert eine Klausel der Form $\\{X_{2}\\}$ in der Klauselmenge. Daher wird die "
            "Variable $X_{2}$ auf 1 gesetzt.\\par\r\n"
            "Alle Vorkommen des Literals $\\neg X_{2}$ in den anderen Klauseln k\"onnen daher "
            "entfernt werden. Wenn das Literal $X_{2}$ in einer Klausel vorkommt, so kann die "
            "gesamte Klausel gestrichen werden:\r\n\r\n"
            "$\\{\\{\\neg X_{3}\\}\\}$\r\n\r\n");
}

// The step tells the writer of the sets how much of the set's end it left
// as it was, and the writer copies the text of that end from lines before:
// each set written must be the set after the step. Long chains of
// implications with clauses in between that the steps strike or shorten,
// here and there or all along, so that the end left as it was is long,
// short or nothing.
TEST_F(DeletionTest, StepsOfLongChainsWriteTheSetsAfterThem) {
  std::mt19937 random(6);
  std::uniform_int_distribution<int> percent(0, 99);
  std::string expected;
  int copied = 0;  // sets copied from kept lines
  for (int round = 0; round < 12; ++round) {
    const int length = 70 + 30 * round;
    const int offset = round % 2 == 0 ? 0 : 90;  // indices from 100 count twice
    std::uniform_int_distribution<int> variable(1, length);
    Clauses clauses = {{1 + offset}};
    for (int k = 1; k < length; ++k) {
      clauses.push_back({-k - offset, k + 1 + offset});
      if (percent(random) < 4 * (round % 3)) {
        const int other = variable(random) + offset;
        clauses.push_back(percent(random) < 50 ? Clauses::value_type{other, -k - 1 - offset}
                                               : Clauses::value_type{-other, -k - offset});
      }
    }
    Klauseln set = test::ClausesOf(clauses);
    ClauseSetFacts facts = FactsOf(set);
    sets.Forget();
    for (;;) {
      const ClauseSetWriterProbe probe(sets);
      if (DeletionStep(set, out, sets, facts) == 0) break;
      expected += ClauseSetText(set);
      copied += probe.LastLineCopied();
    }
  }
  out.Flush();
  std::string written;
  // Each set is a paragraph of its own, of one line or of several.
  for (size_t at = 0; (at = report.find("\r\n\r\n$", at)) != std::string::npos;) {
    at += 4;
    const size_t end = report.find("\r\n\r\n", at) + 2;
    written += report.substr(at, end - at);
  }
  // Compared whole, the sets would print megabytes on a failure.
  EXPECT_TRUE(written == expected);
  EXPECT_GT(copied, 0) << "the chains' sets were copied from kept lines";
}

}  // namespace
}  // namespace quarnelle

namespace quarnelle {
namespace {

// A random formula over at most 12 variables: each clause holds some negated
// variables and at most one plain one, or in a formula that need not be Horn
// now and then two; now and then a clause is empty.
std::vector<std::vector<int>> RandomFormula(std::mt19937& random, bool horn) {
  std::uniform_int_distribution<int> variables(1, 12);
  std::uniform_int_distribution<int> clauses(1, 14);
  std::uniform_int_distribution<int> negatives(0, 3);
  std::uniform_int_distribution<int> percent(0, 99);
  const int n = variables(random);
  std::uniform_int_distribution<int> variable(1, n);
  std::vector<std::vector<int>> formula;
  for (int c = clauses(random); c > 0; --c) {
    std::vector<int> clause;
    if (percent(random) < 3) {
      formula.push_back(clause);
      continue;
    }
    for (int k = negatives(random); k > 0; --k) clause.push_back(-variable(random));
    if (percent(random) < 55) clause.push_back(variable(random));
    if (!horn && percent(random) < 30) clause.push_back(variable(random));
    if (clause.empty()) clause.push_back(variable(random));
    formula.push_back(clause);
  }
  return formula;
}

bool Satisfies(const std::vector<std::vector<int>>& formula, uint32_t ones) {
  for (const auto& clause : formula) {
    bool satisfied = false;
    for (const int literal : clause) {
      const bool one = (ones >> std::abs(literal)) & 1;
      satisfied = satisfied || (literal > 0 ? one : !one);
    }
    if (!satisfied) return false;
  }
  return true;
}

// Every verdict is true, for any formula: the unsatisfiable one, since
// each step only sets a variable that a unit clause forces; the satisfiable
// one with the model the steps give; and a formula that is no Horn formula
// gets the verdict that the algorithm does not decide it, or a true one.
TEST(DeletionAlgorithm, VerdictsAgreeWithTryingEveryAssignment) {
  std::mt19937 random(1222);
  int satisfiable = 0;
  int undecided = 0;
  for (int round = 0; round < 5000; ++round) {
    const bool horn = round < 3000;
    const auto formula = RandomFormula(random, horn);
    std::string typed;
    for (const auto& clause : formula) {
      typed += typed.empty() ? "{" : ", {";
      for (size_t k = 0; k < clause.size(); ++k) {
        typed += (k ? ", " : "") + std::string(clause[k] < 0 ? "-x" : "x") +
                 std::to_string(std::abs(clause[k]));
      }
      typed += "}";
    }
    bool possible = false;
    for (uint32_t ones = 0; ones < (1u << 13) && !possible; ones += 2) {
      possible = Satisfies(formula, ones);
    }
    const std::string report = test::ReportOf(typed);
    const bool saysSatisfiable = report.find("Daher ist sie erf\"ullbar.") != std::string::npos;
    const bool saysUnsatisfiable = report.find("Daher ist sie unerf\"ullbar.") != std::string::npos;
    const bool saysUndecided = report.find("Sie ist keine Quarnelle;") != std::string::npos;
    ASSERT_EQ(saysSatisfiable + saysUnsatisfiable + saysUndecided, 1) << typed;
    if (horn) {
      ASSERT_FALSE(saysUndecided) << typed;
    }
    undecided += saysUndecided;
    if (saysUndecided) continue;
    ASSERT_EQ(saysSatisfiable, possible) << typed;
    if (!saysSatisfiable) continue;
    ++satisfiable;
    // The variables the steps set to 1, and no others, satisfy the formula.
    uint32_t ones = 0;
    const std::string marker = "Daher wird die Variable $X_{";
    for (size_t at = report.find(marker); at != std::string::npos;
         at = report.find(marker, at + 1)) {
      ones |= 1u << std::stoi(report.substr(at + marker.size()));
    }
    ASSERT_TRUE(Satisfies(formula, ones)) << typed;
  }
  EXPECT_GT(satisfiable, 800);
  EXPECT_LT(satisfiable, 4000);
  EXPECT_GT(undecided, 100);
}

}  // namespace
}  // namespace quarnelle
