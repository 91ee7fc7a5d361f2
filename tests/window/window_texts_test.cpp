/*
 * Checks the German texts the window and its command line show, by comparing returned strings, so
 * no window is opened. The outcome summary is driven by a table of rows and compared whole. The
 * longer texts for the help dialog, the command line and the about box are probed for a fixed
 * beginning and for phrases they must contain, which leaves the wording between free to change.
 * The tests share no state and can run in any order.
 */
#include "window/window_texts.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "report/notation_help.hpp"
#include "support/utf8.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

constexpr Outcome kSat = Outcome::Satisfiable;
constexpr Outcome kUnsat = Outcome::Unsatisfiable;
constexpr Outcome kUndecided = Outcome::Undecided;
constexpr Outcome kCancelled = Outcome::Cancelled;

struct SummaryCase {
  const char* name;
  std::vector<Outcome> outcomes;
  std::string summary;
};

class OutcomeSummaryTest : public ::testing::TestWithParam<SummaryCase> {};

TEST_P(OutcomeSummaryTest, NamesEachFormulaOrCountsThem) {
  EXPECT_EQ(OutcomeSummary(GetParam().outcomes), GetParam().summary);
}

// Eight outcomes are still listed by number, while nine are already counted, so these rows pin
// both sides of the switch. In the row of twelve the cancelled run comes first in the input but
// last in the text, which shows that the counts (6 + 4 + 1 + 1 = 12) do not follow the order of
// the input.
INSTANTIATE_TEST_SUITE_P(
    Status, OutcomeSummaryTest,
    ::testing::Values(
        SummaryCase{"One", {kUnsat}, "1. unerfüllbar"},
        SummaryCase{"EightByNumber",
                    {kUnsat, kSat, kUndecided, kCancelled, kSat, kSat, kSat, kSat},
                    "1. unerfüllbar · 2. erfüllbar · 3. nicht entschieden · 4. abgebrochen · "
                    "5. erfüllbar · 6. erfüllbar · 7. erfüllbar · 8. erfüllbar"},
        SummaryCase{
            "TwelveCountedInAFixedOrder",
            {kCancelled, kUnsat, kSat, kUnsat, kSat, kUndecided, kSat, kUnsat, kSat, kSat, kUnsat,
             kSat},
            "12 Quarnellen: 6 erfüllbar, 4 unerfüllbar, 1 nicht entschieden, 1 abgebrochen"},
        SummaryCase{"KindsThatDoNotOccurAreLeftOut", std::vector<Outcome>(9, kCancelled),
                    "9 Quarnellen: 9 abgebrochen"}),
    test::RowName());

// The help shows the notation that --help prints, wrapped by the dialog,
// and every key of the window, one a line (the window's test checks them
// against the captions).
TEST(HelpDialogText, HoldsTheNotationAndTheKeys) {
  const std::string text = HelpDialogText();
  std::string notation(kNotationHelp);
  std::replace(notation.begin(), notation.end(), '\n', ' ');
  // The last character goes because the dialog's text need not have a space where the notation's
  // final line break was.
  notation.pop_back();
  // rfind with position 0 can match only at the very start, so this tests a prefix.
  EXPECT_EQ(text.rfind(notation, 0), 0u) << text;
  EXPECT_NE(text.find("\nTasten:\n" + std::string(kKeysHelp)), std::string::npos) << text;
  for (const char* key : {"Alt+S", "Alt+A", "Alt+B", "Alt+Q", "Alt+D", "Alt+T", "Alt+M", "Alt+P",
                          "Strg+O", "Strg+Umschalt+S", "Strg+Z", "F1", "Eingabe im Namensfeld"}) {
    EXPECT_NE(text.find(key), std::string::npos) << key;
  }
}

// quarnelle --help: what the window does, the batch command, the keys and
// where the notation is told, in lines a terminal shows whole.
TEST(ProgramHelp, TellsTheWindowTheBatchCommandAndTheKeys) {
  const std::string help = ProgramHelp();
  EXPECT_EQ(help.rfind("Aufruf: quarnelle [--help | --version]\n", 0), 0u) << help;
  EXPECT_NE(help.find("schreibt quarnelle-report denselben Bericht"), std::string::npos);
  EXPECT_NE(help.find("man quarnelle-report"), std::string::npos);
  EXPECT_NE(help.find(kKeysHelp), std::string::npos);
  EXPECT_EQ(help.back(), '\n');
  size_t from = 0;
  for (size_t end = help.find('\n'); end != std::string::npos; end = help.find('\n', from)) {
    const std::string line = help.substr(from, end - from);
    // Counted in characters, since an umlaut takes two bytes in UTF-8 and a byte count would
    // reject lines that fit.
    EXPECT_LE(utf8::CountCharacters(line), 79u) << line;
    // Steps past the line break; text after the last one would go unmeasured, which the check of
    // help.back() rules out.
    from = end + 1;
  }
  EXPECT_EQ(ProgramVersion(), "quarnelle (Quarnelle) " QUARNELLE_VERSION);
  EXPECT_EQ(kNoDisplay.find('\n'), std::string_view::npos) << "one line";
}

TEST(AboutText, NamesTheVersionTheLicenceAndTheFolder) {
  const std::string text = AboutText("/home/lea/blatt3");
  EXPECT_EQ(text.rfind("Quarnelle " QUARNELLE_VERSION "\n", 0), 0u) << text;
  EXPECT_NE(text.find("Lizenz: MIT"), std::string::npos);
  EXPECT_NE(text.find("gestartet wurde: /home/lea/blatt3."), std::string::npos) << text;
}

}  // namespace
}  // namespace quarnelle
