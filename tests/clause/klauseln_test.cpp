#include <gtest/gtest.h>

#include <numeric>
#include <random>
#include <span>
#include <stdexcept>
#include <vector>

#include "clause/klauseln.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

// A set of one-literal clauses holding the given values.
Klauseln SetOf(const std::vector<Literal>& values) {
  std::vector<std::vector<int>> clauses;
  for (const Literal value : values) clauses.push_back({value});
  return test::ClausesOf(clauses);
}

std::vector<Literal> Literals(const Klausel& clause) {
  return {clause.begin(), clause.end()};
}

std::vector<Literal> FirstLiterals(const Klauseln& set) {
  std::vector<Literal> values;
  for (const Klausel& clause : set) values.push_back(clause.Var(0));
  return values;
}

TEST(Klauseln, EmptiedSetHasOnlyTheSpare) {
  Klauseln set = SetOf({1, 2});
  set.Clear();
  EXPECT_EQ(set.ClauseCount(), 0);
  EXPECT_EQ(set.begin(), set.end());
  EXPECT_EQ(set.Slot(0).Count(), 0);
  EXPECT_THROW(set.Slot(1), std::out_of_range);
}

TEST(Klauseln, AddClauseSlotAddsEmptyClauses) {
  Klauseln set;
  set.Clear();
  set.AddClauseSlot();
  set.AddClauseSlot();
  EXPECT_EQ(set.ClauseCount(), 2);
  EXPECT_EQ(set.Slot(0).Count(), 0);
  EXPECT_EQ(set.Slot(1).Count(), 0);
  EXPECT_EQ(set.Slot(2).Count(), 0);
}

// Fill makes the set that adding each clause to a slot of its own makes:
// clauses of no literal, of as many as a clause holds in itself, one more,
// and many, with the spare empty behind them.
TEST(Klauseln, FillMakesTheSetOfAddedSlots) {
  std::vector<std::vector<Literal>> clauses = {
      {}, {3}, {-1, 2}, {4, -5, 6}, {1, 2, 3, -4}, {5, -6, 7, 8, -9}, {}};
  std::vector<Literal> many(300);
  std::iota(many.begin(), many.end(), Literal{-150});
  many.erase(many.begin() + 150);  // no 0
  clauses.push_back(many);
  Klauseln added;
  added.Clear();
  for (const std::vector<Literal>& clause : clauses) {
    Klausel& slot = added.AddClauseSlot();
    for (const Literal literal : clause) slot.Add(literal);
  }
  Klauseln filled = SetOf({7, 8});  // what stood there before goes
  filled.Fill(static_cast<int32_t>(clauses.size()), [&clauses](int32_t k) {
    return std::span<const Literal>(clauses[static_cast<size_t>(k)]);
  });
  ASSERT_EQ(filled.ClauseCount(), added.ClauseCount());
  for (int16_t k = 0; k <= added.ClauseCount(); ++k) {
    EXPECT_EQ(Literals(filled.Slot(k)), Literals(added.Slot(k))) << "clause " << k;
    EXPECT_EQ(filled.Slot(k).Var(filled.Slot(k).Count()), 0) << "spare element of clause " << k;
  }
  filled.Slot(1).Add(9);  // a filled clause grows as any other
  EXPECT_EQ(Literals(filled.Slot(1)), (std::vector<Literal>{3, 9}));
  filled.Fill(0, [](int32_t) { return std::span<const Literal>(); });
  EXPECT_EQ(filled.ClauseCount(), 0);
  EXPECT_EQ(filled.Slot(0).Count(), 0);
  const std::vector<Literal> one = {1};
  EXPECT_THROW(filled.Fill(kMostClauses + 1, [&one](int32_t) { return std::span(one); }),
               std::length_error);
}

TEST(Klauseln, RemoveClauseKeepsTheOrderOfTheRest) {
  struct Case {
    int16_t index;
    std::vector<Literal> left;
  };
  for (const Case& c : {Case{0, {2, 3}}, Case{2, {1, 2}}, Case{1, {1, 3}}}) {
    Klauseln set = SetOf({1, 2, 3});
    set.RemoveClause(c.index);
    EXPECT_EQ(FirstLiterals(set), c.left) << "removing index " << c.index;
    EXPECT_EQ(set.Slot(set.ClauseCount()).Count(), 0) << "the spare is empty";
  }
  Klauseln single = SetOf({7});
  single.RemoveClause(0);
  EXPECT_EQ(single.ClauseCount(), 0);
  EXPECT_THROW(single.RemoveClause(0), std::out_of_range);
}

TEST(Klauseln, StrikeWhereMatchesRemovingFromTheTopDown) {
  const std::vector<Literal> values{4, 1, 6, 6, 2, 9, 6, 3, 6};
  Klauseln byRemove = SetOf(values);
  for (int16_t j = static_cast<int16_t>(byRemove.ClauseCount() - 1); j >= 0; --j) {
    if (byRemove.Slot(j).Var(0) == 6 || byRemove.Slot(j).Var(0) == 4) byRemove.RemoveClause(j);
  }
  Klauseln byStrike = SetOf(values);
  std::vector<Literal> kept;
  byStrike.StrikeWhere(
      [](const Klausel& clause) { return clause.Var(0) == 6 || clause.Var(0) == 4; },
      [&kept](Klausel& clause) { kept.push_back(clause.Var(0)); });
  EXPECT_EQ(FirstLiterals(byStrike), FirstLiterals(byRemove));
  EXPECT_EQ(FirstLiterals(byStrike), (std::vector<Literal>{1, 2, 9, 3}));
  EXPECT_EQ(kept, (std::vector<Literal>{1, 2, 9, 3}));
  EXPECT_EQ(byStrike.Slot(byStrike.ClauseCount()).Count(), 0);
}

TEST(Klauseln, HoldsAtMost32767Clauses) {
  Klauseln set;
  for (int i = 0; i < kMostClauses; ++i) set.AddClauseSlot();
  EXPECT_EQ(set.ClauseCount(), 32767);
  EXPECT_THROW(set.AddClauseSlot(), std::length_error);
}

// Clauses struck at the front are passed over rather than moved: over many
// steps of strikes and removals, anywhere in the set, the set must stay the
// list a plain model holds, with its slots counted from its first clause.
TEST(Klauseln, StaysAListThroughStrikesAtTheFrontAndElsewhere) {
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    std::vector<Literal> model;
    for (int i = 0; i < 30; ++i) model.push_back(static_cast<Literal>(random() % 8));
    Klauseln set = SetOf(model);
    while (!model.empty()) {
      if (random() % 4 == 0) {
        const auto at = static_cast<int16_t>(random() % model.size());
        set.RemoveClause(at);
        model.erase(model.begin() + at);
      } else {
        // Mostly the first value, so that the front is struck often.
        const Literal struck =
            random() % 2 == 0 ? model.front() : static_cast<Literal>(random() % 8);
        set.StrikeWhere([struck](const Klausel& clause) { return clause.Var(0) == struck; },
                        [](Klausel&) {});
        std::erase(model, struck);
      }
      ASSERT_EQ(FirstLiterals(set), model) << "round " << round;
      ASSERT_EQ(set.ClauseCount(), static_cast<int16_t>(model.size()));
      ASSERT_EQ(set.Slot(set.ClauseCount()).Count(), 0) << "the spare";
      if (!model.empty()) {
        ASSERT_EQ(set.Slot(0).Var(0), model.front());
      }
      ASSERT_THROW(set.Slot(-1), std::out_of_range);
      ASSERT_THROW(set.Slot(static_cast<int16_t>(set.ClauseCount() + 1)), std::out_of_range);
    }
    set.Clear();
    set.AddClauseSlot().Add(5);
    ASSERT_EQ(FirstLiterals(set), (std::vector<Literal>{5}));
  }
}

}  // namespace
}  // namespace quarnelle
