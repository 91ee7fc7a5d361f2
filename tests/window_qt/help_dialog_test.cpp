// The help that F1 shows, and its box about the program.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextEdit>
#include <QThread>
#include <iostream>
#include <map>
#include <set>

#include "tests/test_helpers.hpp"
#include "tests/window_qt/window_helpers.hpp"
#include "window/qt/help_dialog.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::Window;

// The help stands beside the window, which goes on working; its text is
// the notation of --help and the keys, its button the box about the
// program, with the version, the licence and where the report goes.
TEST(HelpDialog, F1ShowsTheHelpAndItsAboutBox) {
  Window w;
  w.Activate();
  QTest::keyClick(w.window.Text1Box(), Qt::Key_F1);
  HelpDialog* help = w.window.Help();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), FromUtf8(kHelpTitle));
  EXPECT_EQ(help->Text()->toPlainText(), FromUtf8(HelpDialogText()));
  EXPECT_TRUE(help->Text()->isReadOnly());
  // Qt's own button, German as the rest.
  const QDialogButtonBox* buttons = help->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Close)->text(), QString::fromUtf8("Schließen"));

  test::Message shown;
  test::WhenShows<QMessageBox>([&shown](QMessageBox* box) {
    shown = {box->text(), box->textFormat()};
    EXPECT_EQ(box->windowTitle(), FromUtf8(kAboutTitle));
    box->accept();
  });
  QTest::mouseClick(help->AboutButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }));
  EXPECT_EQ(shown.text, FromUtf8(AboutText(QDir::currentPath().toStdString())));
  EXPECT_EQ(shown.format, Qt::PlainText);
  help->close();
  w.Activate();
  QTest::keyClick(w.window.Text1Box(), Qt::Key_F1);
  EXPECT_EQ(w.window.Help(), help) << "one help, shown again";
  EXPECT_TRUE(help->isVisible());
}

// The help opened on the screen the environment sets: prints its size and
// whether its text needs scrolling; 0 when the whole text shows, the help
// within the screen, and it can be made smaller and larger.
int ScenarioHelpSize(const std::filesystem::path&) {
  Window w;
  w.Activate();
  QTest::keyClick(w.window.Text1Box(), Qt::Key_F1);
  HelpDialog* help = w.window.Help();
  if (help == nullptr || !QTest::qWaitForWindowExposed(help)) return 1;
  QApplication::processEvents();
  const QRect screen = help->screen()->availableGeometry();
  const int scrolls = help->Text()->verticalScrollBar()->maximum();
  std::cout << "screen " << screen.width() << "x" << screen.height() << ", help " << help->width()
            << "x" << help->height() << ", scrolls " << scrolls << std::endl;
  bool fits = scrolls == 0 && help->width() <= screen.width() && help->height() <= screen.height();
  const QSize opened = help->size();
  for (const QSize size : {opened * 3 / 4, opened * 5 / 4}) {
    help->resize(size);
    QApplication::processEvents();
    if (help->size() != size.boundedTo(help->maximumSize()).expandedTo(help->minimumSize())) {
      fits = false;
    }
  }
  if (help->minimumSize().width() >= opened.width() ||
      help->minimumSize().height() >= opened.height()) {
    std::cout << "cannot be made smaller" << std::endl;
    fits = false;
  }
  return fits ? 0 : 1;
}
const bool kScenarios = test::RegisterScenario("help-size", ScenarioHelpSize);

// On the screen of a common laptop, 1366 x 768 at scale 1, the help shows
// its whole text at once and can be resized.
TEST(HelpDialog, ShowsItsWholeTextOnASmallScreenAndCanBeResized) {
  test::TempDir dir;
  const test::ChildEnd outcome =
      test::RunScenario("help-size", dir, test::ScreenEnvironment(dir, 1366, 768, 1));
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
  EXPECT_NE(outcome.output.find("screen 1366x768"), std::string::npos) << outcome.output;
}

// The keys the window's controls have, by the caption each stands for:
// Alt and the letter after the "&" of a button's caption or of a label's,
// whose key goes to its box.
std::map<QString, std::set<QString>> CaptionKeys(QtWindow& window) {
  std::map<QString, std::set<QString>> keys;
  const auto add = [&keys](QString caption) {
    const QKeySequence key = QKeySequence::mnemonic(caption);
    if (key.isEmpty()) return;
    caption.remove('&');
    if (caption.endsWith(':')) caption.chop(1);
    keys[key.toString()].insert(caption);
  };
  for (const QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    add(button->text());
  }
  for (const QLabel* label : window.findChildren<QLabel*>()) {
    if (label->buddy() != nullptr) add(label->text());
  }
  return keys;
}

// Every key the help names is the one the control named after it has
// when idle or during a run, and the help names each key a control has in
// either state: Alt+S starts, and during a run Alt+A, on the same button,
// cancels.
TEST(HelpDialog, ItsKeysAreTheCaptionsKeysIdleAndDuringARun) {
  test::TempDir dir;
  Window w;
  w.Activate();
  using Keys = std::map<QString, std::set<QString>>;
  const Keys idle = CaptionKeys(w.window);
  Keys busy;
  w.window.SetText1(test::ChainFormula(3000));
  w.window.SetText2((dir / "ausgabe").string());
  w.window.beforeEvents = [&w, &busy](int call) {
    // Steps slow enough for the button's short press animation.
    QThread::msleep(1);
    if (call != 20) return;
    busy = CaptionKeys(w.window);
    // The key of the Start button's caption now, as a user presses it.
    QTest::keyClick(&w.window, Qt::Key_A, Qt::AltModifier);
  };
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_EQ(test::StatusShown(w.window).left(14).toStdString(), "1. abgebrochen")
      << "Alt+A cancelled the run: " << test::StatusShown(w.window).toStdString();
  ASSERT_FALSE(busy.empty());
  EXPECT_EQ(busy.at("Alt+A"), std::set<QString>{"Abbrechen"});
  EXPECT_EQ(busy.count("Alt+S"), 0u) << "no Start during a run";

  const QString help = FromUtf8(HelpDialogText());
  std::set<QString> named;
  for (qsizetype at = help.indexOf("Alt+"); at >= 0; at = help.indexOf("Alt+", at + 1)) {
    const QString key = help.mid(at, 5);
    const QString after = help.mid(at + 5);
    named.insert(key);
    ASSERT_TRUE(after.startsWith(": ")) << key.toStdString() << " is followed by its caption";
    bool found = false;
    for (const auto* state : std::initializer_list<const Keys*>{&idle, &busy}) {
      if (state->count(key) == 0) continue;
      for (const QString& caption : state->at(key)) found |= after.mid(2).startsWith(caption);
    }
    EXPECT_TRUE(found) << key.toStdString() << ": " << after.left(40).toStdString();
  }
  for (const auto* state : std::initializer_list<const Keys*>{&idle, &busy}) {
    for (const auto& [key, captions] : *state) {
      EXPECT_EQ(named.count(key), 1u) << key.toStdString() << " is in the help";
    }
  }
}

}  // namespace
}  // namespace quarnelle
