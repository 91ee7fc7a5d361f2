/*
 * Checks a clause as an ordered list of distinct literals that is read, written and shortened by
 * index or by value. Of builds the clauses through Add, so repeats in its list are dropped, and
 * Literals copies the range from begin to end for whole comparisons. That range leaves out the
 * spare element at index Count(), which the tests therefore read separately through Var. The last
 * test runs the same operations at random against a vector.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "clause/klausel.hpp"

namespace quarnelle {
namespace {

Klausel Of(std::initializer_list<Literal> literals) {
  Klausel clause;
  for (const Literal literal : literals) clause.Add(literal);
  return clause;
}

std::vector<Literal> Literals(const Klausel& clause) {
  return {clause.begin(), clause.end()};
}

TEST(Klausel, NewClauseIsEmpty) {
  const Klausel clause;
  EXPECT_EQ(clause.Count(), 0);
  // With no literals, index 0 is already the spare: it reads as 0, while index 1 lies beyond it
  // and throws.
  EXPECT_EQ(clause.Var(0), 0);
  EXPECT_FALSE(clause.Eins());
  EXPECT_EQ(clause.Inside(5), 0);
  EXPECT_THROW(clause.Var(1), std::out_of_range);
}

TEST(Klausel, AddSkipsValuesAlreadyPresent) {
  const Klausel clause = Of({3, -2, 3});
  EXPECT_EQ(clause.Count(), 2);
  EXPECT_EQ(clause.Var(0), 3);
  EXPECT_EQ(clause.Var(1), -2);
  EXPECT_EQ(clause.Var(2), 0);
  // A 0 is stored and counted like another value, yet Inside answers 0 for it, just as for an
  // absent variable.
  const Klausel zero = Of({0, 0});
  EXPECT_EQ(zero.Count(), 1);
  EXPECT_EQ(zero.Inside(0), 0);
}

TEST(Klausel, ComplementsBothStay) {
  const Klausel clause = Of({3, -3});
  EXPECT_EQ(clause.Count(), 2);
  EXPECT_TRUE(clause.Eins());
  EXPECT_EQ(clause.Inside(3), 1);
  EXPECT_EQ(clause.Inside(-3), -1);
  // Inside gives the sign of the first match relative to the literal asked for: here -3 comes
  // before 3, so asking for 3 gives -1.
  EXPECT_EQ(Of({-3, 3}).Inside(3), -1) << "the first occurrence decides";
  EXPECT_TRUE(Of({1, 2, -1}).Eins());
  EXPECT_FALSE(Of({1, 2, 3}).Eins());
}

TEST(Klausel, InsideIsExactForAllMagnitudes) {
  EXPECT_EQ(Of({300}).Inside(-300), -1);
  EXPECT_EQ(Of({200}).Inside(200), 1);
  EXPECT_EQ(Of({-32768}).Inside(-32768), 1);
  EXPECT_EQ(Of({32767}).Inside(-32767), -1);
  // The complement of -32768 would be 32768, so the two ends of the range are no pair.
  EXPECT_EQ(Of({-32768}).Inside(32767), 0);
  EXPECT_EQ(Of({-32768, 32767}).Eins(), false);
}

TEST(Klausel, RemoveShiftsTheRestDown) {
  Klausel first = Of({5, -7, 9});
  first.Remove(0);
  EXPECT_EQ(Literals(first), (std::vector<Literal>{-7, 9}));
  // Index 2 held the 9 before the shift; as the new spare it must read 0.
  EXPECT_EQ(first.Var(2), 0);
  Klausel middle = Of({5, -7, 9});
  middle.Remove(1);
  EXPECT_EQ(Literals(middle), (std::vector<Literal>{5, 9}));
  Klausel single = Of({4});
  single.Remove(0);
  EXPECT_EQ(single.Count(), 0);
  EXPECT_THROW(single.Remove(0), std::out_of_range);
}

TEST(Klausel, RemoveAllTakesOutOneValueKeepingOrder) {
  Klausel clause = Of({-1, 2, -3, 4});
  clause.RemoveAll(-3);
  EXPECT_EQ(Literals(clause), (std::vector<Literal>{-1, 2, 4}));
  clause.RemoveAll(7);
  EXPECT_EQ(Literals(clause), (std::vector<Literal>{-1, 2, 4}));
  EXPECT_EQ(clause.Var(3), 0);
}

TEST(Klausel, WriteFormOfVarStoresWithoutTest) {
  Klausel clause = Of({1, 2});
  // The write form makes no search for repeats, so the clause can hold 1 twice afterwards.
  clause.Var(1, 1);
  EXPECT_EQ(Literals(clause), (std::vector<Literal>{1, 1}));
  clause.Var(2, 9);  // the spare
  EXPECT_EQ(clause.Count(), 2);
  EXPECT_EQ(clause.Var(2), 9);
}

TEST(Klausel, HoldsAtMost32767Literals) {
  Klausel clause;
  // The counter is an int because a 16-bit one could not pass 32767 to end the loop.
  for (int value = 1; value <= kMostLiterals; ++value) clause.AddNew(static_cast<Literal>(value));
  EXPECT_EQ(clause.Count(), 32767);
  EXPECT_NO_THROW(clause.Add(5)) << "a value already present changes nothing";
  EXPECT_THROW(clause.Add(-1), std::length_error);
  std::vector<Literal> tooMany(kMostLiterals + 1);
  // The 32768 values run from -16384 to 16383, and 0 becomes 16384, so they stay distinct and only
  // their number can be refused.
  std::iota(tooMany.begin(), tooMany.end(), Literal{-16384});
  std::replace(tooMany.begin(), tooMany.end(), Literal{0}, Literal{16384});
  EXPECT_THROW(Klausel{tooMany}, std::length_error);
  tooMany.pop_back();
  EXPECT_EQ(Klausel(tooMany).Count(), kMostLiterals);
}

// A short clause keeps its literals in itself and a longer one on the heap;
// random changes, copies and moves across that border must behave like a
// plain list of values.
TEST(Klausel, BehavesLikeAListAcrossItsStorageBorder) {
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    Klausel clause;
    std::vector<Literal> model;
    for (int change = 0; change < 40; ++change) {
      // The cast to int comes before the subtraction, which would wrap on the unsigned draw; the
      // values are -6 to 6, so repeats are frequent.
      const Literal value = static_cast<Literal>(static_cast<int>(random() % 13) - 6);
      switch (random() % 5) {
        case 0:
        case 1:
          clause.Add(value);
          if (std::find(model.begin(), model.end(), value) == model.end()) model.push_back(value);
          break;
        case 2:
          if (!model.empty()) {
            const auto at = static_cast<int16_t>(random() % model.size());
            clause.Remove(at);
            model.erase(model.begin() + at);
          }
          break;
        case 3:
          clause.RemoveAll(value);
          model.erase(std::remove(model.begin(), model.end(), value), model.end());
          break;
        case 4: {
          Klausel copy = clause;
          // 99 lies outside the drawn values, so removing it later restores exactly the list in
          // the model.
          copy.Add(99);  // the copy is independent of the clause
          clause = std::move(copy);
          clause.RemoveAll(99);
          EXPECT_EQ(copy.Count(), 0) << "a moved-from clause is empty";
          break;
        }
      }
      ASSERT_EQ(Literals(clause), model) << "round " << round << ", change " << change;
      ASSERT_EQ(clause.Var(clause.Count()), 0);
    }
  }
}

}  // namespace
}  // namespace quarnelle
