#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formula_reader.hpp"

namespace quarnelle {
namespace {

// Everything a reading hands to its visitor, in order, the texts prepared.
struct Events {
  std::vector<std::string> seen;
  bool BeginClause(std::string_view text, size_t items) {
    seen.push_back("clause [" + PreparedLine(text) + "] " + std::to_string(items));
    return true;
  }
  bool Item(std::string_view text, double value) {
    seen.push_back("item [" + PreparedLine(text) + "] " + std::to_string(value));
    return true;
  }
};

std::vector<std::string> Read(const std::string& line, bool quick) {
  Events events;
  if (quick) {
    detail::ReadLine<true>(line, events);
  } else {
    detail::ReadLine<false>(line, events);
  }
  return events.seen;
}

// A clause nearly in the plain form, as typed with x and X, with now and
// then a character that takes it out of it or an x where it joins pieces.
std::string RandomClause(std::mt19937& random) {
  static const std::string kOdd = "{}.eE+-,aA 0xX";
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::string clause(pick(3), ' ');
  clause += "{";
  const size_t items = pick(19);
  for (size_t i = 0; i < items; ++i) {
    clause += std::string(pick(2), ' ');
    if (pick(4) == 0) clause += "-";
    clause += pick(3) == 0 ? "" : pick(2) == 0 ? "x" : "X";
    clause += std::to_string(random() % (pick(3) == 0 ? 10000000000ULL : 40000));
    clause += std::string(pick(2), ' ');
    if (i + 1 < items || pick(4) == 0) clause += ",";
    if (pick(12) == 0) clause += kOdd[pick(kOdd.size())];
  }
  clause += std::string(pick(2), ' ') + (pick(20) == 0 ? "" : "}");
  if (pick(10) == 0) clause.insert(pick(clause.size() + 1), 1, pick(2) == 0 ? 'x' : 'X');
  return clause;
}

// The reading cuts the line and reads plain clauses before preparing them;
// it must read what the rules read in the whole line prepared.
TEST(ReadFormulaLine, ReadsAsTheRulesReadThePreparedLine) {
  for (const std::string line : {"{1, -2}",
                                 "{ 1 , 2 , }",
                                 "{1,}",
                                 "{+7}",
                                 "{-0}",
                                 "{ }",
                                 "{123456789}",
                                 "{1234567890}",
                                 "{1,,2}",
                                 "{,1}",
                                 "{1.5}",
                                 "{1e3}",
                                 "{1a}",
                                 " {2}",
                                 ", {3}",
                                 "{1 2}",
                                 "{1{2}",
                                 "{-}",
                                 "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16}",
                                 "{1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17}",
                                 "{1}, {2",
                                 "{1}, ,",
                                 "{X1, -X2}",
                                 "x{x1}x, x{2}",
                                 "{1x2}",
                                 "{-x 1}",
                                 "{x-1}",
                                 "{1x}",
                                 "xxx",
                                 "{1}, x",
                                 "{1},x,{2}",
                                 "{1}x ,{2}",
                                 "{x}",
                                 "X{1E5}",
                                 "{1e5X}",
                                 "{X1}, xX"}) {
    EXPECT_EQ(Read(line, true), Read(line, false)) << line;
  }
  std::mt19937 random(1222);
  for (int round = 0; round < 20000; ++round) {
    std::string line;
    for (int clauses = static_cast<int>(random() % 5); clauses > 0; --clauses)
      line += RandomClause(random) + (random() % 3 == 0 ? "" : ", ");
    ASSERT_EQ(Read(line, true), Read(line, false)) << line;
  }
}

}  // namespace
}  // namespace quarnelle
