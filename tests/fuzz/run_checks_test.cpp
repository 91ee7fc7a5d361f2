// The fuzzer's properties on its seeds and on every input it ever found
// broken (tests/fixtures/fuzz), so that a finding stays fixed.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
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

// Each property catches a run that breaks it, planted on the real run.
TEST(RunProperties, CatchABrokenRun) {
  using test::Outcome;
  using test::RunOnce;
  struct Planted {
    const char* typed;
    std::function<Outcome(std::string_view)> run;
    const char* caught;
  };
  int runs = 0;
  const Planted planted[] = {
      {"{x1}",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         outcome.report.resize(outcome.report.size() / 2);
         return outcome;
       },
       "the report does not end the document"},
      {"{x1}",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         outcome.shown += "\r\n";
         return outcome;
       },
       "the text box holds an empty line"},
      {"p ∧  q",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         outcome.shown = typed;
         return outcome;
       },
       "a line of the text box has a blank too many"},
      {"{x1 x2}",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         outcome.shown = "{X1, X2}";
         return outcome;
       },
       "a refused run changed the formula box"},
      {"{ä}",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         outcome.opened = true;
         return outcome;
       },
       "a refused run opened the report"},
      {"{x1}",
       [&runs](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         if (++runs % 2 == 0) outcome.report += "%";
         return outcome;
       },
       "the same text gave a different run"},
      {"{x1, x2}",
       [](std::string_view typed) {
         Outcome outcome = RunOnce(typed);
         if (typed.find('X') != std::string_view::npos) outcome.report.clear();
         return outcome;
       },
       "the text the box shows gives another run"},
  };
  for (const Planted& plant : planted) {
    EXPECT_EQ(test::BrokenProperty(plant.typed, plant.run), plant.caught) << plant.typed;
    EXPECT_EQ(test::BrokenProperty(plant.typed), "") << "the real run holds them";
  }
}

}  // namespace
}  // namespace quarnelle
