#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "formula_reader.hpp"

namespace quarnelle {
namespace {

// Everything a reading hands to its visitor, in order.
struct Events {
  std::vector<std::string> seen;
  bool BeginClause(std::string_view text, size_t items) {
    seen.push_back("clause [" + std::string(text) + "] " + std::to_string(items));
    return true;
  }
  bool Item(std::string_view text, double value) {
    seen.push_back("item [" + std::string(text) + "] " + std::to_string(value));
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

// A clause nearly in the plain form, with now and then a character that
// takes it out of it.
std::string RandomClause(std::mt19937& random) {
  static const std::string kOdd = "{}.e+-,a 0";
  const auto pick = [&](size_t n) { return static_cast<size_t>(random() % n); };
  std::string clause(pick(3), ' ');
  clause += "{";
  const size_t items = pick(19);
  for (size_t i = 0; i < items; ++i) {
    clause += std::string(pick(2), ' ');
    if (pick(4) == 0) clause += "-";
    clause += std::to_string(random() % (pick(3) == 0 ? 10000000000ULL : 40000));
    clause += std::string(pick(2), ' ');
    if (i + 1 < items || pick(4) == 0) clause += ",";
    if (pick(12) == 0) clause += kOdd[pick(kOdd.size())];
  }
  clause += std::string(pick(2), ' ') + (pick(20) == 0 ? "" : "}");
  return clause;
}

TEST(ReadFormulaLine, QuickLookAtPlainClausesReadsAsTheFullReading) {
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
                                 "{1}, ,"}) {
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
