#include <gtest/gtest.h>

#include <random>
#include <string>

#include "limits.hpp"
#include "load_formula.hpp"
#include "test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct LimitCase {
  const char* name;
  std::string line;
  const char* named;  // a piece of the message, or nullptr when the line is fine
};

// count one-literal clauses {X1}, {X2}, ...
std::string Units(int count) {
  std::string line;
  for (int i = 1; i <= count; ++i) line += "{X" + std::to_string(i % 30000 + 1) + "}, ";
  return line;
}

// One clause of count literals, the values 1 to distinct over and over.
std::string Wide(int count, int distinct) {
  std::string line = "{";
  for (int i = 0; i < count; ++i) line += "-X" + std::to_string(i % distinct + 1) + ", ";
  return line + "X1}";
}

class LimitTest : public ::testing::TestWithParam<LimitCase> {};

TEST_P(LimitTest, RefusesOnlyWhatBreaks16Bits) {
  const auto breach = LimitBreach(GetParam().line);
  if (GetParam().named == nullptr) {
    EXPECT_FALSE(breach.has_value()) << *breach;
  } else {
    ASSERT_TRUE(breach.has_value());
    EXPECT_NE(breach->find(GetParam().named), std::string::npos) << *breach;
  }
}

// The run reads its first line and checks it in one pass; that must refuse
// with the same words, and otherwise read the same clauses.
TEST_P(LimitTest, CheckedReadingAgreesWithTheCheckAndTheReading) {
  const std::string& line = GetParam().line;
  Klauseln checked;
  EXPECT_EQ(ReadCheckedClauses(line, checked), ReadLimitBreach(line));
  if (GetParam().named != nullptr) return;
  Klauseln read;
  ReadClauses(line, read);
  EXPECT_EQ(test::LiteralsOf(checked), test::LiteralsOf(read));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LimitTest,
    ::testing::Values(LimitCase{"LargestLiteral", "{X32767}", nullptr},
                      LimitCase{"SmallestLiteral", "{-X32768}", nullptr},
                      LimitCase{"HalfBelowSmallestRoundsToEven", "{-32768.5}", nullptr},
                      LimitCase{"LiteralTooLarge", "{X1}, {X32768}", "„32768“"},
                      LimitCase{"LiteralTooSmall", "{X-32769}", "„-32769“"},
                      LimitCase{"HalfAboveLargestRoundsUp", "{X32767.5}", "„32767.5“"},
                      LimitCase{"HugeExponent", "{X1E400}", "„1e400“"},
                      LimitCase{"Clauses32767", Units(32767), nullptr},
                      LimitCase{"Clauses32768", Units(32768), "32768. Klausel"},
                      LimitCase{"Literals32767", Wide(32766, 32766), nullptr},
                      LimitCase{"Literals32768", Wide(32768, 32768),
                                "mehr als 32767 verschiedene Literale"},
                      LimitCase{"ManyRepeatsOfFewLiterals", Wide(40000, 10), nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quarnelle

namespace quarnelle {
namespace {

// Random lines made of the characters that matter to numbers and limits.
std::string RandomLine(std::mt19937& random) {
  static const std::string kAlphabet = "0123456789999.xX{},- e";
  std::uniform_int_distribution<size_t> length(0, 40);
  std::uniform_int_distribution<size_t> pick(0, kAlphabet.size() - 1);
  std::string line;
  for (size_t n = length(random); n > 0; --n) line += kAlphabet[pick(random)];
  return line;
}

TEST(SurelyWithinLimits, NeverPassesALineThatBreaksThem) {
  std::mt19937 random(20261222);
  int surely = 0;
  int breaches = 0;
  for (int i = 0; i < 200000; ++i) {
    const std::string line = RandomLine(random);
    const bool quick = SurelyWithinLimits(line);
    const bool breach = ReadLimitBreach(line).has_value();
    surely += quick;
    breaches += breach;
    ASSERT_FALSE(quick && breach) << "the quick look passed: " << line;
  }
  EXPECT_GT(surely, 1000) << "the quick look proves many lines fine";
  EXPECT_GT(breaches, 1000) << "the lines include breaches";
}

TEST(SurelyWithinLimits, PiecesJoinedByReading) {
  // Reading drops x and the braces inside a clause, so these are 40000.
  for (const char* line : {"{4x0000}", "{4{0000}", "{40X000}"}) {
    EXPECT_FALSE(SurelyWithinLimits(line)) << line;
    EXPECT_TRUE(LimitBreach(line).has_value()) << line;
  }
  EXPECT_TRUE(SurelyWithinLimits("{-X32767}, {X99.5}, {-X3, X32766.9}"));
  EXPECT_FALSE(SurelyWithinLimits("{X32767.1}")) << "a fraction may round 32767 up";
}

}  // namespace
}  // namespace quarnelle
