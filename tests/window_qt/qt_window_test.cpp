// The real window, offscreen: Form1 driven through the real widgets. A run
// that ends the program, and a window on a screen of its own, run in a
// child process (this binary again, with --scenario), since ending the
// program ends the process and a screen is set before the program starts.
#include <gtest/gtest.h>
#include <signal.h>

#include <QAccessible>
#include <QApplication>
#include <QBoxLayout>
#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextLayout>
#include <QThread>
#include <QToolButton>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include "reader/typed_text.hpp"
#include "report/report_texts.hpp"
#include "support/shown_text.hpp"
#include "tests/test_helpers.hpp"
#include "tests/window_qt/window_helpers.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::ChildEnd;
using test::Clipped;
using test::Fixture;
using test::HeadlessRun;
using test::InFolder;
using test::Mark;
using test::Message;
using test::PostClick;
using test::ProbedWindow;
using test::ReadFile;
using test::RunScenario;
using test::SameReport;
using test::StatusShown;
using test::TempDir;
using test::Window;

// Runs act on the next modal message box, once it is shown.
void WhenBoxShows(std::function<void(QMessageBox*)> act) {
  test::WhenShows<QMessageBox>(std::move(act));
}

// The button of the box whose text is name.
QAbstractButton* ButtonNamed(QMessageBox* box, const QString& name) {
  for (QAbstractButton* button : box->buttons()) {
    if (button->text() == name) return button;
  }
  return nullptr;
}

// The name on button i (0 Abort, 1 Retry, 2 Ignore) of the start-up box.
QString BoxButtonName(int i) {
  return FromUtf8(kBoxButtonNames[static_cast<size_t>(i)]);
}

// The index of the button the box text names, -1 when none.
int NamedButton(const QString& text) {
  for (int i = 0; i < 3; ++i) {
    if (text.contains(QString("[%1]").arg(BoxButtonName(i)))) return i;
  }
  return -1;
}

// --- child-process scenarios -------------------------------------------

int ScenarioWrongButton(const std::filesystem::path& dir) {
  std::filesystem::current_path(dir);
  ProbedWindow window;
  Form1 form(window);
  window.Attach(form);
  WhenBoxShows([](QMessageBox* box) {
    const int named = NamedButton(box->text());
    Mark();
    QTest::mouseClick(ButtonNamed(box, BoxButtonName((named + 1) % 3)), Qt::LeftButton);
  });
  form.Load();
  return test::kNotEnded;
}

// The step of a long chain at whose event processing the exit scenarios
// click Beenden or close the window.
constexpr int kExitStep = 500;
const std::string kExitChain = test::ChainFormula(3000);

int ScenarioExitDuringRun(const std::filesystem::path& dir, bool closeBox) {
  Window w;
  w.window.SetText1(kExitChain);
  w.window.SetText2((dir / "ausgabe").string());
  w.window.beforeEvents = [&w, closeBox](int call) {
    if (call != kExitStep) return;
    Mark();
    if (closeBox) {
      QMetaObject::invokeMethod(&w.window, &QWidget::close, Qt::QueuedConnection);
    } else {
      PostClick(w.window.Command2Button());
    }
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  return test::kNotEnded;
}

int ScenarioStartWhileExiting(const std::filesystem::path& dir) {
  Window w;
  w.window.SetText2((dir / "ausgabe").string());
  w.window.beforeEvents = [&w](int call) {
    if (call == 2) PostClick(w.window.Command1Button());
    if (call == 3) QMetaObject::invokeMethod(&w.window, &QWidget::close, Qt::QueuedConnection);
  };
  Mark();
  QTest::mouseClick(w.window.Command2Button(), Qt::LeftButton);
  return test::kNotEnded;
}

// A run with the PDF box ticked, under a pdflatex that waits (its
// environment comes from the test); Beenden once pdflatex runs.
int ScenarioExitWhileTypesetting(const std::filesystem::path& dir) {
  Window w;
  w.window.TypesetBox()->setChecked(true);
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  if (!QTest::qWaitFor([&dir] { return std::filesystem::exists(dir / "record.started"); }, 10000)) {
    std::cout << "pdflatex did not start" << std::endl;
    return 1;
  }
  Mark();
  QTest::mouseClick(w.window.Command2Button(), Qt::LeftButton);
  return test::kNotEnded;
}

// The window on the screen the environment sets, at the size it opens at
// and at its least size: prints what does not fit, before and after a run;
// 0 when all fits.
int ScenarioLayout(const std::filesystem::path& dir) {
  Window w;
  std::vector<std::string> clipped = Clipped(w.window);
  const QSize opened = w.window.size();
  w.window.resize(w.window.minimumSize());
  for (const std::string& least : Clipped(w.window)) clipped.push_back("least size: " + least);
  w.window.SetText1("{x1}\r\n{x1}, {-x1}");
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  for (const std::string& after : Clipped(w.window)) {
    clipped.push_back("least size, after a run: " + after);
  }
  w.window.resize(opened);
  for (const std::string& after : Clipped(w.window)) clipped.push_back("after a run: " + after);
  const QRect screen = w.window.screen()->availableGeometry();
  std::cout << "screen " << screen.width() << "x" << screen.height() << ", window "
            << opened.width() << "x" << opened.height() << ", least "
            << w.window.minimumSize().width() << "x" << w.window.minimumSize().height()
            << std::endl;
  for (const std::string& what : clipped) std::cout << "clipped: " << what << std::endl;
  return clipped.empty() ? 0 : 1;
}

const bool kScenarios =
    test::RegisterScenario("wrong-button", ScenarioWrongButton) &&
    test::RegisterScenario(
        "exit-during-run",
        [](const std::filesystem::path& dir) { return ScenarioExitDuringRun(dir, false); }) &&
    test::RegisterScenario(
        "close-during-run",
        [](const std::filesystem::path& dir) { return ScenarioExitDuringRun(dir, true); }) &&
    test::RegisterScenario("start-while-exiting", ScenarioStartWhileExiting) &&
    test::RegisterScenario("exit-while-typesetting", ScenarioExitWhileTypesetting) &&
    test::RegisterScenario("layout", ScenarioLayout);

// --- tests ----------------------------------------------------------------

TEST(QtWindow, DefaultRunThroughTheStartButton) {
  TempDir dir;
  Window w;
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), ReadFile(dir / "AUSGABE.TEX")));
  EXPECT_EQ(w.window.Text1Box()->toPlainText().toStdString(),
            "{-X3}, {-X5, -X2, -X1}, {-X4, X2}, {-X6, X1}, {X6}, {X5}, {X4}");
  EXPECT_EQ(w.window.Text2(), (dir / "AUSGABE.TEX").string());
  EXPECT_EQ(w.window.windowTitle(), "Quarnelle-Streichungsalgorithmus");
  EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  EXPECT_EQ(w.window.calls, 6);
}

// Exercise sets as pasted from a document, with letters for variables: the
// report keeps their names, and the box shows them as typed.
TEST(QtWindow, PastedSetsWithNamesRunAsTheBatchCommandRunsThem) {
  TempDir dir;
  Window w;
  const std::string typed =
      ReadFile(std::filesystem::path(QUARNELLE_FIXTURES) / "typeset" / "names.txt");
  w.window.Text1Box()->setPlainText(QString::fromStdString(typed).remove('\r'));
  w.window.SetText2((dir / "names").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(SameReport(Fixture("names-report.tex"), ReadFile(dir / "NAMES.TEX")));
  EXPECT_EQ(w.window.Text1Box()->toPlainText().toStdString(),
            "{{-p, -t, s}, {r}, {-q, -r, s}, {-t, p}, {t}, {-r, -t, -s}}\n{Q, -A, -B}\n"
            "{a, -c}, {c}, {-a, b, -c}\n{p1, -X1}, {X1}, {-p_1, q_200, -X3}, {X3}");
  EXPECT_TRUE(w.window.StatusLabel()->text().contains("1. unerfüllbar · 2. erfüllbar"));
}

// Start puts the formulas into the box in one step of its undo stack:
// Ctrl+Z brings back exactly what was typed, a pasted line separator
// (U+2028) included, and Ctrl+Shift+Z the formulas again. The text cursor
// stays on the line of the formula it stood in, which moves up as the
// lines of a formula join and blank lines go.
TEST(QtWindow, UndoAfterStartBringsBackWhatWasTypedAndTheCursorKeepsItsFormula) {
  TempDir dir;
  Window w;
  const QString typed = QString::fromUtf8("{x1 ,x2},\n{-x2}\n\n(p ∧ q → r) ∧\n   p ∧ q\u2028{x3}");
  w.window.Text1Box()->setPlainText(typed);
  const QString raw = w.window.Text1Box()->document()->toRawText();
  ASSERT_TRUE(raw.contains(QChar(0x2028)));
  QTextCursor cursor = w.window.Text1Box()->textCursor();
  cursor.setPosition(w.window.Text1Box()->document()->findBlockByNumber(4).position() + 4);
  w.window.Text1Box()->setTextCursor(cursor);
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(dir / "AUSGABE.TEX"));
  EXPECT_EQ(w.window.Text1Box()->toPlainText(),
            QString::fromUtf8("{X1, X2}, {-X2}\n(p ∧ q → r) ∧ p ∧ q\n{X3}"));
  EXPECT_EQ(w.window.Text1Box()->textCursor().blockNumber(), 1) << "the second formula's line";
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.window.Text1Box()->document()->toRawText(), raw);
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(w.window.Text1Box()->toPlainText(),
            QString::fromUtf8("{X1, X2}, {-X2}\n(p ∧ q → r) ∧ p ∧ q\n{X3}"));
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.window.Text1Box()->document()->toRawText(), raw);
}

TEST(QtWindow, StartLeavesABoxAloneThatShowsTheFormulasAlready) {
  TempDir dir;
  Window w;
  w.window.Text1Box()->setPlainText("{X1}, {-X1, X2}\n{X3}");
  QTextCursor cursor = w.window.Text1Box()->textCursor();
  cursor.setPosition(5);
  w.window.Text1Box()->setTextCursor(cursor);
  const int revision = w.window.Text1Box()->document()->revision();
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(std::filesystem::exists(dir / "AUSGABE.TEX"));
  EXPECT_EQ(w.window.Text1Box()->document()->revision(), revision) << "the text was not set";
  EXPECT_EQ(w.window.Text1Box()->textCursor().position(), 5);
}

TEST(QtWindow, TextBoxLineBreaksAreCarriageReturnLineFeed) {
  Window w;
  w.window.Text1Box()->setPlainText("{x1}\n\n\n{x2}");
  EXPECT_EQ(w.window.Text1(), "{x1}\r\n\r\n\r\n{x2}");
  w.window.SetText1("{X1}\r\n{X2}");
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), "{X1}\n{X2}");
  EXPECT_EQ(w.window.Text1(), "{X1}\r\n{X2}");
}

// Every line break there is, pasted into the box, ends a line as it does
// in a file for the batch command: the two reports are the same bytes.
TEST(QtWindow, PastedLineBreaksReadAsTheBatchCommandReadsThem) {
  const struct {
    const char* name;
    const char* lineBreak;
  } breaks[] = {
      {"LineFeed", "\n"},          {"CarriageReturnLineFeed", "\r\n"}, {"LoneCarriageReturn", "\r"},
      {"LineSeparator", "\u2028"}, {"ParagraphSeparator", "\u2029"},   {"NextLine", "\u0085"}};
  for (const auto& row : breaks) {
    const std::string typed =
        std::string("{x1}, {-x1, x2}") + row.lineBreak + "{-x2}" + row.lineBreak + "p ∧ ¬p";
    TempDir dir;
    Window w;
    QApplication::clipboard()->setText(QString::fromStdString(typed));
    w.window.Text1Box()->selectAll();
    w.window.Text1Box()->paste();
    w.window.SetText2((dir / "fenster").string());
    QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
    test::WriteFile(dir / "formeln.txt", typed);
    QProcess batch;
    batch.setWorkingDirectory(QString::fromStdString(dir.Path().string()));
    batch.start(QUARNELLE_REPORT_BIN, {"-o", "batch", "formeln.txt"});
    ASSERT_TRUE(batch.waitForFinished(30000)) << row.name;
    EXPECT_EQ(batch.exitCode(), 0)
        << row.name << ": " << batch.readAllStandardError().toStdString();
    const std::string report = ReadFile(dir / "FENSTER.TEX");
    EXPECT_TRUE(SameReport(ReadFile(dir / "BATCH.TEX"), report)) << row.name;
    EXPECT_NE(report.find("\\textbf{3. Quarnelle}"), std::string::npos) << row.name << ": three";
  }
}

TEST(QtWindow, CancelDuringTheSecondOfThreeFormulas) {
  const std::string text = "{x1}, {-x1, x2}, {-x2}\r\n{x1}, {-x1, x2}, {-x2, x3}\r\n{x4}, {-x4}";
  TempDir dir;
  Window w;
  w.window.SetText1(text);
  w.window.SetText2((dir / "ausgabe").string());
  w.window.beforeEvents = [&w, done = false](int) mutable {
    if (w.window.formulasStarted == 2 && !done) {
      done = true;
      PostClick(w.window.Command1Button());
    }
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);

  HeadlessRun headless(text);
  test::CancelDuring(headless, 2);
  ASSERT_TRUE(headless.ClickStart());
  const std::string written = ReadFile(dir / "AUSGABE.TEX");
  EXPECT_TRUE(SameReport(headless.report, written));
  EXPECT_NE(headless.report, test::ReportOf(text)) << "the cancel changed the report";
  EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  EXPECT_EQ(StatusShown(w.window).left(44),
            QString::fromUtf8("1. unerfüllbar · 2. abgebrochen · 3. unerfül"));
}

TEST(QtWindow, WindowRepaintsAndCancelReactsDuringALongRun) {
  const std::string chain = test::ChainFormula(300);
  TempDir dir;
  Window w;
  w.window.SetText1(chain);
  w.window.SetText2((dir / "kette").string());
  // Count the paints of the Start button while it reads "&Abbrechen".
  struct PaintCounter : QObject {
    int paints = 0;
    bool eventFilter(QObject* object, QEvent* event) override {
      auto* button = static_cast<QPushButton*>(object);
      if (event->type() == QEvent::Paint && button->text() == "&Abbrechen") ++paints;
      return false;
    }
  } counter;
  w.window.Command1Button()->installEventFilter(&counter);
  // The window processes its events every few milliseconds, as it does for
  // a user; each step here takes a millisecond at least.
  w.window.eventInterval = QtWindow::kEventInterval;
  w.window.beforeEvents = [&w](int call) {
    QThread::msleep(1);
    if (call == 50) PostClick(w.window.Command1Button());
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_GT(counter.paints, 0) << "the button was repainted during the run";
  EXPECT_GE(w.window.calls, 50);
  EXPECT_LE(w.window.calls, 50 + QtWindow::kEventInterval) << "the cancel took effect soon";
  const std::string report = ReadFile(dir / "KETTE.TEX");
  size_t steps = 0;
  for (size_t at = report.find("\\schritt\r\n"); at != std::string::npos;
       at = report.find("\\schritt\r\n", at + 1)) {
    ++steps;
  }
  // The steps before the cancel, no more, and in the verdict's place the
  // numbered line that says so.
  EXPECT_EQ(steps, static_cast<size_t>(w.window.calls) + 1);
  EXPECT_EQ(report.find("Daher ist sie"), std::string::npos) << "no verdict after a cancel";
  EXPECT_NE(report.find("\\schritt\r\n" + std::string(texts::kCutShort) + "\r\n\\end{document}"),
            std::string::npos);
}

TEST(QtWindow, RefusedRunKeepsTheTypedTextsAndPutsTheCursorAtThePlace) {
  struct Case {
    QString typed;
    QString name;
    const char* place;  // in the message
    int cursor;         // in the formula box; -1 when the output box gets the focus
  };
  // The place counts lines and characters; the box counts UTF-16 units.
  const Case cases[] = {
      {"{x1}\n\n{x_40000} ", "bericht", "Zeile 3, Zeichen 2", 7},
      {QString::fromUtf8("{\u00ACx\u2081}, {\u00E4}"), "bericht", "Zeile 1, Zeichen 9", 8},
      {QString::fromUtf8("{x1}, {\U0001D465}"), "bericht", "Zeile 1, Zeichen 8", 7},
      {"{x1}", "", "Der Name der Ausgabedatei fehlt", -1},
  };
  for (const Case& c : cases) {
    TempDir dir;
    Window w;
    w.Activate();
    w.window.Text1Box()->setPlainText(c.typed);
    const QString name = c.name.isEmpty() ? c.name : QString::fromStdString((dir / "x").string());
    w.window.Text2Box()->setText(name);
    w.window.Command1Button()->setFocus();
    QString shown;
    WhenBoxShows([&shown](QMessageBox* box) {
      shown = box->text();
      EXPECT_EQ(box->windowTitle(), "Quarnelle");
      EXPECT_TRUE(box->isModal());
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
    EXPECT_TRUE(shown.contains(c.place)) << shown.toStdString();
    EXPECT_TRUE(shown.contains("nichts geschrieben")) << shown.toStdString();
    EXPECT_EQ(w.window.Text1Box()->toPlainText(), c.typed) << "no normalisation";
    EXPECT_EQ(w.window.Text2Box()->text(), name);
    // The box that gets the focus once the message is closed.
    if (c.cursor >= 0) {
      EXPECT_EQ(w.window.focusWidget(), w.window.Text1Box()) << c.place;
      EXPECT_EQ(w.window.Text1Box()->textCursor().position(), c.cursor) << c.place;
    } else {
      EXPECT_EQ(w.window.focusWidget(), w.window.Text2Box());
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.Path()));
    EXPECT_EQ(w.window.windowTitle(), "Quarnelle-Streichungsalgorithmus");
    EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
    EXPECT_TRUE(w.window.Command1Button()->isEnabled());
  }
}

// A name whose folder is missing: nothing is written, so both boxes stay as
// typed, as after a refusal; a good name works at once.
TEST(QtWindow, FileErrorShowsAModalMessageAndLeavesBothBoxesAsTyped) {
  TempDir dir;
  Window w;
  w.window.Text1Box()->setPlainText("{x1 , -x2}");
  const QString typedName = QString::fromStdString((dir / "fehlt" / "ausgabe").string());
  w.window.Text2Box()->setText(typedName);
  const Message shown = test::ClickStartForAMessage(w);
  EXPECT_TRUE(shown.text.contains(
      QString::fromStdString(Quoted((dir / "fehlt" / "AUSGABE.TEX").string(), Cut::KeepEnd))))
      << shown.text.toStdString();
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), "{x1 , -x2}");
  EXPECT_EQ(w.window.Text2Box()->text(), typedName);
  EXPECT_EQ(StatusShown(w.window), "Es wurde kein Bericht geschrieben.");
  EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), test::ReportOf("{x1, -x2}"));
}

// A name that the system would read otherwise than it stands in the box:
// the run is refused, and no file is touched, not even the one the name
// would reach. The message is plain text, as the name in it is.
TEST(QtWindow, NamesThatCouldReachAnotherFileAreRefused) {
  struct Case {
    std::string name;
    QString typed;
    std::string said;
    char32_t hidden;  // a character the message must not show, or 0
  };
  const Case cases[] = {
      {"NulEndsTheNameForTheSystem", QString("readme") + QChar(0) + QString("x"),
       "das Steuerzeichen U+0000", 0},
      {"Escape", QString("a\x1b[2Jb"), "das Steuerzeichen U+001B", 0},
      {"FileNameTooLong", QString(300, 'a'), "304 Bytes lang", 0},
  };
  std::vector<Case> all(std::begin(cases), std::end(cases));
  // A name that would show as another: ABC, U+202E and TXT.EXE show as
  // ABCEXE.TXT.
  for (const test::FormatCharacter& c : test::kFormatCharacters) {
    all.push_back({c.name, QString::fromStdString("ABC" + c.Utf8() + "TXT.EXE"),
                   "das unsichtbare Formatzeichen " + c.Code() + ",", c.code});
  }
  for (const auto& c : all) {
    TempDir dir;
    test::WriteFile(dir / "README", "readme");
    Window w;
    w.window.Text2Box()->setText(QString::fromStdString(dir.Path().string() + "/") + c.typed);
    ASSERT_EQ(w.window.Text2Box()->text().right(c.typed.size()), c.typed) << c.name;
    const Message shown = test::ClickStartForAMessage(w);
    EXPECT_TRUE(shown.text.contains(QString::fromStdString(c.said)))
        << c.name << ": " << shown.text.toStdString();
    if (c.hidden != 0) {
      // QString::fromUcs4 would drop a U+FEFF at its start.
      EXPECT_FALSE(shown.text.contains(QStringView(QChar::fromUcs4(c.hidden)))) << c.name;
    }
    EXPECT_EQ(shown.format, Qt::PlainText) << c.name;
    EXPECT_EQ(ReadFile(dir / "README"), "readme") << c.name;
    EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"README"}) << c.name;
    EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  }
}

// A typed name is no markup: a message shows it as it was typed. The box
// takes no more than a path can hold, however much is pasted.
TEST(QtWindow, TheNameBoxTakesAPathAndTheMessageShowsItAsText) {
  TempDir dir;
  Window w;
  w.window.Text2Box()->setText(QString(1000000, 'x'));
  EXPECT_EQ(w.window.Text2Box()->text().size(), 4095);
  w.window.Text2Box()->setText(QString::fromStdString(dir.Path().string()) + "/<h1>BIG</h1>/x");
  const Message shown = test::ClickStartForAMessage(w);
  EXPECT_TRUE(shown.text.contains("/<h1>BIG</h1>/X.TEX“ konnte nicht angelegt werden"))
      << shown.text.toStdString();
  EXPECT_EQ(shown.format, Qt::PlainText);
}

// The status line: "Läuft …" while a run writes, then the outcomes and the
// report's path, a link that opens the report with the desktop's program
// by mouse, Enter or Space once Tab has reached it, and says so when that
// fails.
TEST(QtWindow, StatusSaysWhatTheRunDidAndOpensTheReport) {
  TempDir dir;
  const InFolder inFolder(dir.Path());
  Window w;
  EXPECT_EQ(StatusShown(w.window), "") << "no run yet";
  std::filesystem::create_directory("blatt 3");
  w.window.SetText1("{x1}, {-x1}\r\n{x1}, {-x1, x2}");
  w.window.SetText2("blatt 3/lösung");
  QString during;
  w.window.beforeEvents = [&w, &during](int call) {
    if (call == 1) during = StatusShown(w.window);
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_EQ(during, QString::fromUtf8("Läuft …"));
  const std::filesystem::path report = std::filesystem::current_path() / "blatt 3" / "LÖSUNG.TEX";
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(StatusShown(w.window).toStdString(),
            "1. unerfüllbar · 2. erfüllbar · Geschrieben: " + report.string());
  const QUrl link = QUrl::fromLocalFile(QString::fromStdString(report.string()));
  EXPECT_TRUE(w.window.StatusLabel()->text().contains("<a href=\"" +
                                                      link.toString(QUrl::FullyEncoded) + "\">"))
      << w.window.StatusLabel()->text().toStdString();

  std::vector<QUrl> opened;
  bool opens = true;
  w.window.openUrl = [&opened, &opens](const QUrl& url) {
    opened.push_back(url);
    return opens;
  };
  emit w.window.StatusLabel()->linkActivated(link.toString());
  w.Activate();
  w.window.Command2Button()->setFocus();
  QTest::keyClick(w.window.Command2Button(), Qt::Key_Tab);
  ASSERT_EQ(QApplication::focusWidget(), w.window.StatusLabel())
      << "Tab reaches the link, not " << QApplication::focusWidget()->metaObject()->className();
  EXPECT_EQ(w.window.StatusLabel()->selectedText().toStdString(), report.string())
      << "the first Tab shows the link focused";
  QTest::keyClick(w.window.StatusLabel(), Qt::Key_Return);
  QTest::keyClick(w.window.StatusLabel(), Qt::Key_Space);
  EXPECT_EQ(opened, (std::vector<QUrl>{link, link, link}));
  QTest::keyClick(w.window.StatusLabel(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text1Box()) << "the next Tab goes on";
  w.window.Command2Button()->setFocus();
  QTest::keyClick(w.window.Command2Button(), Qt::Key_Tab);
  opens = false;
  QTest::keyClick(w.window.StatusLabel(), Qt::Key_Return);
  EXPECT_TRUE(StatusShown(w.window).endsWith(" · " + FromUtf8(kOpenFailed)))
      << StatusShown(w.window).toStdString();

  // A refused run writes nothing, says so and links nothing.
  WhenBoxShows(
      [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
  w.window.SetText1("{\u00E4}");
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_EQ(StatusShown(w.window), "Es wurde kein Bericht geschrieben.");
  EXPECT_EQ(w.window.StatusLabel()->focusPolicy(), Qt::NoFocus);
  w.Activate();
  w.window.Command2Button()->setFocus();
  QTest::keyClick(w.window.Command2Button(), Qt::Key_Tab);
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text1Box()) << "the line takes no focus";
}

// The program started in a folder whose name would show as another: the
// status line and its tool tip write the character as its code, and the
// link opens the real file.
TEST(QtWindow, TheStatusLineShowsAFormatCharacterOfThePathAsItsCode) {
  TempDir dir;
  const std::filesystem::path folder = dir / "abc\u202Etxt.exe";
  std::filesystem::create_directory(folder);
  const InFolder inFolder(folder);
  Window w;
  w.window.SetText2("ausgabe");
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  const std::filesystem::path report = folder / "AUSGABE.TEX";
  ASSERT_TRUE(std::filesystem::exists(report));
  const std::string shown = (dir / "abcU+202Etxt.exe" / "AUSGABE.TEX").string();
  EXPECT_EQ(StatusShown(w.window).toStdString(), "1. unerfüllbar · Geschrieben: " + shown);
  EXPECT_EQ(w.window.StatusLabel()->toolTip().toStdString(), shown);
  const QUrl link = QUrl::fromLocalFile(QString::fromStdString(report.string()));
  EXPECT_TRUE(w.window.StatusLabel()->text().contains("<a href=\"" +
                                                      link.toString(QUrl::FullyEncoded) + "\">"))
      << w.window.StatusLabel()->text().toStdString();
}

// More than eight formulas are counted by outcome; a path too long for the
// line is shortened in its middle, so that the outcomes and the file's
// name still show.
TEST(QtWindow, StatusCountsManyFormulasAndShortensALongPath) {
  TempDir dir;
  const std::filesystem::path deep = dir / std::string(120, 'a') / std::string(120, 'b');
  std::filesystem::create_directories(deep);
  Window w;
  std::string many;
  for (int i = 0; i < 300; ++i) many += "{x1}\r\n";
  w.window.SetText1(many + "{x1}, {-x1}");
  w.window.SetText2((deep / "loesung").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  ASSERT_TRUE(std::filesystem::exists(deep / "LOESUNG.TEX"));
  const QString shown = StatusShown(w.window);
  const QString head = FromUtf8("301 Quarnellen: 300 erfüllbar, 1 unerfüllbar · Geschrieben: /");
  EXPECT_TRUE(shown.startsWith(head)) << shown.toStdString();
  EXPECT_TRUE(shown.contains(QString::fromUtf8("…"))) << shown.toStdString();
  EXPECT_TRUE(shown.endsWith("b/LOESUNG.TEX")) << shown.toStdString();
  EXPECT_LE(QFontMetrics(w.window.StatusLabel()->font()).horizontalAdvance(shown),
            w.window.StatusLabel()->width())
      << "one line";
  EXPECT_EQ(w.window.StatusLabel()->toolTip().toStdString(), (deep / "LOESUNG.TEX").string());
}

// A run of many small formulas turns the caption busy and idle again for
// each; the title follows it at most every kTitleInterval, and shows the
// idle caption once the run is over.
TEST(QtWindow, TheTitleChangesAtMostAFewTimesASecond) {
  TempDir dir;
  Window w;
  std::string many;
  for (int i = 0; i < 300; ++i) many += "{x1}, {-x1, x2}\r\n";
  w.window.SetText1(many);
  w.window.SetText2((dir / "ausgabe").string());
  w.window.beforeEvents = [](int) { QThread::msleep(1); };
  std::vector<QString> titles;
  QObject::connect(&w.window, &QWidget::windowTitleChanged,
                   [&titles](const QString& title) { titles.push_back(title); });
  QElapsedTimer run;
  run.start();
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  const qint64 took = run.elapsed();
  EXPECT_EQ(w.window.formulasStarted, 300) << "the run state turned busy for each formula";
  ASSERT_GT(took, 3 * QtWindow::kTitleInterval) << "a run long enough to tell";
  EXPECT_LE(static_cast<qint64>(titles.size()), took / QtWindow::kTitleInterval + 2);
  EXPECT_NE(std::find(titles.begin(), titles.end(), FromUtf8(kBusyCaption)), titles.end());
  EXPECT_EQ(w.window.windowTitle(), FromUtf8(kIdleCaption));
}

// Posts the key presses and releases that type text into widget, as a
// user's typing arrives: they are handled by the next event processing.
void PostTyping(QWidget* widget, const QString& text) {
  for (const QChar c : text) {
    const int key = c.toUpper().unicode();
    QCoreApplication::postEvent(widget,
                                new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier, QString(c)));
    QCoreApplication::postEvent(widget,
                                new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier, QString(c)));
  }
}

// The box gets the formulas as it shows them before the run and stays open
// for typing: what the user types while a long run goes on stays in the
// box, in one piece where the text cursor stood.
TEST(QtWindow, TypingDuringALongRunStaysInTheBox) {
  const std::string chain = test::ChainFormula(3000);
  TempDir dir;
  Window w;
  w.window.Text1Box()->setPlainText(QString::fromStdString(chain));
  w.window.SetText2((dir / "kette").string());
  const QString typed = "ZZZ,YYY,XXX";
  w.window.beforeEvents = [&w, &typed](int call) {
    // A third of the typing now and then during the run.
    if (call == 3 || call == 500 || call == 2000) {
      PostTyping(w.window.Text1Box(), typed.mid(call == 3 ? 0 : call == 500 ? 4 : 8, 3));
    }
    if (call == 499 || call == 1999) PostTyping(w.window.Text1Box(), ",");
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  ASSERT_GT(w.window.calls, 2000) << "the run took a step at least every call";
  const QString shown = QString::fromStdString(ShownFormulas(chain));
  const QString held = w.window.Text1Box()->toPlainText();
  EXPECT_EQ(held.count(typed), 1) << held.left(200).toStdString();
  EXPECT_EQ(QString(held).remove(typed), shown);
  EXPECT_FALSE(w.window.Text1Box()->isReadOnly());
  EXPECT_EQ(ReadFile(dir / "KETTE.TEX"), test::ReportOf(chain));
}

// Enter in the name box and on the focused Start button starts a run, as
// Start does; in the formula box it breaks the line.
TEST(QtWindow, EnterStartsARunFromTheNameBoxAndTheStartButton) {
  for (const bool onButton : {false, true}) {
    TempDir dir;
    Window w;
    w.Activate();
    w.window.SetText2((dir / "ausgabe").string());
    QWidget* target =
        onButton ? static_cast<QWidget*>(w.window.Command1Button()) : w.window.Text2Box();
    target->setFocus();
    QTest::keyClick(target, Qt::Key_Return);
    EXPECT_TRUE(SameReport(Fixture("default-report.tex"), ReadFile(dir / "AUSGABE.TEX")))
        << (onButton ? "Start" : "name box");
    EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  }
  TempDir dir;
  Window w;
  w.Activate();
  w.window.SetText2((dir / "ausgabe").string());
  w.window.Text1Box()->setPlainText("{x1}");
  w.window.Text1Box()->moveCursor(QTextCursor::End);
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Return);
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Enter, Qt::KeypadModifier);
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), "{x1}\n\n");
  EXPECT_TRUE(std::filesystem::is_empty(dir.Path())) << "no run";
}

// The rows of the window from the top, each a list of widgets that stand
// side by side, left to right; the formula box stands in the splitter it
// shares with the preview.
std::vector<std::vector<QWidget*>> Rows(const QtWindow& window) {
  return {{window.FormulaLabel()},
          {window.Split()},
          {window.HelpLabel()},
          {window.OutputLabel(), window.Text2Box(), window.ChooseNameButton()},
          {window.DeletionChoice(), window.MarkingChoice(), window.TypesetBox()},
          {window.Command1Button(), window.Command2Button()},
          {window.StatusLabel()}};
}

// The desktop's layout: the style's margins around the controls and its
// spacing between them, the controls in the rows a user reads them in,
// nothing touching the window's edge.
TEST(QtWindow, TheLayoutHasTheStylesMarginsAndSpacingAndReadsFromTheTop) {
  Window w;
  QtWindow& window = w.window;
  const QStyle* style = window.style();
  const QMargins margins(style->pixelMetric(QStyle::PM_LayoutLeftMargin, nullptr, &window),
                         style->pixelMetric(QStyle::PM_LayoutTopMargin, nullptr, &window),
                         style->pixelMetric(QStyle::PM_LayoutRightMargin, nullptr, &window),
                         style->pixelMetric(QStyle::PM_LayoutBottomMargin, nullptr, &window));
  ASSERT_GT(margins.left(), 0) << "a style with margins";
  EXPECT_EQ(window.layout()->contentsMargins(), margins);
  const int across = style->pixelMetric(QStyle::PM_LayoutHorizontalSpacing, nullptr, &window);
  const int down = style->pixelMetric(QStyle::PM_LayoutVerticalSpacing, nullptr, &window);
  ASSERT_GT(across, 0);
  ASSERT_GT(down, 0);
  QList<QLayout*> layouts = window.layout()->findChildren<QLayout*>();
  layouts.push_back(window.layout());
  for (QLayout* layout : layouts) {
    const auto* box = qobject_cast<QBoxLayout*>(layout);
    ASSERT_NE(box, nullptr);
    const bool horizontal =
        box->direction() == QBoxLayout::LeftToRight || box->direction() == QBoxLayout::RightToLeft;
    EXPECT_EQ(box->spacing(), horizontal ? across : down);
  }

  const std::vector<std::vector<QWidget*>> rows = Rows(window);
  int bottom = margins.top() - down;  // of the row above
  for (const std::vector<QWidget*>& row : rows) {
    int right = margins.left() - across;  // of the widget on the left
    int rowBottom = 0;
    for (QWidget* widget : row) {
      const QString name = widget->metaObject()->className();
      EXPECT_GE(widget->y(), bottom + down) << name.toStdString() << " below the row above";
      EXPECT_GE(widget->x(), right + across) << name.toStdString() << " right of the one before";
      EXPECT_EQ(widget->geometry().center().y(), row.front()->geometry().center().y())
          << name.toStdString() << " in its row";
      right = widget->geometry().right();
      rowBottom = std::max(rowBottom, widget->geometry().bottom());
    }
    EXPECT_LE(right, window.width() - 1 - margins.right()) << "within the right margin";
    bottom = rowBottom;
  }
  EXPECT_LE(bottom, window.height() - 1 - margins.bottom()) << "within the bottom margin";
  EXPECT_EQ(window.FormulaLabel()->x(), margins.left());
  EXPECT_EQ(window.Command1Button()->x(), margins.left());
  EXPECT_EQ(window.Command2Button()->geometry().right(), window.width() - 1 - margins.right());
  EXPECT_EQ(window.TypesetBox()->geometry().right(), window.width() - 1 - margins.right());
  EXPECT_EQ(window.Text1Box()->width(), window.width() - margins.left() - margins.right());
}

// The window opens at the drawn width where the screen has room and at the
// height its content needs there; it may be resized, and the formula box
// takes the room. The help is two lines, which F1 completes.
TEST(QtWindow, OpensAtTheDrawnWidthAndTheFormulaBoxTakesTheRoom) {
  Window w;
  QtWindow& window = w.window;
  EXPECT_EQ(window.width(), 746);
  EXPECT_EQ(window.height(), window.sizeHint().height());
  EXPECT_EQ(Clipped(window), std::vector<std::string>{});
  EXPECT_NE(window.minimumSize(), window.maximumSize()) << "resizable";
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.windowTitle(), "Quarnelle-Streichungsalgorithmus");

  std::vector<QWidget*> widgets;
  for (const std::vector<QWidget*>& row : Rows(window)) widgets.push_back(row.front());
  std::vector<int> heights;
  for (QWidget* widget : widgets) heights.push_back(widget->height());
  window.resize(window.width() + 100, window.height() + 200);
  for (size_t i = 0; i < widgets.size(); ++i) {
    const int grew = widgets[i] == window.Split() ? 200 : 0;
    EXPECT_EQ(widgets[i]->height(), heights[i] + grew) << widgets[i]->metaObject()->className();
  }
  EXPECT_EQ(window.Text1Box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(window.Text1Box()->toPlainText().toStdString() + "\n",
            "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\n\n");
  EXPECT_EQ(window.Text2Box()->text(), "AUSGABE");
  EXPECT_FALSE(window.HelpLabel()->wordWrap()) << "its own two lines";
  EXPECT_EQ(window.HelpLabel()->text().toStdString(), std::string(kHelpText));
  EXPECT_EQ(window.HelpLabel()->text().count('\n'), 1);
  EXPECT_TRUE(window.HelpLabel()->text().contains("F1"));
  EXPECT_FALSE(window.TypesetBox()->isChecked()) << "off at start";
}

// A line of the box is a line of the input: a literal, an arrow or a
// slash that reaches the box's right edge stays on its line, which
// scrolls.
TEST(QtWindow, TheFormulaBoxDoesNotBreakALineAtItsEdge) {
  for (const char* token : {"{-x11}", "p->q", "w/q"}) {
    Window w;
    QPlainTextEdit* box = w.window.Text1Box();
    const QFontMetrics metrics(box->font());
    const int edge =
        box->viewport()->width() - 2 * static_cast<int>(box->document()->documentMargin());
    // Words before the token, so that it starts less than its half before
    // the edge.
    QString line;
    while (metrics.horizontalAdvance(line) + metrics.horizontalAdvance(token) / 2 < edge) {
      line += "a ";
    }
    box->setPlainText(line + token);
    QApplication::processEvents();
    const QTextBlock block = box->document()->firstBlock();
    EXPECT_EQ(block.layout()->lineCount(), 1) << token;
    EXPECT_GT(box->horizontalScrollBar()->maximum(), 0) << token << ": the line scrolls";
  }
}

// The desktop's font and style are used as they are: with a large font, or
// a dark style sheet with room around every text, every text has the room
// it needs and the window stays on the screen, at the size it opens at and
// at its least size.
TEST(QtWindow, EveryTextFitsWithALargeFontAndWithAStyleSheet) {
  const auto fits = [](const char* what) {
    Window w;
    EXPECT_EQ(Clipped(w.window), std::vector<std::string>{}) << what;
    w.window.resize(w.window.minimumSize());
    EXPECT_EQ(Clipped(w.window), std::vector<std::string>{}) << what << ", least size";
    return QApplication::font(w.window.Text1Box()).pointSize();
  };
  const QFont saved = QApplication::font();
  QFont large = saved;
  large.setPointSize(14);
  QApplication::setFont(large);
  EXPECT_EQ(fits("large font"), 14) << "the desktop's font";
  QApplication::setFont(saved);
  qApp->setStyleSheet(
      "* { background: #1e1e1e; color: #e8e8e8; }"
      "QLabel { padding: 4px 6px; }"
      "QPushButton, QToolButton { padding: 8px 20px; border: 2px solid #808080; }"
      "QLineEdit, QPlainTextEdit { padding: 5px; border: 2px solid #808080; }"
      "QCheckBox, QRadioButton { padding: 6px; spacing: 10px; }");
  fits("style sheet");
  qApp->setStyleSheet({});
}

// On a 1280 x 800 screen at scale 2, 640 x 400 in the window's pixels, the
// window opens within the screen, Beenden on it, every text in its room;
// and so at its least size.
TEST(QtWindow, AtScaleTwoOnASmallScreenEverythingFits) {
  TempDir dir;
  const ChildEnd outcome = RunScenario("layout", dir, test::ScreenEnvironment(dir, 1280, 800, 2));
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("screen 640x400"), std::string::npos) << outcome.output;
}

// Tab goes through the boxes and buttons in the order of the rows, the
// name's button after the name; Alt with a label's underlined
// letter goes to its box, which a screen reader names by the label.
TEST(QtWindow, TabOrderAccessKeysAndNames) {
  Window w;
  w.Activate();
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text1Box()) << "focus starts in Text1";
  // Of the two algorithms, Tab reaches the one chosen; the arrow keys the other.
  QWidget* const order[] = {w.window.Text2Box(),       w.window.ChooseNameButton(),
                            w.window.DeletionChoice(), w.window.TypesetBox(),
                            w.window.Command1Button(), w.window.Command2Button(),
                            w.window.Text1Box()};
  for (QWidget* next : order) {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), next) << next->metaObject()->className();
  }
  for (QPushButton* button : {w.window.Command1Button(), w.window.Command2Button()}) {
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
  }
  EXPECT_EQ(w.window.Command1Button()->shortcut(), QKeySequence("Alt+S"));
  EXPECT_EQ(w.window.Command2Button()->shortcut(), QKeySequence("Alt+B"));
  EXPECT_EQ(w.window.TypesetBox()->shortcut(), QKeySequence("Alt+P"));
  EXPECT_EQ(w.window.DeletionChoice()->shortcut(), QKeySequence("Alt+T"));
  EXPECT_EQ(w.window.MarkingChoice()->shortcut(), QKeySequence("Alt+M"));

  // The labels show their texts as drawn; Alt+D and Alt+Q go to the boxes.
  EXPECT_EQ(w.window.FormulaLabel()->text().remove('&'), "Quarnelle(n):");
  EXPECT_EQ(w.window.OutputLabel()->text().remove('&'), "Ausgabe (.TEX-)Datei:");
  QTest::keyClick(&w.window, Qt::Key_D, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text2Box());
  QTest::keyClick(&w.window, Qt::Key_Q, Qt::AltModifier);
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text1Box());
  const auto name = [](QWidget* widget) {
    return QAccessible::queryAccessibleInterface(widget)->text(QAccessible::Name);
  };
  EXPECT_EQ(name(w.window.Text1Box()), "Quarnelle(n)");
  EXPECT_EQ(name(w.window.Text2Box()), "Ausgabe (.TEX-)Datei");
  EXPECT_EQ(name(w.window.ChooseNameButton()), FromUtf8(kChooseNameTitle));

  // Alt+S clicks Start (after the button's short press animation): the run
  // normalises the text and writes the report.
  TempDir dir;
  w.window.SetText2((dir / "ausgabe").string());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
  EXPECT_TRUE(
      QTest::qWaitFor([&dir] { return std::filesystem::exists(dir / "AUSGABE.TEX"); }, 5000));
  EXPECT_TRUE(
      QTest::qWaitFor([&w] { return w.window.Command1Button()->text() == "&Start"; }, 5000));
  EXPECT_EQ(w.window.Text1Box()->toPlainText().left(5), "{-X3}");
}

// The report shows the algorithm chosen when Start is pressed: the deletion
// algorithm at first, the marking algorithm after Alt+M, and again the
// deletion algorithm after Alt+T; a choice changed during a run counts
// from the next.
TEST(QtWindow, TheAlgorithmChosenWithItsKeyIsReadWhenStartIsPressed) {
  TempDir dir;
  Window w;
  w.Activate();
  w.window.SetText2((dir / "ausgabe").string());
  EXPECT_TRUE(w.window.DeletionChoice()->isChecked()) << "the deletion algorithm at start";
  EXPECT_FALSE(w.window.MarkingChoice()->isChecked());
  const auto start = [&w, &dir] {
    std::filesystem::remove(dir / "AUSGABE.TEX");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_S, Qt::AltModifier);
    EXPECT_TRUE(
        QTest::qWaitFor([&dir] { return std::filesystem::exists(dir / "AUSGABE.TEX"); }, 5000));
    EXPECT_TRUE(
        QTest::qWaitFor([&w] { return w.window.Command1Button()->text() == "&Start"; }, 5000));
    return ReadFile(dir / "AUSGABE.TEX");
  };
  HeadlessRun marking(kDefaultFormula);
  marking.window.algorithm = Algorithm::Marking;
  ASSERT_TRUE(marking.ClickStart());

  // A button's key clicks it after the short press animation.
  QTest::keyClick(&w.window, Qt::Key_M, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&w] { return w.window.MarkingChoice()->isChecked(); }, 5000));
  EXPECT_FALSE(w.window.DeletionChoice()->isChecked());
  EXPECT_TRUE(SameReport(marking.report, start()));
  QTest::keyClick(&w.window, Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(QTest::qWaitFor([&w] { return w.window.DeletionChoice()->isChecked(); }, 5000));
  w.window.beforeEvents = [&w](int) { w.window.MarkingChoice()->setChecked(true); };
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), start()));
  w.window.beforeEvents = nullptr;
  EXPECT_TRUE(SameReport(marking.report, start())) << "the choice made during the run";
}

TEST(QtWindow, IconIsTheDesktopIconAt32By32) {
  // One drawing for the window and the desktop: the window shows, pixel for
  // pixel, the 32 x 32 icon that the desktop entry names.
  Window w;
  EXPECT_TRUE(w.window.windowIcon().availableSizes().contains(QSize(32, 32)));
  const QImage icon = QImage(":/quarnelle/quarnelle.png").convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(icon.size(), QSize(32, 32));
  const QImage desktop = QImage(QUARNELLE_DESKTOP_ICON_32).convertToFormat(QImage::Format_ARGB32);
  ASSERT_FALSE(desktop.isNull()) << QUARNELLE_DESKTOP_ICON_32;
  EXPECT_EQ(icon, desktop);
  // A sheet on a transparent ground, not a filled square.
  EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0);
  EXPECT_EQ(qAlpha(icon.pixel(16, 28)), 255);
}

TEST(QtWindow, StartUpBoxNamesAButtonThatStandsOnIt) {
  ProbedWindow window;
  Form1 form(window);
  window.Attach(form);
  QString text;
  WhenBoxShows([&text](QMessageBox* box) {
    text = box->text();
    EXPECT_EQ(box->windowTitle(), "Quarnelle");
    EXPECT_EQ(box->icon(), QMessageBox::Critical);
    ASSERT_EQ(box->buttons().size(), 3);
    for (int i = 0; i < 3; ++i) {
      EXPECT_NE(ButtonNamed(box, BoxButtonName(i)), nullptr) << BoxButtonName(i).toStdString();
    }
    EXPECT_NE(box->defaultButton(), nullptr);
    const int named = NamedButton(text);
    ASSERT_GE(named, 0) << text.toStdString();
    QTest::mouseClick(ButtonNamed(box, BoxButtonName(named)), Qt::LeftButton);
  });
  form.Load();  // returns: the named button was chosen
  EXPECT_TRUE(text.contains("\n\nDieses Programm habe ich geschrieben"));
  window.Show();
  EXPECT_EQ(window.windowTitle(), "Quarnelle-Streichungsalgorithmus");
  EXPECT_EQ(window.Command1Button()->text(), "&Start");
}

TEST(QtWindow, OtherButtonEndsTheProgramWithoutTouchingAFile) {
  TempDir dir;
  test::WriteFile(dir / "AUSGABE.TEX", "former");
  const ChildEnd outcome = RunScenario("wrong-button", dir);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << "the program ended itself";
  EXPECT_GE(outcome.seconds, 0.45) << "the window showed for about half a second";
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), "former");
  EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"AUSGABE.TEX"});
}

// Beenden or the close box during a long run: the program ends after the
// exit sequence's half second, and the report holds exactly the steps
// written before the click, then the lines that say the run was cut short
// and the document's end.
TEST(QtWindow, ExitDuringARunEndsTheReportWhereItStood) {
  const std::string report = test::ReportOf(kExitChain);
  size_t next = 0;  // where the step after the click would have begun
  for (int i = 0; i <= kExitStep; ++i) next = report.find("\\schritt\r\n", next + 1);
  for (const char* scenario : {"exit-during-run", "close-during-run"}) {
    TempDir dir;
    const ChildEnd outcome = RunScenario(scenario, dir);
    EXPECT_FALSE(outcome.crashed) << scenario;
    EXPECT_EQ(outcome.exitCode, 0) << scenario;
    EXPECT_GE(outcome.seconds, 0.45) << scenario;
    EXPECT_LT(outcome.seconds, 1.5) << scenario << ": half a second and little more";
    EXPECT_TRUE(SameReport(report.substr(0, next) + "\\schritt\r\n" +
                               std::string(texts::kCutShort) + "\r\n\\end{document}\r\n",
                           ReadFile(dir / "AUSGABE.TEX")))
        << scenario;
    EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"AUSGABE.TEX"})
        << scenario << ": the report alone, no temporary file";
  }
}

TEST(QtWindow, StartClickWhileExitingStartsNoRun) {
  TempDir dir;
  const ChildEnd outcome = RunScenario("start-while-exiting", dir);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "AUSGABE.TEX"));
}

// Beenden while pdflatex runs: the program ends it, and the folder it ran
// in, within the exit sequence's half second; the report stays.
TEST(QtWindow, ExitWhileTypesettingEndsPdflatex) {
  TempDir dir;
  test::FakePdflatex(dir);
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("PATH", QString::fromStdString((dir / "bin").string() + ":/usr/bin:/bin"));
  environment.insert("FAKE", "wait");
  environment.insert("FAKE_RECORD", QString::fromStdString((dir / "record").string()));
  const ChildEnd outcome = RunScenario("exit-while-typesetting", dir, environment);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_LT(outcome.seconds, 1.5);
  const pid_t pdflatex = std::stoi(ReadFile(dir / "record.started"));
  EXPECT_NE(::kill(pdflatex, 0), 0) << "pdflatex was ended";
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::vector<std::string>{"AUSGABE.TEX", "bin", "record",
                                                                 "record.started", "record.tex"}))
      << "the folder pdflatex ran in is gone";
}

}  // namespace
}  // namespace quarnelle

int main(int argc, char** argv) {
  // Test discovery runs this binary without the test's environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  quarnelle::InstallGermanQtTexts(application);
  if (argc == 4 && std::string(argv[1]) == "--scenario") {
    return quarnelle::test::RunRegisteredScenario(argv[2], argv[3]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
