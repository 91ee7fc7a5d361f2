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

// Fill makes a set of the clauses given, each as given: clauses of no
// literal, of as many as a clause holds in itself, one more, and many, with
// the spare empty behind them; what the set held before goes.
TEST(Klauseln, FillMakesTheSetOfTheClausesGiven) {
  std::vector<std::vector<Literal>> clauses = {
      {}, {3}, {-1, 2}, {4, -5, 6}, {1, 2, 3, -4}, {5, -6, 7, 8, -9}, {}};
  std::vector<Literal> many(300);
  std::iota(many.begin(), many.end(), Literal{-150});
  many.erase(many.begin() + 150);  // no 0
  clauses.push_back(many);
  Klauseln filled = SetOf({7, 8});
  filled.Fill(static_cast<int32_t>(clauses.size()), [&clauses](int32_t k) {
    return std::span<const Literal>(clauses[static_cast<size_t>(k)]);
  });
  ASSERT_EQ(filled.ClauseCount(), static_cast<int16_t>(clauses.size()));
  for (int16_t k = 0; k < filled.ClauseCount(); ++k) {
    EXPECT_EQ(Literals(filled.Slot(k)), clauses[static_cast<size_t>(k)]) << "clause " << k;
  }
  EXPECT_EQ(filled.Slot(filled.ClauseCount()).Count(), 0) << "the spare";
  filled.Fill(0, [](int32_t) { return std::span<const Literal>(); });
  EXPECT_EQ(filled.ClauseCount(), 0);
  EXPECT_EQ(filled.Slot(0).Count(), 0);
  const std::vector<Literal> one = {1};
  EXPECT_THROW(filled.Fill(kMostClauses + 1, [&one](int32_t) { return std::span(one); }),
               std::length_error);
  EXPECT_EQ(filled.ClauseCount(), 0) << "a set refused changes nothing";
}

TEST(Klauseln, StrikeWhereKeepsTheOrderOfTheRest) {
  Klauseln set = SetOf({4, 1, 6, 6, 2, 9, 6, 3, 6});
  std::vector<Literal> kept;
  set.StrikeWhere([](const Klausel& clause) { return clause.Var(0) == 6 || clause.Var(0) == 4; },
                  [&kept](Klausel& clause) { kept.push_back(clause.Var(0)); });
  EXPECT_EQ(FirstLiterals(set), (std::vector<Literal>{1, 2, 9, 3}));
  EXPECT_EQ(kept, (std::vector<Literal>{1, 2, 9, 3}));
  EXPECT_EQ(set.Slot(set.ClauseCount()).Count(), 0);
}

// Clauses struck at the front are passed over rather than moved: over many
// strikes, anywhere in the set, the set must stay the list a plain model
// holds, with its slots counted from its first clause.
TEST(Klauseln, StaysAListThroughStrikesAtTheFrontAndElsewhere) {
  std::mt19937 random(3);
  for (int round = 0; round < 200; ++round) {
    std::vector<Literal> model;
    for (int i = 0; i < 30; ++i) model.push_back(static_cast<Literal>(random() % 8 + 1));
    Klauseln set = SetOf(model);
    while (!model.empty()) {
      // Mostly the first value, so that the front is struck often.
      const Literal struck =
          random() % 2 == 0 ? model.front() : static_cast<Literal>(random() % 8 + 1);
      set.StrikeWhere([struck](const Klausel& clause) { return clause.Var(0) == struck; },
                      [](Klausel&) {});
      std::erase(model, struck);
      ASSERT_EQ(FirstLiterals(set), model) << "round " << round;
      ASSERT_EQ(set.ClauseCount(), static_cast<int16_t>(model.size()));
      ASSERT_EQ(set.Slot(set.ClauseCount()).Count(), 0) << "the spare";
      if (!model.empty()) {
        ASSERT_EQ(set.Slot(0).Var(0), model.front());
      }
      ASSERT_THROW(set.Slot(-1), std::out_of_range);
      ASSERT_THROW(set.Slot(static_cast<int16_t>(set.ClauseCount() + 1)), std::out_of_range);
    }
  }
}

}  // namespace
}  // namespace quarnelle
