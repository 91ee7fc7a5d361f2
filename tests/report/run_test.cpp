#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "report/file_name.hpp"
#include "report/long_lines.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/shown_text.hpp"
#include "tests/injected_fault.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using test::Fixture;
using test::HeadlessRun;
using test::ReadFile;
using test::ReportOf;
using test::SameReport;
using test::TempDir;

// Number of lines that open a report before its first formula. Body and the assembled expectations
// cut at this count, so a line added to or removed from the preamble must change it too.
constexpr int kPreambleLines = 9;
const std::string kEnd = "\\end{document}\r\n";

// The first count lines of a report.
std::string Lines(const std::string& report, int count) {
  // Each pass moves at just behind the next line end, so the returned text includes the last
  // "\r\n". The report must hold at least count line ends, because the result of find is used
  // unchecked.
  size_t at = 0;
  for (int i = 0; i < count; ++i) at = report.find("\r\n", at) + 2;
  return report.substr(0, at);
}

// The part of a one-formula report between the preamble and the document end.
std::string Body(const std::string& report) {
  // Cuts by length at both ends: the first nine lines in front and the 16 bytes of kEnd behind.
  // The ending is checked first, since a report that stopped early would otherwise lose 16 bytes
  // of real content. A typed formula with a mark or a name has a heading, and that heading would
  // stay in the result.
  const std::string preamble = Lines(report, kPreambleLines);
  EXPECT_EQ(report.substr(report.size() - kEnd.size()), kEnd);
  return report.substr(preamble.size(), report.size() - preamble.size() - kEnd.size());
}

// text up to, not including, the count-th "\schritt" line.
std::string BeforeStep(const std::string& text, int count) {
  size_t at = 0;
  // The first search starts at 0, so a marker at the very beginning counts. Later searches start
  // one character past the previous hit, or they would find the same marker again. With count 3
  // the result holds the first two steps and whatever precedes them.
  for (int i = 0; i < count; ++i) at = text.find("\\schritt\r\n", at + (i ? 1 : 0));
  return text.substr(0, at);
}

std::string Heading(int i) {
  return "\\par\\setcounter{countschritt}{0}\r\n\\textbf{" + std::to_string(i) +
         ". Quarnelle}\\par\\nopagebreak\r\n";
}
const std::string kGap = "\\vspace{1cm}\r\n";
// Where the verdict of a formula cut short would stand.
const std::string kCutShort =
    "\\schritt\r\nDer Lauf wurde hier abgebrochen; die Erf\"ullbarkeit dieser Quarnelle wurde "
    "nicht entschieden.\r\n";

// The default formula in lower case. It is unsatisfiable: x6, x5 and x4 are facts, x6 gives x1, x4
// gives x2, and then {-x5, -x2, -x1} has no literal left to satisfy.
const std::string kFormulaA = "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}";
// Unsatisfiable by a plain chain: x1 gives x2, x2 gives x3, and {-x3} contradicts it. It has more
// than one step, so a cancel can fall between steps.
const std::string kFormulaB = "{x1}, {-x1, x2}, {-x2, x3}, {-x3}";
// Satisfiable: x2 gives x4, and {-x1, -x4} then holds with x1 false. Together with the two sets
// above it lets a test tell the verdicts of neighbouring formulas apart.
const std::string kFormulaC = "{x2}, {-x2, x4}, {-x1, -x4}";

// Repeats a whole string, where the std::string fill constructor repeats only a single char. A
// letter such as "ö" takes two bytes in UTF-8 and needs this.
std::string Repeated(const std::string& piece, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += piece;
  return text;
}

TEST(Run, DefaultTextWritesTheDefaultReport) {
  HeadlessRun run;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), run.report));
  EXPECT_EQ(run.window.Text1(), "{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}");
  EXPECT_EQ(run.window.Text2(), "AUSGABE.TEX");
  EXPECT_EQ(run.openedName, "AUSGABE.TEX");
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
  EXPECT_TRUE(run.window.messages.empty());
  EXPECT_EQ(run.window.processEventsCalls, 6) << "five steps and the verdict";
}

TEST(Run, DefaultReportOnDisk) {
  TempDir dir;
  // The name is typed in lower case and without extension, so the file on disk shows that the
  // normalised name is the one really opened, while the folder part keeps its spelling.
  HeadlessRun run(kDefaultFormula, (dir / "ausgabe").string());
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.window.Text2(), (dir / "AUSGABE.TEX").string());
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), ReadFile(dir / "AUSGABE.TEX")));
}

// A window whose text box shows a text otherwise than it was given, as a
// text box may. The report comes from the clauses read, whatever the box
// shows afterwards.
class AlteringWindow : public test::FakeWindow {
 public:
  void SetText1(std::string text) override {
    std::replace(text.begin(), text.end(), '2', '7');
    FakeWindow::SetText1(std::move(text));
  }
};

TEST(Run, ReadsItsOwnTextWhenTheWindowShowsItOtherwise) {
  std::string report;
  AlteringWindow window;
  Form1 form(window,
             [&report](const std::string&) { return std::make_unique<StringSink>(report); });
  window.Attach(form);
  window.FakeWindow::SetText1(std::string(kDefaultFormula));  // typed as it is
  window.SetText2(kDefaultOutputName);
  form.Command1Click();
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), report));
  EXPECT_EQ(window.Text1().find('2'), std::string::npos) << "the window showed its own way";
}

// The batch command's window shows no formula box, and the run makes no
// text for it; the report is the one a window with the box writes.
TEST(Run, AWindowWithoutAFormulaBoxWritesTheSameReport) {
  const std::string typed = "{x1 , -x2}\r\n\r\n{x_2}, {-x2, p}";
  std::vector<std::string> reports;
  for (const bool box : {true, false}) {
    std::string report;
    test::FakeWindow window;
    window.showsFormulaBox = box;
    Form1 form(window,
               [&report](const std::string&) { return std::make_unique<StringSink>(report); });
    window.Attach(form);
    window.SetText1(typed);
    window.SetText2(kDefaultOutputName);
    form.Command1Click();
    EXPECT_EQ(window.Text1(), box ? ShownFormulas(typed) : typed);
    reports.push_back(report);
  }
  EXPECT_EQ(reports[0], reports[1]);
  EXPECT_TRUE(SameReport(ReportOf(typed), reports[0]));
}

TEST(Run, SeveralFormulasGetHeadingsAndGaps) {
  // The blank line before the third formula must neither take a number nor leave a trace. The
  // expectation reuses the body of each formula's own report, so it also shows that no solving
  // state carries over from one formula to the next.
  const std::string report = ReportOf(kFormulaA + "\r\n" + kFormulaB + "\r\n\r\n" + kFormulaC);
  const std::string expected = Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
                               Body(ReportOf(kFormulaA)) + kGap + Heading(2) +
                               Body(ReportOf(kFormulaB)) + kGap + Heading(3) +
                               Body(ReportOf(kFormulaC)) + kGap + kEnd;
  EXPECT_TRUE(SameReport(expected, report));
}

// One mark or name anywhere gives every formula its heading, a single one
// too; the mark stands in place of the number.
TEST(Run, MarksAndNamesGiveEveryFormulaItsHeading) {
  const std::string heading = "\\par\\setcounter{countschritt}{0}\r\n\\textbf{";
  const std::string end = "}\\par\\nopagebreak\r\n";
  const std::string preamble = Lines(Fixture("default-report.tex"), kPreambleLines);
  EXPECT_TRUE(SameReport(
      preamble + heading + "1. Quarnelle $F_{2}$" + end + Body(ReportOf("{x1}")) + kGap + kEnd,
      ReportOf("F_2 = {x1}")));
  EXPECT_TRUE(SameReport(preamble + heading + "a) Quarnelle" + end + Body(ReportOf("{x1}")) + kGap +
                             Heading(2) + Body(ReportOf("{x2}")) + kGap + kEnd,
                         ReportOf("a) {x1}\r\n{x2}")));
  // A Greek letter names a formula as its command, as typed or as a sign.
  EXPECT_TRUE(SameReport(preamble + heading + "b) Quarnelle $\\varphi_{1}$" + end +
                             Body(ReportOf("{x1}")) + kGap + kEnd,
                         ReportOf("b) φ₁ = {x1}")));
}

TEST(Run, ResultNamesTheFileAndEachFormulasOutcome) {
  // The third formula, {x1, x2}, has two positive literals in one clause and so is no Horn
  // formula; that gives Undecided. The outcomes must come back in typing order, one for each
  // formula.
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaC + "\r\n{x1, x2}\r\n" + kFormulaB, "blatt");
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].file, "BLATT.TEX");
  EXPECT_EQ(run.window.results[0].outcomes,
            (std::vector<Outcome>{Outcome::Unsatisfiable, Outcome::Satisfiable, Outcome::Undecided,
                                  Outcome::Unsatisfiable}));
}

TEST(Run, LinesOfBlanksAreSkippedAndHeadingsCountFormulas) {
  // Covers a blank line at the start, two in a row, a line of spaces only, and blank lines at the
  // end. Two formulas remain and are headed 1 and 2.
  HeadlessRun run("\r\n{x1}\r\n\r\n\r\n  \r\n{x2}\r\n\r\n");
  ASSERT_TRUE(run.ClickStart());
  const std::string expected = Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
                               Body(ReportOf("{x1}")) + kGap + Heading(2) + Body(ReportOf("{x2}")) +
                               kGap + kEnd;
  EXPECT_TRUE(SameReport(expected, run.report));
  EXPECT_EQ(run.window.Text1(), "{X1}\r\n{X2}") << "the skipped lines are gone";
}

// Sets with letters for variables, as exercise sheets write them; the first,
// from a published exercise, is unsatisfiable after the steps r, t, p, s.
TEST(Run, NamesOfVariablesStayInTheReport) {
  HeadlessRun run(Fixture("typeset/names.txt"));
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(SameReport(Fixture("names-report.tex"), run.report));
  // Indexed variables typed with x are shown with a capital X, while other names keep their
  // spelling: p1 and p_1 stand side by side in the last formula, exactly as typed.
  EXPECT_EQ(run.window.Text1(),
            "{{-p, -t, s}, {r}, {-q, -r, s}, {-t, p}, {t}, {-r, -t, -s}}\r\n{Q, -A, -B}\r\n"
            "{a, -c}, {c}, {-a, b, -c}\r\n{p1, -X1}, {X1}, {-p_1, q_200, -X3}, {X3}");
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].outcomes,
            (std::vector<Outcome>{Outcome::Unsatisfiable, Outcome::Satisfiable,
                                  Outcome::Satisfiable, Outcome::Satisfiable}));
  // The text the box shows after the run gives the same report again.
  HeadlessRun again(run.window.Text1());
  ASSERT_TRUE(again.ClickStart());
  EXPECT_EQ(again.report, run.report);
}

// Exercises as published: in implication form with a mark and a name, as
// LaTeX source with words, in conjunctive normal form over two lines, with
// an arrow to the left, and one long enough to wrap. Every formula gets its
// heading once one has a mark or a name; one typed with an arrow is shown
// as typed before its conjunctive normal form.
TEST(Run, PublishedExercisesReadAsTyped) {
  HeadlessRun run(Fixture("typeset/published.txt"));
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(SameReport(Fixture("published-report.tex"), run.report));
  const std::string shown(run.window.Text1());
  // Only the first shown line is compared, up to its line end. It keeps the mark, the name and the
  // arrows, where a clause set would be shown in normalised braces.
  EXPECT_EQ(shown.substr(0, shown.find("\r\n")),
            "b) H = (p ∧ q → r) ∧ (⊤ → p) ∧ (T → q) ∧ (r → ⊥)");
  EXPECT_NE(shown.find("\r\n(¬p ∨ q) ∧ p ∧ (¬q ∨ r)\r\n"), std::string::npos) << shown;
  HeadlessRun again(shown);
  ASSERT_TRUE(again.ClickStart());
  EXPECT_EQ(again.report, run.report);
}

// The report of text1 with the marking algorithm.
std::string MarkingReportOf(const std::string& text1, ReportOptions options = {}) {
  HeadlessRun run(text1, kDefaultOutputName, options);
  run.window.algorithm = Algorithm::Marking;
  EXPECT_TRUE(run.ClickStart());
  return run.report;
}

// The marking algorithm's protocol, for an exercise with a mark and a name
// typed in implication form, a clause set in which several facts fire at
// once (one of them twice), a formula without a fact, and a set that is no
// Horn formula. --model adds nothing: the model is part of the protocol.
TEST(Run, MarkingAlgorithmWritesItsProtocol) {
  HeadlessRun run(Fixture("typeset/marking.txt"));
  run.window.algorithm = Algorithm::Marking;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(SameReport(Fixture("marking-report.tex"), run.report));
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].outcomes,
            (std::vector<Outcome>{Outcome::Unsatisfiable, Outcome::Satisfiable,
                                  Outcome::Satisfiable, Outcome::Undecided}));
  EXPECT_EQ(MarkingReportOf(Fixture("typeset/marking.txt"), ReportOptions{.model = true}),
            run.report);
}

// A formula that is no Horn formula is named so once, after its clause set,
// in the deletion report; its steps and verdict stay as they were.
TEST(Run, DeletionReportSaysOnceThatAFormulaIsNoHornFormula) {
  const std::string body = Body(ReportOf("{x1}, {x2, x3, -x1}, {x4, x5}"));
  const std::string set =
      "$\\{\\{X_{1}\\},\\:\\{X_{2},\\:X_{3},\\:\\neg X_{1}\\},\\:\\{X_{4},\\:X_{5}\\}\\}$\r\n\r\n";
  const std::string sentence =
      "Die Klausel $\\{X_{2},\\:X_{3},\\:\\neg X_{1}\\}$ enth\"alt mehr als ein positives Literal; "
      "die Klauselmenge ist daher keine Quarnelle.\r\n\r\n";
  const size_t at = body.find(set);
  ASSERT_NE(at, std::string::npos) << body;
  EXPECT_EQ(body.substr(at + set.size(), sentence.size()), sentence);
  EXPECT_EQ(body.substr(at + set.size() + sentence.size(), 10), "\\schritt\r\n");
  EXPECT_EQ(body.find("keine Quarnelle.\r\n"), body.rfind("keine Quarnelle.\r\n")) << "once";
  EXPECT_EQ(ReportOf("{x1}, {x2, -x1}").find("keine Quarnelle"), std::string::npos);
}

// A click on Abbrechen or Beenden, or a close request, at a chosen moment
// of a run of three formulas: during the second, after its first step or
// round, or in the event processing after the first one's verdict. A
// cancel cuts short only the formula being worked, and the report says so
// where its verdict would stand; the exit sequence ends the report there,
// still a whole document (the typesetting test feeds the fixtures to
// LaTeX), and then the program; after a verdict, a cancel changes nothing.
struct ClickCase {
  const char* name;
  Algorithm algorithm;
  test::FakeWindow::Event event;
  bool afterTheFirstVerdict;  // else during the second formula
  std::function<std::string()> expected;
  const char* fixture;            // the expected report as a fixture, or null
  std::vector<Outcome> outcomes;  // of a run that goes on, else empty
};

class ClickDuringARunTest : public ::testing::TestWithParam<ClickCase> {};

TEST_P(ClickDuringARunTest, CutsShortOrEndsTheReportThere) {
  const ClickCase& row = GetParam();
  TempDir dir;
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaB + "\r\n" + kFormulaC, (dir / "ausgabe").string());
  run.onDisk = true;
  run.window.algorithm = row.algorithm;
  std::vector<std::string> captionsAtTheClick;
  run.window.beforeEvents = [&, clicked = false](int) mutable {
    const bool now = row.afterTheFirstVerdict
                         ? run.window.formulasStarted == 1 && run.window.Caption() == kIdleCaption
                         : run.window.formulasStarted == 2;
    if (clicked || !now) return;
    clicked = true;
    captionsAtTheClick = {run.window.Caption(), run.window.Command1Caption()};
    run.window.Post(row.event);
  };
  const bool ends = row.event != test::FakeWindow::Event::ClickCommand1;
  EXPECT_EQ(run.ClickStart(), !ends) << "the program ends after the exit sequence";
  EXPECT_EQ(
      captionsAtTheClick,
      (std::vector<std::string>{std::string(row.afterTheFirstVerdict ? kIdleCaption : kBusyCaption),
                                std::string(kCancelCaption)}));
  EXPECT_TRUE(SameReport(row.expected(), ReadFile(dir / "AUSGABE.TEX")));
  if (row.fixture != nullptr) {
    EXPECT_TRUE(SameReport(Fixture(row.fixture), ReadFile(dir / "AUSGABE.TEX")));
  }
  EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"AUSGABE.TEX"})
      << "the report alone, no temporary file";
  EXPECT_EQ(run.window.ended, ends);
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), ends ? "" : kStartCaption);
  if (!ends) {
    ASSERT_EQ(run.window.results.size(), 1u);
    EXPECT_EQ(run.window.results[0].outcomes, row.outcomes);
  }
}

// The parts of the expected reports: the first formula's block without its
// gap, the second's up to its second step or round and the lines of a
// formula cut short, and the third's block.
std::string First(Algorithm algorithm) {
  return Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
         Body(algorithm == Algorithm::Marking ? MarkingReportOf(kFormulaA) : ReportOf(kFormulaA));
}
std::string SecondCutShort(Algorithm algorithm) {
  return Heading(2) +
         BeforeStep(Body(algorithm == Algorithm::Marking ? MarkingReportOf(kFormulaB)
                                                         : ReportOf(kFormulaB)),
                    2) +
         kCutShort;
}
std::string Third(Algorithm algorithm) {
  return Heading(3) +
         Body(algorithm == Algorithm::Marking ? MarkingReportOf(kFormulaC) : ReportOf(kFormulaC)) +
         kGap;
}

using Event = test::FakeWindow::Event;
constexpr Algorithm kDeletion = Algorithm::Deletion;
constexpr Algorithm kMarking = Algorithm::Marking;
const std::vector<Outcome> kSecondCancelled{Outcome::Unsatisfiable, Outcome::Cancelled,
                                            Outcome::Satisfiable};

INSTANTIATE_TEST_SUITE_P(
    Moments, ClickDuringARunTest,
    ::testing::Values(
        ClickCase{"CancelDuringTheSecond", kDeletion, Event::ClickCommand1, false,
                  [] {
                    return First(kDeletion) + kGap + SecondCutShort(kDeletion) + kGap +
                           Third(kDeletion) + kEnd;
                  },
                  "cancelled-second-of-three.tex", kSecondCancelled},
        ClickCase{"ExitDuringTheSecond",
                  kDeletion,
                  Event::ClickCommand2,
                  false,
                  [] { return First(kDeletion) + kGap + SecondCutShort(kDeletion) + kEnd; },
                  "ended-during-second-of-three.tex",
                  {}},
        ClickCase{"CloseDuringTheSecond",
                  kDeletion,
                  Event::Close,
                  false,
                  [] { return First(kDeletion) + kGap + SecondCutShort(kDeletion) + kEnd; },
                  "ended-during-second-of-three.tex",
                  {}},
        ClickCase{"CancelAfterTheFirstVerdictChangesNothing",
                  kDeletion,
                  Event::ClickCommand1,
                  true,
                  [] { return ReportOf(kFormulaA + "\r\n" + kFormulaB + "\r\n" + kFormulaC); },
                  nullptr,
                  {Outcome::Unsatisfiable, Outcome::Unsatisfiable, Outcome::Satisfiable}},
        ClickCase{"ExitAfterTheFirstVerdictEndsTheDocumentThere",
                  kDeletion,
                  Event::ClickCommand2,
                  true,
                  [] { return First(kDeletion) + kEnd; },
                  nullptr,
                  {}},
        ClickCase{"MarkingCancelDuringTheSecond", kMarking, Event::ClickCommand1, false,
                  [] {
                    return First(kMarking) + kGap + SecondCutShort(kMarking) + kGap +
                           Third(kMarking) + kEnd;
                  },
                  nullptr, kSecondCancelled},
        ClickCase{"MarkingExitDuringTheSecond",
                  kMarking,
                  Event::ClickCommand2,
                  false,
                  [] { return First(kMarking) + kGap + SecondCutShort(kMarking) + kEnd; },
                  nullptr,
                  {}},
        ClickCase{"MarkingCloseDuringTheSecond",
                  kMarking,
                  Event::Close,
                  false,
                  [] { return First(kMarking) + kGap + SecondCutShort(kMarking) + kEnd; },
                  nullptr,
                  {}}),
    test::RowName());

TEST(Run, ClickWhileExitingStartsNoRun) {
  HeadlessRun run;
  // Sets up by hand the state of a program that is ending: empty button caption, busy window. A
  // click then only returns the window caption to idle; it opens no file and leaves the output
  // name as typed.
  run.window.SetCommand1Caption("");
  run.window.SetCaption(kBusyCaption);
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.openedName, "");
  EXPECT_EQ(run.window.Text2(), "AUSGABE") << "nothing was renamed";
  run.window.SetCommand1Caption("Start");  // any other caption: nothing at all
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.openedName, "");
}

// One row of the name table. The test body reads typed and opened; name only identifies the row.
struct NameCase {
  const char* name;
  std::string typed;
  std::string opened;
};

class FileNameTest : public ::testing::TestWithParam<NameCase> {};

TEST_P(FileNameTest, UpperCasesTheLastComponentAndAddsTex) {
  HeadlessRun run("{x1}", GetParam().typed);
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.openedName, GetParam().opened);
  // The box must show the same name that was opened, so the user can see where the report went.
  EXPECT_EQ(run.window.Text2(), GetParam().opened);
}

// Only a tex extension counts as already present, in either case: "a.txt" becomes "A.TXT.TEX".
// Upper-casing stops at the last slash, since changing a folder name would point to a different
// folder, and it covers letters beyond ASCII.
INSTANTIATE_TEST_SUITE_P(
    Cases, FileNameTest,
    ::testing::Values(NameCase{"Default", "AUSGABE", "AUSGABE.TEX"},
                      NameCase{"LowerCase", "ausgabe", "AUSGABE.TEX"},
                      NameCase{"ExtensionNotDoubled", "bericht.tex", "BERICHT.TEX"},
                      NameCase{"OtherExtension", "a.txt", "A.TXT.TEX"},
                      NameCase{"FolderKeepsItsCase", "reports/woche1", "reports/WOCHE1.TEX"},
                      NameCase{"AbsolutePath", "/tmp/Kurs/Blatt3.tex", "/tmp/Kurs/BLATT3.TEX"},
                      NameCase{"UnicodeLetters", "lösung", "LÖSUNG.TEX"},
                      NameCase{"LettersOfOtherScripts", "задача", "ЗАДАЧА.TEX"},
                      NameCase{"FolderOfUnicodeKeepsItsCase", "übung/blatt", "übung/BLATT.TEX"}),
    test::RowName());

TEST(Run, SecondRunWritesAFreshFile) {
  TempDir dir;
  const std::string name = (dir / "AUSGABE.TEX").string();
  // The first run writes two formulas with headings and the second a single one without, so the
  // second report is the shorter. Anything left over from the first would show behind it in the
  // comparison.
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaB, name);
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  run.window.SetText1(kFormulaC);
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(ReadFile(name), ReportOf(kFormulaC));
}

// One row of input that must be refused before a run begins. box tells which of the two text boxes
// the refusal points at.
struct RefusedCase {
  const char* name;
  std::string typed;
  std::string outputName;
  std::vector<std::string> named;  // pieces the message must hold
  Refusal::Box box;
};

class RefusalTest : public ::testing::TestWithParam<RefusedCase> {};

TEST_P(RefusalTest, ChangesNothingAndSaysWhereAndWhy) {
  TempDir dir;
  // An empty name must stay empty. Joined to the folder it would become a path, and the case would
  // no longer test a missing name.
  const std::string name = GetParam().outputName.empty() ? "" : (dir / GetParam().outputName);
  // Stands where a run named "ausgabe" would write, so the test can tell that a refusal neither
  // replaces nor truncates an existing report.
  test::WriteFile(dir / "AUSGABE.TEX", "former report");
  HeadlessRun run(GetParam().typed, name);
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.messages.size(), 1u);
  for (const std::string& piece : GetParam().named) {
    EXPECT_NE(run.window.messages[0].find(piece), std::string::npos) << run.window.messages[0];
  }
  ASSERT_EQ(run.window.refusals.size(), 1u);
  EXPECT_EQ(run.window.refusals[0].box, GetParam().box);
  EXPECT_EQ(run.openedName, "") << "no file was opened";
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), "former report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  // Both boxes keep exactly what was typed.
  EXPECT_EQ(run.window.Text1(), GetParam().typed);
  EXPECT_EQ(run.window.Text2(), name);
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
  // No event pass took place, so the input was refused before the first solving step.
  EXPECT_EQ(run.window.processEventsCalls, 0);
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].file, "") << "nothing was written";
}

// Positions count from 1, blank lines included: in "{x2}, {x_40000}" the x of the bad name is
// character 8. Name limits count bytes after ".TEX" is added: 252 + 4 = 256, and 126 two-byte
// letters give the same. In PathTooLong each folder has only 200 bytes, so the whole path alone
// breaks the limit. FormulaBeforeName has both boxes wrong and expects the formula to be reported.
// The NUL name needs its explicit length of 8, and the C1 literal is split because "\x9bb" would
// read the b as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, RefusalTest,
    ::testing::Values(
        RefusedCase{"IndexTooLarge",
                    "{x1}\r\n\r\n{x2}, {x_40000}",
                    "ausgabe",
                    {"Zeile 3, Zeichen 8: „x_40000“", "zwischen 1 und 32767", "nichts geschrieben"},
                    Refusal::Box::Formulas},
        RefusedCase{"CommaForgotten",
                    "{x1}, {-x1 x2}, {-x2}\r\n",
                    "ausgabe",
                    {"Zeile 1, Zeichen 12", "Vor „x2“ fehlt ein Komma"},
                    Refusal::Box::Formulas},
        RefusedCase{
            "NoFormula", " \r\n\r\n", "ausgabe", {"keine Quarnelle"}, Refusal::Box::Formulas},
        RefusedCase{"FormulaBeforeName", "{ä}", "", {"Zeile 1, Zeichen 2"}, Refusal::Box::Formulas},
        RefusedCase{
            "EmptyName", "{x1}", "", {"Der Name der Ausgabedatei fehlt"}, Refusal::Box::OutputName},
        RefusedCase{"FolderOnly",
                    "{x1}",
                    "blatt3/",
                    {"blatt3/“ nennt einen Ordner"},
                    Refusal::Box::OutputName},
        // The name the system sees ends at a NUL: this one would be README.
        RefusedCase{"NulInTheName",
                    "{x1}",
                    std::string("readme\0x", 8),
                    {"das Steuerzeichen U+0000", "Bitte entfernen Sie es."},
                    Refusal::Box::OutputName},
        RefusedCase{
            "LineFeedInTheName", "{x1}", "zwei\nzeilen", {"U+000A"}, Refusal::Box::OutputName},
        RefusedCase{"EscapeInTheName", "{x1}", "a\x1b[2Jb", {"U+001B"}, Refusal::Box::OutputName},
        RefusedCase{"C1ControlInTheName",
                    "{x1}",
                    "a\xc2\x9b"
                    "b",
                    {"U+009B"},
                    Refusal::Box::OutputName},
        RefusedCase{"FileNameTooLong",
                    "{x1}",
                    std::string(252, 'a'),
                    {"„AAAAAAAAAA", "…“ des Namens", "256 Bytes lang", "höchstens 255 Bytes"},
                    Refusal::Box::OutputName},
        RefusedCase{"UmlautsCountTwice",
                    "{x1}",
                    Repeated("ö", 126),
                    {"256 Bytes lang"},
                    Refusal::Box::OutputName},
        RefusedCase{"FolderNameTooLong",
                    "{x1}",
                    std::string(256, 'o') + "/x",
                    {"256 Bytes lang", "Ordnername"},
                    Refusal::Box::OutputName},
        RefusedCase{"PathTooLong",
                    "{x1}",
                    Repeated(std::string(200, 'o') + "/", 21) + "x",
                    {"ein Pfad hat höchstens 4095 Bytes", "/X.TEX“"},
                    Refusal::Box::OutputName}),
    test::RowName());

// The longest names the system takes are written: a file name of 255
// bytes, and a path of 4095.
TEST(Run, NamesAtTheSystemsLimitsAreWritten) {
  TempDir dir;
  // 251 bytes plus the four of ".TEX" make exactly 255, one less than the refused FileNameTooLong
  // case.
  const std::string file = std::string(251, 'a');
  HeadlessRun run("{x1}", (dir / file).string());
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(run.window.messages.empty()) << run.window.messages[0];
  EXPECT_EQ(ReadFile(dir / (std::string(251, 'A') + ".TEX")), ReportOf("{x1}"));

  // Grows the path by folders of 200 bytes, each well within the limit for one name, until little
  // of the 4095 bytes is left for the file name.
  std::filesystem::path folder = dir.Path();
  while (folder.string().size() < 3800) folder /= std::string(200, 'o');
  std::filesystem::create_directories(folder);
  // Takes off the folder, one slash and the four bytes of ".TEX". With a folder path of 3950 bytes
  // this leaves 140: 3950 + 1 + 140 + 4 = 4095.
  const std::string last(4095 - folder.string().size() - 1 - 4, 'b');
  HeadlessRun deep("{x1}", (folder / last).string());
  deep.onDisk = true;
  ASSERT_TRUE(deep.ClickStart());
  EXPECT_TRUE(deep.window.messages.empty()) << deep.window.messages[0];
  EXPECT_EQ(deep.window.Text2().size(), 4095u);
  EXPECT_EQ(ReadFile(deep.window.Text2()), ReportOf("{x1}"));
}

TEST(Run, BlankOutputNameIsRefused) {
  // Spaces and a tab count as no name at all, and the box still keeps them exactly as typed.
  HeadlessRun run("{x1}", " \t ");
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.refusals.size(), 1u);
  EXPECT_EQ(run.window.refusals[0].box, Refusal::Box::OutputName);
  EXPECT_EQ(run.window.Text2(), " \t ");
  EXPECT_EQ(run.openedName, "");
}

TEST(Run, ModelLineFollowsEachSatisfiableVerdictWhenAskedFor) {
  // In the first formula x6 and then x1 become true, and {-x1, -x2} holds because x2 stays false.
  // In the second no variable has to be true. These give the two forms of the model line, one
  // listing variables and one without a list.
  const std::string typed = "{x6}, {-x6, x1}, {-x1, -x2}\r\n{-x1}\r\n{x1}, {-x1}\r\n{x1, x2}";
  HeadlessRun run(typed, "AUSGABE", ReportOptions{true});
  ASSERT_TRUE(run.ClickStart());
  const std::string satisfiable =
      "Die Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr. Daher ist sie "
      "erf\"ullbar.\r\n";
  // The report without models, with a model line behind each of the two
  // satisfiable verdicts; the third formula is unsatisfiable and the fourth
  // no Horn formula.
  std::string expected = ReportOf(typed);
  size_t at = 0;
  for (const char* model : {"Ein Modell der Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen "
                            "Variablen $0$.\r\n",
                            "Ein Modell der Klauselmenge: alle Variablen $0$.\r\n"}) {
    // The search resumes at the place of the last insertion, so each model line lands behind its
    // own verdict and not behind the first one twice.
    at = expected.find(satisfiable, at);
    ASSERT_NE(at, std::string::npos);
    at += satisfiable.size();
    expected.insert(at, model);
  }
  // Exactly two satisfiable verdicts exist. A third would mean that a model line is missing from
  // the expected text.
  EXPECT_EQ(expected.find(satisfiable, at), std::string::npos);
  EXPECT_NE(expected.find("Sie ist keine Quarnelle"), std::string::npos);
  EXPECT_TRUE(SameReport(expected, run.report));
}

// A report with a word among its variables or as a formula's name lets
// TeX stretch a line that a long word leaves no other break; any other
// report keeps the preamble as it was.
TEST(Run, WordsLetTeXStretchALineThatHasNoOtherBreak) {
  const struct {
    const char* typed;
    bool stretch;
  } cases[] = {{"{x1}, {-x1}", false},   {"{p, q1, X2}", false},      {"{rain}", true},
               {"{x1}\r\n{¬wet}", true}, {"\\text{Sa} = {x1}", true}, {"F_3 = {p}", false}};
  for (const auto& c : cases) {
    HeadlessRun run(c.typed);
    ASSERT_TRUE(run.ClickStart());
    const std::string preamble = run.report.substr(0, run.report.find("\\begin{document}"));
    EXPECT_EQ(
        preamble.find("\\setlength{\\emergencystretch}{\\textwidth}\r\n") != std::string::npos,
        c.stretch)
        << c.typed;
    EXPECT_EQ(std::count(preamble.begin(), preamble.end(), '\n'), c.stretch ? 9 : 8) << c.typed;
  }
}

// A model of many variables is a line too long for TeX: it breaks between
// two variables, each of its lines as long as it can be.
TEST(Run, ALongModelBreaksBetweenItsVariables) {
  HeadlessRun run(test::ChainFormula(3000), "AUSGABE", ReportOptions{true});
  ASSERT_TRUE(run.ClickStart());
  std::string model = "Ein Modell der Klauselmenge: $X_{1}";
  for (int i = 2; i <= 3000; ++i) model += " = X_{" + std::to_string(i) + "}";
  model += " = 1$, alle anderen Variablen $0$.";
  const size_t start = run.report.find("Ein Modell");
  ASSERT_NE(start, std::string::npos);
  const size_t end = run.report.find("\r\n\\end{document}", start);
  std::string written = run.report.substr(start, end - start);
  size_t lines = 0;
  for (size_t at = 0, next; (next = written.find("\r\n", at)) != std::string::npos; at = next + 1) {
    ++lines;
    EXPECT_LE(next - at, kLongestLine);
    EXPECT_GT(next - at, kLongestLine - 15) << "as long as it can be";
    EXPECT_EQ(written.substr(next - 2, 2), " =") << "between two variables";
    written.replace(next, 2, " ");
  }
  EXPECT_EQ(lines, model.size() / kLongestLine);
  EXPECT_EQ(written, model);
}

TEST(Run, FileThatCannotBeCreatedLeavesTheWindowUsable) {
  TempDir dir;
  std::filesystem::create_directories(dir / "FOLDER.TEX");
  for (const auto& bad : {dir / "missing" / "ausgabe", dir / "FOLDER.TEX"}) {
    HeadlessRun run("{x_1}", bad.string());
    run.onDisk = true;
    ASSERT_TRUE(run.ClickStart()) << "the program goes on";
    ASSERT_EQ(run.window.messages.size(), 1u);
    const std::string& message = run.window.messages[0];
    EXPECT_NE(message.find(Quoted(ReportFileName(bad.string()), Cut::KeepEnd)), std::string::npos)
        << message;
    EXPECT_NE(message.find("konnte nicht angelegt werden"), std::string::npos) << message;
    // Nothing was written, so both boxes stay as typed.
    EXPECT_EQ(run.window.Text1(), "{x_1}");
    EXPECT_EQ(run.window.Text2(), bad.string());
    EXPECT_EQ(run.window.Caption(), kIdleCaption);
    EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
    // The user names a good file and starts again.
    run.window.SetText2((dir / "gut").string());
    ASSERT_TRUE(run.ClickStart());
    EXPECT_EQ(ReadFile(dir / "GUT.TEX"), ReportOf("{x1}"));
    ASSERT_EQ(run.window.results.size(), 2u);
    EXPECT_EQ(run.window.results[0].file, "") << "nothing was written";
    EXPECT_EQ(run.window.results[1].file, (dir / "GUT.TEX").string());
  }
}

// Limits the size of files this process writes, with the signal that the
// limit raises ignored, so that a write past it fails with EFBIG.
class FileSizeLimit {
 public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &saved_);
    // Starts from the saved values and lowers only the soft limit. The hard limit stays, so the
    // destructor can raise the soft one again without special rights.
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    // By default SIGXFSZ ends the process, and the test program with it. Ignored, it lets write
    // return an error that the form can report.
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
  // The limit goes back before the signal handling, so there is no moment in which a large write
  // could raise the signal with its default action in force.
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &saved_);
    std::signal(SIGXFSZ, previous_);
  }

 private:
  rlimit saved_{};
  void (*previous_)(int) = nullptr;
};

// A write that fails mid-run, as on a full disk: the former report stays as
// it was, nothing else is left in its folder, and the message says so.
TEST(Run, FileSizeLimitMidRunKeepsTheFormerReportAndTheWindow) {
  TempDir dir;
  const std::string typed = test::ChainFormula(300);
  test::WriteFile(dir / "KETTE.TEX", "former report");
  HeadlessRun run(typed, (dir / "kette").string());
  run.onDisk = true;
  // Must stay below the size of the report for a chain of 300, otherwise the write never fails and
  // the test checks nothing.
  constexpr rlim_t kLimit = 300000;
  {
    // The limit applies to the whole process, so its scope covers only the click. The destructor
    // also runs when the assertion leaves the test early.
    const FileSizeLimit limit(kLimit);
    ASSERT_TRUE(run.ClickStart()) << "the program goes on";
  }
  ASSERT_EQ(run.window.messages.size(), 1u);
  const std::string& message = run.window.messages[0];
  EXPECT_NE(message.find("KETTE.TEX"), std::string::npos) << message;
  EXPECT_NE(message.find(SystemReason(EFBIG)), std::string::npos) << message;
  EXPECT_NE(message.find("Eine frühere Datei dieses Namens ist unverändert."), std::string::npos)
      << message;
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
  EXPECT_EQ(run.window.Text1(), ShownFormulas(typed)) << "the typed formulas stay";
  EXPECT_EQ(ReadFile(dir / "KETTE.TEX"), "former report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].file, "") << "nothing was written";
}

// The rename that puts the finished report in place fails, here because
// something removed the temporary file during the run: the message says
// so, and the former report stays.
TEST(Run, AFailedRenameKeepsTheFormerReportAndSaysSo) {
  TempDir dir;
  test::WriteFile(dir / "AUSGABE.TEX", "former report");
  HeadlessRun run(kDefaultFormula, (dir / "ausgabe").string());
  run.onDisk = true;
  run.window.beforeEvents = [&dir](int call) {
    // Acts in the second event pass, when the temporary file exists and the run is still going. An
    // open file can still be written after its name is removed, so the trouble first shows at the
    // rename, as ENOENT.
    if (call != 2) return;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path())) {
      if (entry.path().filename() != "AUSGABE.TEX") std::filesystem::remove(entry.path());
    }
  };
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.messages.size(), 1u);
  EXPECT_EQ(run.window.messages[0],
            "Die Ausgabedatei " + Quoted(run.window.Text2(), Cut::KeepEnd) +
                " konnte nicht ersetzt werden: " + SystemReason(ENOENT) +
                ". Eine frühere Datei dieses Namens ist unverändert. Bitte prüfen Sie den Ordner "
                "und starten Sie erneut.");
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), "former report");
  EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
}

// Memory that runs out in the middle of a run, injected into the real
// report file: the run is shown as such, and the former report stays.
TEST(Run, OutOfMemoryMidRunKeepsTheFormerReportAndTheWindow) {
  TempDir dir;
  const std::string typed = test::ChainFormula(300);
  test::WriteFile(dir / "KETTE.TEX", "former report");
  test::FakeWindow window;
  Form1 form(window, [](const std::string& name) {
    return std::make_unique<test::FaultAfter>(CreateReportFile(name), 400000,
                                              [] { throw std::bad_alloc(); });
  });
  window.Attach(form);
  window.SetText1(typed);
  window.SetText2((dir / "kette").string());
  form.Command1Click();
  EXPECT_EQ(window.messages, std::vector<std::string>{std::string(kOutOfMemoryMessage)});
  EXPECT_EQ(window.outOfMemory, 1);
  EXPECT_EQ(window.Caption(), kIdleCaption);
  EXPECT_EQ(window.Command1Caption(), kStartCaption);
  EXPECT_EQ(ReadFile(dir / "KETTE.TEX"), "former report");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
  ASSERT_EQ(window.results.size(), 1u);
  EXPECT_EQ(window.results[0].file, "");
}

TEST(Run, FolderWithoutWritePermissionLeavesTheWindowUsable) {
  TempDir dir;
  test::LockFolder(dir / "gesperrt");
  test::AsUnprivilegedUser([&dir]() -> std::string {
    HeadlessRun run("{x1}", (dir / "gesperrt" / "ausgabe").string());
    run.onDisk = true;
    if (!run.ClickStart()) return "the program ended";
    if (run.window.messages.size() != 1) return "not one message";
    if (run.window.messages[0].find(SystemReason(EACCES)) == std::string::npos) {
      return "the message lacks the reason: " + run.window.messages[0];
    }
    if (run.window.Command1Caption() != kStartCaption) return "the button is not idle";
    if (run.window.Text1() != "{x1}")
      return "the formula box holds " + std::string(run.window.Text1()) + ", not the typed text";
    return {};
  });
}

TEST(Run, WriteFailureMidRunShowsTheReasonAndKeepsThePrefix) {
  // A chain of 400 steps writes several megabytes, well past one buffer.
  const std::string chain = test::ChainFormula(400);
  std::string kept;
  test::FakeWindow window;
  Form1 form(window, [&kept](const std::string&) {
    return std::make_unique<test::FailingSink>(kept, 1000000);
  });
  window.Attach(form);
  window.SetText1(chain);
  form.Command1Click();
  ASSERT_EQ(window.messages.size(), 1u);
  EXPECT_NE(window.messages[0].find("VOLL.TEX"), std::string::npos);
  EXPECT_NE(window.messages[0].find("Disk full"), std::string::npos);
  EXPECT_EQ(window.Caption(), kIdleCaption);
  EXPECT_EQ(window.Command1Caption(), kStartCaption);
  EXPECT_EQ(kept.size(), 1000000u);
  EXPECT_EQ(kept, ReportOf(chain).substr(0, kept.size()));
}

}  // namespace
}  // namespace quarnelle
