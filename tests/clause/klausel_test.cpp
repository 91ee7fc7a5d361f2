/*
 * Checks the clause container through its public face: the empty state, indexed reading, the upper
 * bound on its length, and removal, copying and moving. The last test drives a clause and a plain
 * vector through the same random changes and compares them after each one, with Literals turning
 * the clause into a vector for that.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

#include "clause/klausel.hpp"

namespace quarnelle {
namespace {

std::vector<Literal> Literals(const Klausel& clause) {
  return {clause.begin(), clause.end()};
}

TEST(Klausel, NewClauseIsEmpty) {
  const Klausel clause;
  EXPECT_EQ(clause.Count(), 0);
  EXPECT_EQ(clause.begin(), clause.end());
  EXPECT_THROW(clause.Var(0), std::out_of_range);
}

TEST(Klausel, VarReadsTheLiteralsInOrder) {
  const std::vector<Literal> literals{3, -2, 7};
  const Klausel clause(literals);
  EXPECT_EQ(clause.Count(), 3);
  EXPECT_EQ(clause.Var(0), 3);
  EXPECT_EQ(clause.Var(2), 7);
  EXPECT_THROW(clause.Var(3), std::out_of_range);
  EXPECT_THROW(clause.Var(-1), std::out_of_range);
}

TEST(Klausel, HoldsAtMost32767Literals) {
  std::vector<Literal> tooMany(kMostLiterals + 1);
  // With the bound at 32767 this fills 32768 values, -16384 to 16383; the 0 then becomes 16384, so
  // the values stay distinct and none is 0.
  std::iota(tooMany.begin(), tooMany.end(), Literal{-16384});
  std::replace(tooMany.begin(), tooMany.end(), Literal{0}, Literal{16384});
  EXPECT_THROW(Klausel{tooMany}, std::length_error);
  tooMany.pop_back();
  EXPECT_EQ(Klausel(tooMany).Count(), kMostLiterals);
}

// A short clause keeps its literals in itself and a longer one on the heap;
// clauses of every length, taken apart by RemoveAll across that border,
// copied and moved, must behave like a plain list of values.
TEST(Klausel, BehavesLikeAListAcrossItsStorageBorder) {
  // The fixed seed repeats the same rounds in every run, so a failing round can be found again.
  std::mt19937 random(7);
  for (int round = 0; round < 300; ++round) {
    std::vector<Literal> model;
    // The length, 0 to 11, is drawn once. Twelve distinct nonzero values can be drawn, so the loop
    // can always reach it.
    for (auto length = random() % 12; model.size() < length;) {
      const auto value = static_cast<Literal>(static_cast<int>(random() % 13) - 6);
      if (value != 0 && std::find(model.begin(), model.end(), value) == model.end()) {
        model.push_back(value);
      }
    }
    Klausel clause(model);
    for (int change = 0; change < 8; ++change) {
      // The value may be 0 or absent from the clause, so RemoveAll is also tested where it must
      // return false. The cast to int comes before the subtraction, which would wrap in the
      // generator's unsigned type.
      const auto value = static_cast<Literal>(static_cast<int>(random() % 13) - 6);
      if (random() % 3 == 0) {
        Klausel copy = clause;
        clause = std::move(copy);
        EXPECT_EQ(copy.Count(), 0) << "a moved-from clause is empty";
        const Klausel again(clause);
        ASSERT_EQ(Literals(again), model) << "a copy of round " << round;
      }
      // Read before the model is erased below, or it would be false every time.
      const bool held = std::find(model.begin(), model.end(), value) != model.end();
      EXPECT_EQ(clause.RemoveAll(value), held);
      std::erase(model, value);
      ASSERT_EQ(Literals(clause), model) << "round " << round << ", change " << change;
    }
  }
}

}  // namespace
}  // namespace quarnelle
