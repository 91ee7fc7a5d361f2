#include "report/marking.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "report/deletion.hpp"
#include "report/long_lines.hpp"
#include "report/notation.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using Clauses = std::vector<std::vector<int>>;
using Kind = Marking::Round::Kind;

// A round as the table writes it: the implications that fire (by clause
// index) and the atoms they mark, or the verdict with the deciding
// implication.
struct RoundRow {
  Kind kind;
  std::vector<int> implications;
  std::vector<int> atoms;
  bool operator==(const RoundRow&) const = default;
};

std::ostream& operator<<(std::ostream& out, const RoundRow& row) {
  out << (row.kind == Kind::Marks         ? "marks"
          : row.kind == Kind::Satisfiable ? "sat"
                                          : "unsat")
      << " implications";
  for (const int j : row.implications) out << ' ' << j;
  out << " atoms";
  for (const int a : row.atoms) out << ' ' << a;
  return out;
}

RoundRow Marks(std::vector<int> implications, std::vector<int> atoms) {
  return {Kind::Marks, std::move(implications), std::move(atoms)};
}
const RoundRow kSatisfiable{Kind::Satisfiable, {}, {}};
RoundRow Unsatisfiable(int goal) {
  return {Kind::Unsatisfiable, {goal}, {}};
}

// Every round of the marking algorithm on klauseln, up to the one that
// decides.
std::vector<RoundRow> RoundsOf(const Klauseln& klauseln, Marking& marking) {
  marking.Start(klauseln);
  std::vector<RoundRow> rounds;
  for (;;) {
    const Marking::Round& round = marking.Next();
    rounds.push_back({round.kind,
                      {round.implications.begin(), round.implications.end()},
                      {round.atoms.begin(), round.atoms.end()}});
    if (round.kind != Kind::Marks) return rounds;
  }
}

struct RoundsCase {
  const char* name;
  Clauses clauses;
  std::vector<RoundRow> rounds;
};

class MarkingRoundsTest : public ::testing::TestWithParam<RoundsCase> {};

TEST_P(MarkingRoundsTest, MarksRoundByRoundAndDecides) {
  const Klauseln set = test::ClausesOf(GetParam().clauses);
  ASSERT_EQ(FirstNotHorn(set), -1);
  Marking marking;
  EXPECT_EQ(RoundsOf(set, marking), GetParam().rounds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MarkingRoundsTest,
    ::testing::Values(
        RoundsCase{"NoClauses", {}, {kSatisfiable}},
        RoundsCase{"NoFactIsSatisfiableInRoundOne", {{-1, 2}, {-2}}, {kSatisfiable}},
        RoundsCase{"EmptyClauseDecidesInRoundOne", {{1}, {}}, {Unsatisfiable(1)}},
        // The goal's premise is fulfilled by the first round's marks.
        RoundsCase{"GoalFulfilledByRoundOne", {{1}, {-1}}, {Marks({0}, {1}), Unsatisfiable(1)}},
        RoundsCase{"TwoImplicationsFireInOneRound",
                   {{-1, -2, 3}, {2}, {1}},
                   {Marks({1, 2}, {2, 1}), Marks({0}, {3}), kSatisfiable}},
        // Both fire; the atom is marked once, by the first of them.
        RoundsCase{"TwoImplicationsWithOneConclusion",
                   {{1}, {-1, 3}, {2}, {-2, 3}},
                   {Marks({0, 2}, {1, 2}), Marks({1, 3}, {3}), kSatisfiable}},
        RoundsCase{"SelfImplicationNeverFires", {{1, -1}}, {kSatisfiable}},
        RoundsCase{"SelfImplicationOfAMarkedAtom", {{1}, {-1, 1}}, {Marks({0}, {1}), kSatisfiable}},
        RoundsCase{"DuplicateFactsFireTogether", {{1}, {1}}, {Marks({0, 1}, {1}), kSatisfiable}},
        // An implication fulfilled whose conclusion is marked already does
        // not fire.
        RoundsCase{"FulfilledWithAMarkedConclusion",
                   {{1}, {2}, {-1, 2}, {-2, 3}},
                   {Marks({0, 1}, {1, 2}), Marks({3}, {3}), kSatisfiable}},
        // A round decides or marks: the goal fulfilled wins over the fact
        // that would fire beside it, and the first goal in clause order is
        // named.
        RoundsCase{
            "GoalBeforeMarking", {{1}, {-1, 2}, {-1}, {-1}}, {Marks({0}, {1}), Unsatisfiable(2)}},
        RoundsCase{
            "ChainOfRounds",
            {{1}, {-1, 2}, {-2, 3}, {-3, 4}},
            {Marks({0}, {1}), Marks({1}, {2}), Marks({2}, {3}), Marks({3}, {4}), kSatisfiable}},
        RoundsCase{"PremiseOfSeveralAtoms",
                   {{-3, -1, -2, 4}, {1}, {-1, 2}, {-2, 3}, {-4}},
                   {Marks({1}, {1}), Marks({2}, {2}), Marks({3}, {3}), Marks({0}, {4}),
                    Unsatisfiable(4)}}),
    test::RowName());

TEST(FirstNotHorn, NamesTheFirstClauseOfTwoPositiveLiterals) {
  EXPECT_EQ(FirstNotHorn(test::ClausesOf({{-1, 2}, {1, -2, 3}, {4, 5}})), 1);
  EXPECT_EQ(FirstNotHorn(test::ClausesOf({{-1, 2}, {}, {-3}})), -1);
}

// A random Horn formula over few variables.
Clauses RandomHorn(std::mt19937& random) {
  std::uniform_int_distribution<int> variables(1, 9);
  std::uniform_int_distribution<int> clauses(0, 16);
  std::uniform_int_distribution<int> negatives(0, 3);
  std::uniform_int_distribution<int> percent(0, 99);
  std::uniform_int_distribution<int> variable(1, variables(random));
  Clauses formula;
  for (int c = clauses(random); c > 0; --c) {
    std::set<int> clause;
    for (int k = negatives(random); k > 0; --k) clause.insert(-variable(random));
    if (percent(random) < 65) clause.insert(variable(random));
    formula.emplace_back(clause.rbegin(), clause.rend());
  }
  return formula;
}

// The verdict of the deletion algorithm on set.
Outcome DeletionVerdict(Klauseln set) {
  test::FakeWindow window;
  window.SetCaption(kBusyCaption);
  std::string report;
  StringSink sink(report);
  TextWriter out(sink);
  ClauseSetWriter sets;
  ClauseSetFacts facts = FactsOf(set);
  for (;;) {
    if (const auto verdict = CheckVerdict(window, out, set, facts)) return *verdict;
    DeletionStep(set, out, sets, facts);
  }
}

// The rounds computed from their rule alone, each from the marks before
// it, checked against the algorithm's; the marks of the last round are the
// least model, computed by a plain fixpoint; and the verdict is the
// deletion algorithm's.
TEST(Marking, RoundsFollowTheirRuleAndAgreeWithTheDeletionAlgorithm) {
  std::mt19937 random(3511);
  int satisfiable = 0;
  int unsatisfiable = 0;
  Marking marking;  // one for all formulas, as a run keeps it
  for (int formulaCount = 0; formulaCount < 3000; ++formulaCount) {
    const Clauses formula = RandomHorn(random);
    const Klauseln set = test::ClausesOf(formula);
    const std::vector<RoundRow> rounds = RoundsOf(set, marking);
    std::set<int> marked;
    const auto fulfilled = [&marked](const std::vector<int>& clause) {
      return std::all_of(clause.begin(), clause.end(),
                         [&marked](int literal) { return literal > 0 || marked.count(-literal); });
    };
    for (size_t r = 0; r < rounds.size(); ++r) {
      RoundRow expected = kSatisfiable;
      for (size_t j = 0; j < formula.size() && expected.kind != Kind::Unsatisfiable; ++j) {
        const auto& clause = formula[j];
        const auto positive =
            std::find_if(clause.begin(), clause.end(), [](int literal) { return literal > 0; });
        if (!fulfilled(clause)) continue;
        if (positive == clause.end()) {
          expected = Unsatisfiable(static_cast<int>(j));
        } else if (!marked.count(*positive)) {
          expected.kind = Kind::Marks;
          expected.implications.push_back(static_cast<int>(j));
          if (std::find(expected.atoms.begin(), expected.atoms.end(), *positive) ==
              expected.atoms.end()) {
            expected.atoms.push_back(*positive);
          }
        }
      }
      ASSERT_EQ(rounds[r], expected) << "round " << r + 1;
      marked.insert(expected.atoms.begin(), expected.atoms.end());
    }
    // The least model: the atoms forced from the facts, by a plain
    // fixpoint, and unsatisfiable when a goal's premise holds in it.
    std::set<int> least;
    bool unsat = false;
    for (bool grew = true; grew;) {
      grew = false;
      for (const auto& clause : formula) {
        bool premise = true;
        int conclusion = 0;
        for (const int literal : clause) {
          if (literal < 0) premise = premise && least.count(-literal);
          if (literal > 0) conclusion = literal;
        }
        if (!premise) continue;
        if (conclusion == 0) unsat = true;
        if (conclusion != 0 && least.insert(conclusion).second) grew = true;
      }
    }
    ASSERT_EQ(rounds.back().kind == Kind::Unsatisfiable, unsat);
    ASSERT_EQ(DeletionVerdict(set), unsat ? Outcome::Unsatisfiable : Outcome::Satisfiable);
    if (unsat) {
      ++unsatisfiable;
      continue;
    }
    ++satisfiable;
    ASSERT_EQ(std::set<int>(marking.MarkedInOrder().begin(), marking.MarkedInOrder().end()), least);
    ASSERT_EQ(marking.MarkedInOrder().size(), least.size()) << "each atom marked once";
  }
  EXPECT_GT(satisfiable, 500);
  EXPECT_GT(unsatisfiable, 500);
}

}  // namespace
}  // namespace quarnelle

namespace quarnelle {
namespace {

// A formula's implication form, as long as a line TeX reads whole many
// times over: every line of the report holds at most kLongestLine bytes;
// a line break stands only in place of the blank of a wrap; and each
// round's line is the introduction's with the atoms marked so far
// underlined.
TEST(MarkingReport, LongImplicationLinesBreakAtWrapsAndKeepTheirText) {
  std::string chain = "{x1}";
  for (int k = 1; k < 1000; ++k) {
    chain += ", {-x" + std::to_string(k) + ", -x" + std::to_string(k + 1) + ", x" +
             std::to_string(k + 2) + "}";
  }
  chain += ", {x2}";
  test::HeadlessRun run(chain);
  run.window.algorithm = Algorithm::Marking;
  ASSERT_TRUE(run.ClickStart());
  std::vector<std::string> forms;  // the implication form, each line joined
  std::string form;
  for (size_t begin = 0, end; (end = run.report.find("\r\n", begin)) != std::string::npos;
       begin = end + 2) {
    const std::string line = run.report.substr(begin, end - begin);
    ASSERT_LE(line.size(), kLongestLine);
    // A line of the form: its first, or one that goes on with it.
    const bool first = line.starts_with("$(1\\rightarrow ") || line.starts_with("$(\\underline");
    if (form.empty() && !first) continue;
    form += line;
    if (line.ends_with(" $\\par $")) {
      form += ' ';
    } else {
      forms.push_back(form);
      form.clear();
    }
  }
  ASSERT_EQ(forms.size(), 1001u) << "the introduction's and one for each round that marks";
  EXPECT_GT(forms[0].size(), 5 * kLongestLine);
  // Without the underlines, "\underline{X_{5}}" as "X_{5}".
  const auto plain = [](const std::string& marked) {
    constexpr std::string_view kUnderline = "\\underline{";
    std::string text;
    for (size_t at = 0;;) {
      const size_t next = marked.find(kUnderline, at);
      if (next == std::string::npos) return text + marked.substr(at);
      text += marked.substr(at, next - at);
      const size_t index = marked.find('}', next) + 1;  // of X_{5}
      text += marked.substr(next + kUnderline.size(), index - next - kUnderline.size());
      at = index + 1;  // behind the underline's "}"
    }
  };
  for (size_t round = 1; round < forms.size(); ++round) {
    ASSERT_EQ(plain(forms[round]), forms[0]) << "round " << round;
  }
}

}  // namespace
}  // namespace quarnelle
