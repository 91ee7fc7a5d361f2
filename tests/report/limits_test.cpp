#include <gtest/gtest.h>

#include <string>

#include "limits.hpp"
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
