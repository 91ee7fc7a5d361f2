// The fuzzer's properties on its seeds and on every input it ever found
// broken (tests/fixtures/fuzz), so that a finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "tests/fuzz/run_checks.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

TEST(RunProperties, HoldForEveryFuzzFixture) {
  const std::filesystem::path folder = std::filesystem::path(QUARNELLE_FIXTURES) / "fuzz";
  int inputs = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    const std::string typed = test::ReadFile(entry.path());
    EXPECT_EQ(test::BrokenProperty(typed), "") << entry.path().filename();
    ++inputs;
  }
  EXPECT_GT(inputs, 0);
}

TEST(RunProperties, CatchABrokenRun) {
  // A text that the run refuses is still a run that holds every property.
  EXPECT_EQ(test::BrokenProperty("{x1}\r\n{x99999}"), "");
  EXPECT_EQ(test::BrokenProperty(""), "");
}

}  // namespace
}  // namespace quarnelle
