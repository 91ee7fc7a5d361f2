#include <gtest/gtest.h>

#include <sys/resource.h>
#include <unistd.h>
#include <algorithm>

#include <cerrno>
#include <csignal>
#include <cstring>

#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "report/file_name.hpp"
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

constexpr int kPreambleLines = 9;
const std::string kEnd = "\\end{document}\r\n";

// The first count lines of a report.
std::string Lines(const std::string& report, int count) {
  size_t at = 0;
  for (int i = 0; i < count; ++i) at = report.find("\r\n", at) + 2;
  return report.substr(0, at);
}

// The part of a one-formula report between the preamble and the document end.
std::string Body(const std::string& report) {
  const std::string preamble = Lines(report, kPreambleLines);
  EXPECT_EQ(report.substr(report.size() - kEnd.size()), kEnd);
  return report.substr(preamble.size(), report.size() - preamble.size() - kEnd.size());
}

// text up to, not including, the count-th "\schritt" line.
std::string BeforeStep(const std::string& text, int count) {
  size_t at = 0;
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

const std::string kFormulaA = "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}";
const std::string kFormulaB = "{x1}, {-x1, x2}, {-x2, x3}, {-x3}";
const std::string kFormulaC = "{x2}, {-x2, x4}, {-x1, -x4}";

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
  HeadlessRun run(kDefaultFormula, (dir / "ausgabe").string());
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.window.Text2(), (dir / "AUSGABE.TEX").string());
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), ReadFile(dir / "AUSGABE.TEX")));
}

// A window whose text box shows a text otherwise than it was given, as a
// text box may. The report comes from the clauses read, whatever the box
// shows afterwards.
class AlteringWindow : public HeadlessWindow {
 public:
  void SetText1(std::string text) override {
    std::replace(text.begin(), text.end(), '2', '7');
    HeadlessWindow::SetText1(std::move(text));
  }
};

TEST(Run, ReadsItsOwnTextWhenTheWindowShowsItOtherwise) {
  std::string report;
  AlteringWindow window;
  Form1 form(window,
             [&report](const std::string&) { return std::make_unique<StringSink>(report); });
  window.Attach(form);
  window.HeadlessWindow::SetText1(std::string(kDefaultFormula));  // typed as it is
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
    HeadlessWindow window;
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
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaC + "\r\n{x1, x2}\r\n" + kFormulaB, "blatt");
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].file, "BLATT.TEX");
  EXPECT_EQ(run.window.results[0].outcomes,
            (std::vector<Outcome>{Outcome::Unsatisfiable, Outcome::Satisfiable, Outcome::Undecided,
                                  Outcome::Unsatisfiable}));
}

TEST(Run, LinesOfBlanksAreSkippedAndHeadingsCountFormulas) {
  HeadlessRun run("\r\n{x1}\r\n\r\n\r\n  \r\n{x2}\r\n\r\n");
  ASSERT_TRUE(run.ClickStart());
  const std::string expected = Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
                               Body(ReportOf("{x1}")) + kGap + Heading(2) + Body(ReportOf("{x2}")) +
                               kGap + kEnd;
  EXPECT_TRUE(SameReport(expected, run.report));
  EXPECT_EQ(run.window.Text1(), "{X1}\r\n{X2}") << "the skipped lines are gone";
}

TEST(Run, CancelDuringTheSecondOfThreeFormulasEndsOnlyThatFormula) {
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaB + "\r\n" + kFormulaC);
  test::CancelDuring(run, 2);
  std::vector<std::string> captionsAtCancel;
  const auto cancel = run.window.beforeEvents;
  run.window.beforeEvents = [&](int call) {
    if (run.window.formulasStarted == 2 && captionsAtCancel.empty()) {
      captionsAtCancel = {run.window.Caption(), run.window.Command1Caption()};
    }
    cancel(call);
  };
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(captionsAtCancel,
            (std::vector<std::string>{std::string(kBusyCaption), std::string(kCancelCaption)}));
  // The second formula stops after its first step, and says so where its
  // verdict would stand.
  const std::string expected = Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
                               Body(ReportOf(kFormulaA)) + kGap + Heading(2) +
                               BeforeStep(Body(ReportOf(kFormulaB)), 2) + kCutShort + kGap +
                               Heading(3) + Body(ReportOf(kFormulaC)) + kGap + kEnd;
  EXPECT_TRUE(SameReport(expected, run.report));
  // The fixture that the typesetting test also feeds to LaTeX.
  EXPECT_TRUE(SameReport(Fixture("cancelled-second-of-three.tex"), run.report));
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(
      run.window.results[0].outcomes,
      (std::vector<Outcome>{Outcome::Unsatisfiable, Outcome::Cancelled, Outcome::Satisfiable}));
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
  EXPECT_EQ(run.window.Command1Caption(), kStartCaption);
}

// Beenden during the second of three formulas, after its first step: that
// formula is cut short as by a cancel, and the document ends there, so
// that it typesets (the typesetting test feeds the fixture to LaTeX).
TEST(Run, ExitDuringTheSecondOfThreeFormulasEndsTheDocumentThere) {
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaB + "\r\n" + kFormulaC);
  run.window.beforeEvents = [&run, done = false](int) mutable {
    if (run.window.formulasStarted == 2 && !done) {
      done = true;
      run.window.Post(HeadlessWindow::Event::ClickCommand2);
    }
  };
  EXPECT_FALSE(run.ClickStart());
  const std::string expected = Lines(Fixture("default-report.tex"), kPreambleLines) + Heading(1) +
                               Body(ReportOf(kFormulaA)) + kGap + Heading(2) +
                               BeforeStep(Body(ReportOf(kFormulaB)), 2) + kCutShort + kEnd;
  EXPECT_TRUE(SameReport(expected, run.report));
  EXPECT_TRUE(SameReport(Fixture("ended-during-second-of-three.tex"), run.report));
}

// Sets with letters for variables, as exercise sheets write them; the first,
// from a published exercise, is unsatisfiable after the steps r, t, p, s.
TEST(Run, NamesOfVariablesStayInTheReport) {
  HeadlessRun run(Fixture("typeset/names.txt"));
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(SameReport(Fixture("names-report.tex"), run.report));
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
  EXPECT_EQ(shown.substr(0, shown.find("\r\n")),
            "b) H = (p ∧ q → r) ∧ (⊤ → p) ∧ (T → q) ∧ (r → ⊥)");
  EXPECT_NE(shown.find("\r\n(¬p ∨ q) ∧ p ∧ (¬q ∨ r)\r\n"), std::string::npos) << shown;
  HeadlessRun again(shown);
  ASSERT_TRUE(again.ClickStart());
  EXPECT_EQ(again.report, run.report);
}

TEST(Run, ClickAfterTheVerdictChangesNothing) {
  HeadlessRun run(kFormulaB + "\r\n" + kFormulaC);
  // The last pass of a formula processes events after its verdict, while the
  // window is idle and the button still reads "&Abbrechen".
  run.window.beforeEvents = [&](int) {
    if (run.window.Caption() == kIdleCaption) {
      EXPECT_EQ(run.window.Command1Caption(), kCancelCaption);
      run.window.Post(HeadlessWindow::Event::ClickCommand1);
    }
  };
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(run.report, ReportOf(kFormulaB + "\r\n" + kFormulaC));
}

// The exit sequence during a formula's run: the report ends there, the
// formula cut short as by a cancel, and is still a whole document.
TEST(Run, ExitDuringARunEndsTheReportWhereItStood) {
  TempDir dir;
  HeadlessRun run(kDefaultFormula, (dir / "AUSGABE").string());
  run.onDisk = true;
  run.window.beforeEvents = [&](int call) {
    if (call == 2) run.window.Post(HeadlessWindow::Event::ClickCommand2);
  };
  EXPECT_FALSE(run.ClickStart()) << "the program ended after the run";
  EXPECT_TRUE(run.window.ended);
  // Two steps were written before the click; the run took no step more.
  EXPECT_TRUE(SameReport(BeforeStep(Fixture("default-report.tex"), 3) + kCutShort + kEnd,
                         ReadFile(dir / "AUSGABE.TEX")));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
      << "the report alone, no temporary file";
  EXPECT_EQ(run.window.Command1Caption(), "");
  EXPECT_EQ(run.window.Caption(), kIdleCaption);
}

TEST(Run, CloseRequestDuringARunEndsTheProgramToo) {
  HeadlessRun run;
  run.window.beforeEvents = [&](int call) {
    if (call == 1) run.window.Post(HeadlessWindow::Event::Close);
  };
  EXPECT_FALSE(run.ClickStart());
  EXPECT_TRUE(
      SameReport(BeforeStep(Fixture("default-report.tex"), 2) + kCutShort + kEnd, run.report));
}

// The exit sequence in the event processing that follows a verdict: that
// formula is decided, so the report ends with the document's end alone.
TEST(Run, ExitBetweenTwoFormulasEndsTheDocumentAlone) {
  HeadlessRun run(kFormulaB + "\r\n" + kFormulaC);
  run.window.beforeEvents = [&, clicked = false](int) mutable {
    if (!clicked && run.window.Caption() == kIdleCaption) {
      clicked = true;
      run.window.Post(HeadlessWindow::Event::ClickCommand2);
    }
  };
  EXPECT_FALSE(run.ClickStart());
  const std::string whole = ReportOf(kFormulaB + "\r\n" + kFormulaC);
  EXPECT_TRUE(SameReport(whole.substr(0, whole.find(kGap)) + kEnd, run.report));
}

TEST(Run, ClickWhileExitingStartsNoRun) {
  HeadlessRun run;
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
  EXPECT_EQ(run.window.Text2(), GetParam().opened);
}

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
  HeadlessRun run(kFormulaA + "\r\n" + kFormulaB, name);
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  run.window.SetText1(kFormulaC);
  ASSERT_TRUE(run.ClickStart());
  EXPECT_EQ(ReadFile(name), ReportOf(kFormulaC));
}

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
  const std::string name = GetParam().outputName.empty() ? "" : (dir / GetParam().outputName);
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
  EXPECT_EQ(run.window.processEventsCalls, 0);
  ASSERT_EQ(run.window.results.size(), 1u);
  EXPECT_EQ(run.window.results[0].file, "") << "nothing was written";
}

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
  const std::string file = std::string(251, 'a');
  HeadlessRun run("{x1}", (dir / file).string());
  run.onDisk = true;
  ASSERT_TRUE(run.ClickStart());
  EXPECT_TRUE(run.window.messages.empty()) << run.window.messages[0];
  EXPECT_EQ(ReadFile(dir / (std::string(251, 'A') + ".TEX")), ReportOf("{x1}"));

  std::filesystem::path folder = dir.Path();
  while (folder.string().size() < 3800) folder /= std::string(200, 'o');
  std::filesystem::create_directories(folder);
  const std::string last(4095 - folder.string().size() - 1 - 4, 'b');
  HeadlessRun deep("{x1}", (folder / last).string());
  deep.onDisk = true;
  ASSERT_TRUE(deep.ClickStart());
  EXPECT_TRUE(deep.window.messages.empty()) << deep.window.messages[0];
  EXPECT_EQ(deep.window.Text2().size(), 4095u);
  EXPECT_EQ(ReadFile(deep.window.Text2()), ReportOf("{x1}"));
}

TEST(Run, BlankOutputNameIsRefused) {
  HeadlessRun run("{x1}", " \t ");
  ASSERT_TRUE(run.ClickStart());
  ASSERT_EQ(run.window.refusals.size(), 1u);
  EXPECT_EQ(run.window.refusals[0].box, Refusal::Box::OutputName);
  EXPECT_EQ(run.window.Text2(), " \t ");
  EXPECT_EQ(run.openedName, "");
}

TEST(Run, ModelLineFollowsEachSatisfiableVerdictWhenAskedFor) {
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
    at = expected.find(satisfiable, at);
    ASSERT_NE(at, std::string::npos);
    at += satisfiable.size();
    expected.insert(at, model);
  }
  EXPECT_EQ(expected.find(satisfiable, at), std::string::npos);
  EXPECT_NE(expected.find("Sie ist keine Quarnelle"), std::string::npos);
  EXPECT_TRUE(SameReport(expected, run.report));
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
    rlimit limit = saved_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
    previous_ = std::signal(SIGXFSZ, SIG_IGN);
  }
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
  constexpr rlim_t kLimit = 300000;
  {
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
  HeadlessWindow window;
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
  HeadlessWindow window;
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
