// The real window, offscreen: Form1 driven through the real widgets. A run
// that ends the program runs in a child process (this binary again, with
// --scenario), since ending the program ends the process.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCloseEvent>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QThread>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>

#include "report/formula_reader.hpp"
#include "report/report_texts.hpp"
#include "support/shown_text.hpp"
#include "tests/test_helpers.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::Fixture;
using test::HeadlessRun;
using test::ReadFile;
using test::SameReport;
using test::TempDir;

// The window with a probe: a hook before each event processing of a run and
// a count of the formulas begun, so that a test can click at a chosen moment.
class ProbedWindow : public QtWindow {
 public:
  std::function<void(int)> beforeEvents;
  int calls = 0;
  int formulasStarted = 0;

  void ProcessEvents() override {
    ++calls;
    if (beforeEvents) beforeEvents(calls);
    QtWindow::ProcessEvents();
  }
  void SetCaption(std::string_view caption) override {
    if (caption == kBusyCaption && Caption() != kBusyCaption) ++formulasStarted;
    QtWindow::SetCaption(caption);
  }
};

// Form1 on the probed window, shown. It processes the events at every call
// of ProcessEvents, so that a click posted before a call is handled in it.
struct Window {
  Window() {
    window.eventInterval = 0;
    window.Attach(form);
    window.Show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
  }
  ProbedWindow window;
  Form1 form{window};
};

// Queues a press and a release of the left button on widget, as a user's
// click arrives: it is handled by the next event processing.
void PostClick(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(at);
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier));
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier));
}

// Runs act on the next modal message box, once it is shown.
void WhenBoxShows(std::function<void(QMessageBox*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    timer->stop();
    timer->deleteLater();
    act(box);
  });
  timer->start(10);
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
  const std::string_view name = kBoxButtonNames[static_cast<size_t>(i)];
  return QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
}

// The index of the button the box text names, -1 when none.
int NamedButton(const QString& text) {
  for (int i = 0; i < 3; ++i) {
    if (text.contains(QString("[%1]").arg(BoxButtonName(i)))) return i;
  }
  return -1;
}

// --- child-process scenarios -------------------------------------------

struct ChildEnd {
  int exitCode = -1;
  bool crashed = true;
  double seconds = 0;  // from the moment the child reports to its end
  std::string output;
};

// Runs this binary with --scenario name in dir; the child prints a line
// "mark" at the moment from which the test measures.
ChildEnd RunScenario(const std::string& name, const TempDir& dir) {
  QProcess child;
  child.setProgram(QCoreApplication::applicationFilePath());
  child.setArguments(
      {"--scenario", QString::fromStdString(name), QString::fromStdString(dir.Path().string())});
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start();
  EXPECT_TRUE(child.waitForStarted());
  ChildEnd outcome;
  QElapsedTimer sinceMark;
  while (child.state() != QProcess::NotRunning) {
    child.waitForReadyRead(20);
    outcome.output += child.readAllStandardOutput().toStdString();
    if (!sinceMark.isValid() && outcome.output.find("mark\n") != std::string::npos) {
      sinceMark.start();
    }
    if (!sinceMark.isValid() && outcome.output.size() > 100000) break;
  }
  child.waitForFinished(30000);
  outcome.output += child.readAllStandardOutput().toStdString();
  outcome.seconds = sinceMark.isValid() ? static_cast<double>(sinceMark.elapsed()) / 1000.0 : -1;
  outcome.crashed = child.exitStatus() != QProcess::NormalExit;
  outcome.exitCode = child.exitCode();
  return outcome;
}

constexpr int kNotEnded = 3;  // a scenario whose program did not end returns this

void Mark() {
  std::cout << "mark" << std::endl;
}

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
  return kNotEnded;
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
  return kNotEnded;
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
  return kNotEnded;
}

int RunNamedScenario(const std::string& name, const std::filesystem::path& dir) {
  if (name == "wrong-button") return ScenarioWrongButton(dir);
  if (name == "exit-during-run") return ScenarioExitDuringRun(dir, false);
  if (name == "close-during-run") return ScenarioExitDuringRun(dir, true);
  if (name == "start-while-exiting") return ScenarioStartWhileExiting(dir);
  std::cerr << "unknown scenario " << name << '\n';
  return 2;
}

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
  // The run put the formulas into the box in one edit, which undo takes back.
  w.window.Text1Box()->undo();
  EXPECT_EQ(w.window.Text1Box()->toPlainText().toStdString() + "\n",
            "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\n\n");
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
    QApplication::setActiveWindow(&w.window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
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

TEST(QtWindow, FileErrorShowsAModalMessageAndTheWindowStaysUsable) {
  TempDir dir;
  Window w;
  w.window.SetText2((dir / "fehlt" / "ausgabe").string());
  QString shown;
  WhenBoxShows([&shown](QMessageBox* box) {
    shown = box->text();
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(shown.contains(
      QString::fromStdString(Quoted((dir / "fehlt" / "AUSGABE.TEX").string(), Cut::KeepEnd))))
      << shown.toStdString();
  EXPECT_EQ(w.window.Command1Button()->text(), "&Start");
  // The typed text is intact and a good name works at once.
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), ReadFile(dir / "AUSGABE.TEX")));
}

// A message box as it showed.
struct Message {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
};

// Clicks Start for a run that shows a message, and closes it with OK.
Message ClickStartForAMessage(Window& w) {
  Message shown;
  WhenBoxShows([&shown](QMessageBox* box) {
    shown = {box->text(), box->textFormat()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  return shown;
}

// A name that the system would read otherwise than it stands in the box:
// the run is refused, and no file is touched, not even the one the name
// would reach. The message is plain text, as the name in it is.
TEST(QtWindow, NamesThatCouldReachAnotherFileAreRefused) {
  const struct {
    const char* name;
    QString typed;
    const char* said;
  } cases[] = {
      {"NulEndsTheNameForTheSystem", QString("readme") + QChar(0) + QString("x"),
       "das Steuerzeichen U+0000"},
      {"Escape", QString("a\x1b[2Jb"), "das Steuerzeichen U+001B"},
      {"FileNameTooLong", QString(300, 'a'), "304 Bytes lang"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    test::WriteFile(dir / "README", "readme");
    Window w;
    w.window.Text2Box()->setText(QString::fromStdString(dir.Path().string() + "/") + c.typed);
    ASSERT_EQ(w.window.Text2Box()->text().right(c.typed.size()), c.typed) << c.name;
    const Message shown = ClickStartForAMessage(w);
    EXPECT_TRUE(shown.text.contains(c.said)) << c.name << ": " << shown.text.toStdString();
    EXPECT_EQ(shown.format, Qt::PlainText) << c.name;
    EXPECT_EQ(ReadFile(dir / "README"), "readme") << c.name;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1) << c.name;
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
  const Message shown = ClickStartForAMessage(w);
  EXPECT_TRUE(shown.text.contains("/<h1>BIG</h1>/X.TEX“ konnte nicht angelegt werden"))
      << shown.text.toStdString();
  EXPECT_EQ(shown.format, Qt::PlainText);
}

// The status line as it is drawn: its rich text without the markup.
QString StatusShown(const QtWindow& window) {
  QTextDocument document;
  document.setHtml(window.StatusLabel()->text());
  return document.toPlainText();
}

TEST(QtWindow, StatusSaysWhereTheReportWentAndWhatEachFormulaCameTo) {
  TempDir dir;
  Window w;
  EXPECT_EQ(StatusShown(w.window), "") << "no run yet";
  // A name relative to the working folder, which the status shows in full.
  struct InFolder {
    explicit InFolder(const std::filesystem::path& dir) { std::filesystem::current_path(dir); }
    ~InFolder() { std::filesystem::current_path(saved); }
    std::filesystem::path saved = std::filesystem::current_path();
  } inFolder(dir.Path());
  std::filesystem::create_directory("blatt 3");
  w.window.SetText1("{x1}, {-x1}\r\n{x1}, {-x1, x2}");
  w.window.SetText2("blatt 3/lösung");
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  const std::filesystem::path report = std::filesystem::current_path() / "blatt 3" / "LÖSUNG.TEX";
  ASSERT_TRUE(std::filesystem::exists(report));
  EXPECT_EQ(StatusShown(w.window).toStdString(),
            "Geschrieben: " + report.string() + " · 1. unerfüllbar · 2. erfüllbar");
  // The path is a link to the report's folder, for the file manager.
  const QString html = w.window.StatusLabel()->text();
  const QString folder = QUrl::fromLocalFile(QString::fromStdString(report.parent_path().string()))
                             .toString(QUrl::FullyEncoded);
  EXPECT_TRUE(html.contains("<a href=\"" + folder + "\">")) << html.toStdString();
  EXPECT_TRUE(w.window.StatusLabel()->openExternalLinks());
  EXPECT_EQ(w.window.StatusLabel()->focusPolicy(), Qt::NoFocus);

  // Many outcomes are shortened to the line; the window keeps its layout.
  std::string many;
  for (int i = 0; i < 300; ++i) many += "{x1}\r\n";
  w.window.SetText1(many);
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  const QString shown = StatusShown(w.window);
  EXPECT_TRUE(shown.endsWith(QString::fromUtf8("…"))) << shown.toStdString();
  EXPECT_TRUE(shown.contains("1. erfüllbar · 2. erfüllbar")) << shown.toStdString();
  EXPECT_LE(QFontMetrics(w.window.StatusLabel()->font()).horizontalAdvance(shown),
            w.window.StatusLabel()->width());
  const int more =
      w.window.HelpLabel()->height() - 57;  // the help text's lines beyond the drawn room
  EXPECT_EQ(w.window.StatusLabel()->geometry(), QRect(0, 297 + more, 745, 15));
  EXPECT_EQ(w.window.size(), QSize(746, 379 + more));

  // A refused run writes nothing, and the status says so.
  WhenBoxShows(
      [](QMessageBox* box) { QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton); });
  w.window.SetText1("{\u00E4}");
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_EQ(StatusShown(w.window), "Es wurde kein Bericht geschrieben.");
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

TEST(QtWindow, LayoutSizeAndFlags) {
  Window w;
  QtWindow& window = w.window;
  // The help text gets the lines it needs, and what stands below it moves
  // down by as many pixels as it needs beyond the drawn room.
  const int needs =
      QFontMetrics(window.HelpLabel()->font())
          .boundingRect(QRect(0, 0, 745, 10000), Qt::TextWordWrap, window.HelpLabel()->text())
          .height();
  const int more = std::max(0, needs - 57);
  EXPECT_GT(more, 0) << "the help text is longer than the drawn room";
  EXPECT_EQ(window.size(), QSize(746, 379 + more));
  EXPECT_EQ(window.minimumSize(), window.maximumSize()) << "fixed size";
  const Qt::WindowFlags flags = window.windowFlags();
  EXPECT_TRUE(flags & Qt::WindowCloseButtonHint);
  EXPECT_TRUE(flags & Qt::WindowTitleHint);
  EXPECT_FALSE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(window.windowTitle(), "Quarnelle-Streichungsalgorithmus");

  const struct {
    QWidget* widget;
    QRect rect;
  } controls[] = {
      {window.Text1Box(), {0, 16, 745, 217}},
      {window.HelpLabel(), {0, 240, 745, 57 + more}},
      {window.StatusLabel(), {0, 297 + more, 745, 15}},
      {window.Text2Box(), {0, 328 + more, 745, 19}},
      {window.Command1Button(), {0, 352 + more, 81, 25}},
      {window.Command2Button(), {648, 352 + more, 97, 25}},
  };
  for (const auto& control : controls) {
    EXPECT_EQ(control.widget->geometry(), control.rect)
        << control.widget->metaObject()->className();
  }
  EXPECT_EQ(window.Text1Box()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
  EXPECT_EQ(window.Text1Box()->toPlainText().toStdString() + "\n",
            "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\n\n");
  EXPECT_EQ(window.Text2Box()->text(), "AUSGABE");
  EXPECT_TRUE(window.HelpLabel()->wordWrap());
  EXPECT_EQ(window.HelpLabel()->text().toStdString(), std::string(kHelpText));
  std::set<QString> labels;
  for (QLabel* label : window.findChildren<QLabel*>()) labels.insert(label->text());
  EXPECT_TRUE(labels.count("Quarnelle(n):"));
  EXPECT_TRUE(labels.count("Ausgabe (.TEX-)Datei:"));
}

TEST(QtWindow, EveryTextFitsItsControl) {
  Window w;
  for (QLabel* label : w.window.findChildren<QLabel*>()) {
    const QFontMetrics metrics(label->font());
    const QRect needs =
        metrics.boundingRect(QRect(0, 0, label->width(), 10000), Qt::TextWordWrap, label->text());
    EXPECT_LE(needs.width(), label->width()) << label->text().toStdString();
    EXPECT_LE(needs.height(), label->height()) << label->text().toStdString();
  }
  for (QPushButton* button : {w.window.Command1Button(), w.window.Command2Button()}) {
    for (const char* caption : {"Start", "Abbrechen", "Beenden"}) {
      if (button == w.window.Command2Button() && std::string(caption) != "Beenden") continue;
      EXPECT_LT(QFontMetrics(button->font()).horizontalAdvance(caption), button->width());
    }
  }
  EXPECT_LE(QFontMetrics(w.window.Text2Box()->font()).height() + 4, w.window.Text2Box()->height());
}

TEST(QtWindow, FontIgnoresTheDesktopDefaultSize) {
  const QFont saved = QApplication::font();
  QFont large = saved;
  large.setPointSize(20);
  QApplication::setFont(large);
  Window w;
  QApplication::setFont(saved);
  EXPECT_LE(w.window.font().pixelSize(), 11);
  const QFontMetrics metrics(w.window.HelpLabel()->font());
  EXPECT_LE(
      metrics.boundingRect(QRect(0, 0, 745, 10000), Qt::TextWordWrap, w.window.HelpLabel()->text())
          .height(),
      w.window.HelpLabel()->height());
}

TEST(QtWindow, TabOrderFocusAndAccessKeys) {
  Window w;
  QApplication::setActiveWindow(&w.window);
  ASSERT_TRUE(QTest::qWaitForWindowActive(&w.window));
  EXPECT_EQ(QApplication::focusWidget(), w.window.Text1Box()) << "focus starts in Text1";
  QWidget* const order[] = {w.window.Text2Box(), w.window.Command1Button(),
                            w.window.Command2Button(), w.window.Text1Box()};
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
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1);
}

// Beenden or the close box during a long run: the program ends after the
// exit sequence's half second, and the report holds exactly the steps
// written before the click, then the lines that say the run was cut short
// and the document's end.
TEST(QtWindow, ExitDuringARunKeepsExactlyThePrefix) {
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
    EXPECT_TRUE(SameReport(report.substr(0, next) + "\\schritt\r\n" + std::string(texts::kCutShort) +
                               "\r\n\\end{document}\r\n",
                           ReadFile(dir / "AUSGABE.TEX")))
        << scenario;
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.Path()), {}), 1)
        << scenario << ": the report alone, no temporary file";
  }
}

TEST(QtWindow, StartClickWhileExitingStartsNoRun) {
  TempDir dir;
  const ChildEnd outcome = RunScenario("start-while-exiting", dir);
  EXPECT_EQ(outcome.exitCode, 0);
  EXPECT_FALSE(std::filesystem::exists(dir / "AUSGABE.TEX"));
}

}  // namespace
}  // namespace quarnelle

int main(int argc, char** argv) {
  // Test discovery runs this binary without the test's environment.
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc == 4 && std::string(argv[1]) == "--scenario") {
    return quarnelle::RunNamedScenario(argv[2], argv[3]);
  }
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
