/*
 * Drives Form1 on a fake window whose clock, box answers and events the tests set. The
 * acknowledgement box of Load names one of three buttons; tests read that name back from the text
 * and answer with it or with another. The end of the program arrives as a ProgramEnded exception,
 * which the tests of Load and of the exit sequence expect. Exit sequences are measured by counting
 * event passes while the clock advances by a fixed step. The remaining tests compare the help's
 * examples with what the reader makes of them and check refused file names.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "reader/typed_text.hpp"
#include "tests/test_helpers.hpp"
#include "window/form1.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::HeadlessRun;

// The button the box text names, 0 to 2.
int NamedButton(std::string_view text) {
  for (int i = 0; i < 3; ++i) {
    // The whole phrase is searched, so a button name elsewhere in the text does not count.
    if (text.find("übrigens [" + std::string(kBoxButtonNames[static_cast<size_t>(i)]) +
                  "] wählen") != std::string::npos)
      return i;
  }
  ADD_FAILURE() << "no button named in: " << text;
  return -1;
}

// The clauses of a text's first formula and its variables' names.
std::pair<std::vector<std::vector<Literal>>, std::vector<VariableName>> Read(
    std::string_view text) {
  const FormulaReading read = ReadTypedText(text);
  // The message is built only on failure, so an empty refusal is not dereferenced.
  EXPECT_FALSE(read.refusal.has_value()) << text << ": " << read.refusal->explanation;
  if (read.refusal) return {};
  const FormulaSet::Formula formula = read.formulas.At(0);
  std::vector<std::vector<Literal>> clauses;
  for (int32_t k = 0; k < formula.ClauseCount(); ++k) {
    clauses.emplace_back(formula.Clause(k).begin(), formula.Clause(k).end());
  }
  return {clauses, {formula.Names().begin(), formula.Names().end()}};
}

// The examples of the help under the formula box, and of the notation
// that F1 shows, stand in them as written here and read as they say.
TEST(HelpText, ItsExamplesReadAsItSays) {
  const struct {
    const char* example;
    const char* typed;    // the example as a formula
    const char* clauses;  // a clause set of the same clauses
  } examples[] = {
      {"{-x1, x2}, {x1}", "{-x1, x2}, {x1}", "{-x1, x2}, {x1}"},
      {"{¬p, q}, {p}", "{¬p, q}, {p}", "{-p, q}, {p}"},
      {"(p ∧ q → r) ∧ (⊤ → p) ∧ (r → ⊥)", "(p ∧ q → r) ∧ (⊤ → p) ∧ (r → ⊥)",
       "{-p, -q, r}, {p}, {-r}"},
      {"(¬p ∨ q) ∧ p", "(¬p ∨ q) ∧ p", "{-p, q}, {p}"},
      {"p & q -> r", "p & q -> r", "{-p, -q, r}"},
      {"~p | q", "~p | q", "{-p, q}"},
      {"$p \\land q \\to r$", "$p \\land q \\to r$", "{-p, -q, r}"},
      {"x1 bis x32767 (auch X1, x_1, x₁; in Klauselmengen auch 1)", "{x1, X1, x_1, x₁, 1}", "{x1}"},
      {"(φ = …, \\varphi_1 = …)", "φ = p ∧ q", "{p}, {q}"},
      {"(p, q1, p_{13})", "{p, q1, p_{13}}", "{p, q1, p13}"},
      {"(regen, hat_freunde)", "{regen, hat_freunde}", "{regen, hat_freunde}"},
      {"leere Prämisse (→ r) ist wahr", "→ r", "{r}"},
      {"leere Folgerung (p ∧ q →) falsch", "p ∧ q →", "{-p, -q}"},
  };
  const std::string help = HelpDialogText();
  for (const auto& [example, typed, clauses] : examples) {
    EXPECT_NE(help.find(example), std::string::npos) << example;
    // Clauses and variable names are both compared, so two notations must also number their
    // variables alike. The row with {x1, X1, x_1, x₁, 1} must shrink to the one literal of {x1}.
    EXPECT_EQ(Read(typed), Read(clauses)) << typed;
  }
  EXPECT_NE(help.find("Name (F = …) oder eine Marke (a) …)"), std::string::npos);
  EXPECT_TRUE(ReadTypedText("F = p ∧ q\r\na) p").formulas.AnyHeading());
  // A line break inside an open bracket or after an operator does not end the formula, so these
  // five lines count as one.
  EXPECT_EQ(ReadTypedText("(p ∧\r\nq) ∧ (p ∨\r\nq) ∧\r\n{p,\r\nq}").formulas.Count(), 1);

  // Under the box: a clause set and a formula, and where the rest is told.
  for (const auto& [example, clauses] : {std::pair{"{¬p, q}, {p}", "{-p, q}, {p}"},
                                         std::pair{"(p ∧ q → r) ∧ (⊤ → p)", "{-p, -q, r}, {p}"}}) {
    EXPECT_NE(kHelpText.find(example), std::string_view::npos) << example;
    EXPECT_EQ(Read(example), Read(clauses)) << example;
  }
  EXPECT_NE(kHelpText.find("F1 zeigt die ganze Schreibweise"), std::string_view::npos);
}

TEST(Load, TheNamedButtonOpensTheWindowIdle) {
  for (double clock : {0.0, 3600.25, 45296.5, 86399.9}) {
    HeadlessRun run;
    run.window.clock = clock;
    run.window.answerBox = [](std::string_view text, int) {
      // The box answers with consecutive numbers from kAbortButton on, in the order NamedButton
      // counts.
      return kAbortButton + NamedButton(text);
    };
    EXPECT_NO_THROW(run.form.Load());
    EXPECT_FALSE(run.window.ended);
    EXPECT_EQ(run.window.Caption(), kIdleCaption);
    EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
    EXPECT_EQ(run.window.Text2(), "AUSGABE");
    EXPECT_EQ(run.openedName, "") << "nothing is written";
  }
}

TEST(Load, AnyOtherButtonEndsTheProgram) {
  for (int wrong = 1; wrong <= 2; ++wrong) {
    HeadlessRun run;
    run.window.clock = 1234.5;
    run.window.answerBox = [wrong](std::string_view text, int) {
      // Adding 1 or 2 modulo 3 reaches both other buttons: for a named button 2 these are 0 and 1.
      return kAbortButton + (NamedButton(text) + wrong) % 3;
    };
    EXPECT_THROW(run.form.Load(), ProgramEnded);
    EXPECT_TRUE(run.window.shown) << "the window shows before the program ends";
    EXPECT_TRUE(run.window.ended);
    EXPECT_EQ(run.window.Command1Caption(), "");
    EXPECT_EQ(run.openedName, "");
  }
}

TEST(Load, TheBoxTextNamesTheRequiredButton) {
  for (int a = 0; a < 3; ++a) {
    const std::string text = AcknowledgementText(a);
    EXPECT_EQ(NamedButton(text), a);
    const size_t gap = text.find("\r\n\r\n");
    ASSERT_NE(gap, std::string::npos);
    EXPECT_EQ(text.find("\r\n"), gap) << "the notice is one line";
    // The 4 skips both CR LF pairs; 36 is the length of the phrase compared.
    EXPECT_EQ(text.substr(gap + 4, 36), "Dieses Programm habe ich geschrieben");
    EXPECT_NE(text.find("ABSOLUT KEINE HAFTUNG"), std::string::npos);
    const std::string end = "nicht von mir mitgeliefert.";
    EXPECT_EQ(text.substr(text.size() - end.size()), end);
  }
}

TEST(Load, DrawsBothButtonsUniformlyFromTheClock) {
  std::set<std::pair<int, int>> seen;
  for (int i = 0; i < 2000; ++i) {
    // The 2000 steps of 43.2 s spread over the 86400 s of a day, the last at about 86356.8 s.
    const AcknowledgementDraw draw = DrawButtons(i * 43.2 + 0.01);
    ASSERT_GE(draw.required, 0);
    ASSERT_LE(draw.required, 2);
    ASSERT_GE(draw.preset, 0);
    ASSERT_LE(draw.preset, 2);
    seen.insert({draw.required, draw.preset});
  }
  // Three required times three preset buttons give nine pairs, and the set holds each once.
  EXPECT_EQ(seen.size(), 9u) << "every pair of required and default button occurs";
  const AcknowledgementDraw once = DrawButtons(100.5);
  const AcknowledgementDraw again = DrawButtons(100.5);
  EXPECT_EQ(once.required, again.required);
  EXPECT_EQ(once.preset, again.preset);
}

TEST(Load, EnterChoosesTheDefaultButton) {
  int opened = 0;
  for (int i = 0; i < 200; ++i) {
    HeadlessRun run;
    run.window.clock = i * 400.0;
    // Equal clock values give equal draws, so the test can work out the same pair that Load will
    // draw and tell whether Enter opens the window.
    const AcknowledgementDraw draw = DrawButtons(run.window.clock);
    // answerBox unset: the box answers with its default button.
    try {
      run.form.Load();
      ++opened;
      EXPECT_EQ(draw.required, draw.preset);
    } catch (const ProgramEnded&) {
      EXPECT_NE(draw.required, draw.preset);
    }
  }
  EXPECT_GT(opened, 0);
}

// The number of passes of an exit sequence started at clock.
int ExitPasses(double clock, double step,
               const std::function<void(HeadlessRun&, int)>& during = {}) {
  HeadlessRun run;
  run.window.clock = clock;
  run.window.clockStep = step;
  // An empty function leaves beforeEvents unset; otherwise the call number is passed on, with the
  // run to act on.
  if (during) run.window.beforeEvents = [&run, &during](int call) { during(run, call); };
  EXPECT_THROW(run.form.Command2Click(), ProgramEnded);
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), "");
  return run.window.processEventsCalls;
}

TEST(ExitSequence, WaitsHalfASecondWhileProcessingEvents) {
  // The clock moves 0.125 s a read: half a second is four passes.
  EXPECT_EQ(ExitPasses(1000.0, 0.125), 4);
  // A very slow machine still makes one pass.
  EXPECT_EQ(ExitPasses(1000.0, 5.0), 1);
}

TEST(ExitSequence, EndsWhenTheDeadlineLiesPastMidnight) {
  // Half a second from 86399.75 ends at 86400.25, past the 86400 s of a day, and still takes four
  // passes. From 86399.99 the steps do not land on midnight, and a fifth pass is allowed.
  EXPECT_EQ(ExitPasses(86399.75, 0.125), 4);
  const int passes = ExitPasses(86399.99, 0.125);
  EXPECT_GE(passes, 4);
  EXPECT_LE(passes, 5);
}

TEST(ExitSequence, AnotherExitClickSetsANewDeadline) {
  // The second click comes in pass 2, while the first sequence waits. The nested one then takes
  // four passes of its own, six in all, and its exception ends both.
  const int passes = ExitPasses(500.0, 0.125, [](HeadlessRun& run, int call) {
    if (call == 2) run.window.Post(test::FakeWindow::Event::ClickCommand2);
  });
  EXPECT_EQ(passes, 2 + 4) << "the nested sequence waits its own half second and ends the program";
}

TEST(ExitSequence, StartClickWhileExitingStartsNoRun) {
  HeadlessRun run;
  // The Start click arrives in pass 2 and the close in pass 3, both before the wait is over.
  run.window.beforeEvents = [&run](int call) {
    if (call == 2) run.window.Post(test::FakeWindow::Event::ClickCommand1);
    if (call == 3) run.window.Post(test::FakeWindow::Event::Close);
  };
  EXPECT_THROW(run.form.Command2Click(), ProgramEnded);
  EXPECT_EQ(run.openedName, "");
  EXPECT_EQ(run.window.processEventsCalls, 4) << "the close request changed nothing";
}

TEST(Unload, RunsTheExitSequenceUnlessItIsUnderWay) {
  HeadlessRun idle;
  EXPECT_THROW(idle.form.Unload(), ProgramEnded);
  HeadlessRun exiting;
  // An empty Start caption marks an exit under way, as ExitPasses finds it after a run. With it
  // Unload returns without starting a second sequence.
  exiting.window.SetCommand1Caption("");
  EXPECT_NO_THROW(exiting.form.Unload());
  EXPECT_FALSE(exiting.window.ended);
}

class FormatCharacterNameTest : public ::testing::TestWithParam<test::FormatCharacter> {};

// A name with an invisible format character shows as another name, as a
// right-to-left override makes ABC, U+202E and TXT.EXE show as ABCEXE.TXT:
// it is refused as one with a control character is, the character named by
// its code and never shown itself, and nothing is written.
TEST_P(FormatCharacterNameTest, IsRefusedAndNamedByItsCode) {
  // The character comes fourth, after A, B and C, and is counted as one character whatever its
  // number of UTF-8 bytes, so the message says 4 in each row.
  const std::string name = "ABC" + GetParam().Utf8() + "TXT.EXE";
  HeadlessRun run("{x1}", name);
  // A refusal does not end the program, so ClickStart returns true.
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.refusals.size(), 1u);
  const Refusal& refusal = run.window.refusals[0];
  EXPECT_EQ(refusal.box, Refusal::Box::OutputName);
  EXPECT_EQ(refusal.explanation,
            "Der Name der Ausgabedatei enthält an Zeichen 4 das unsichtbare "
            "Formatzeichen " +
                GetParam().Code() +
                ", das den Namen anders zeigt, als er ist. Bitte entfernen "
                "Sie es.");
  EXPECT_EQ(run.openedName, "");
  EXPECT_EQ(run.window.Text2(), name) << "the box keeps the name as typed";
}

INSTANTIATE_TEST_SUITE_P(Characters, FormatCharacterNameTest,
                         ::testing::ValuesIn(test::kFormatCharacters), test::RowName());

}  // namespace
}  // namespace quarnelle
