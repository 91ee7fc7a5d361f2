// Helpers of the window's tests: Form1 on the real window with a probe, the
// user's clicks and key presses as they arrive, the dialogs a test answers,
// and what the window shows as a user reads it.
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QFileDialog>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QString>
#include <QTest>
#include <QTimer>
#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/test_helpers.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_text.hpp"
#include "window/qt/qt_window.hpp"

namespace quarnelle::test {

// The window with a probe: a hook before each event processing of a run and
// a count of the formulas begun, so that a test can click at a chosen moment.
class ProbedWindow : public QtWindow {
 public:
  std::function<void(int)> beforeEvents;
  int calls = 0;
  int formulasStarted = 0;

  void ProcessEvents() override;
  void SetCaption(std::string_view caption) override;
};

// Form1 on the probed window, shown. It processes the events at every call
// of ProcessEvents, so that a click posted before a call is handled in it.
struct Window {
  Window();
  // Makes the window the active one, for keys that go to it.
  void Activate();
  ProbedWindow window;
  Form1 form{window};
};

// Queues a press and a release of the left button on widget, as a user's
// click arrives: it is handled by the next event processing.
void PostClick(QWidget* widget);

// Runs act on the next top-level widget of type Dialog that shows, once it
// is visible: a modal message box, a file dialog, a menu.
template <typename Dialog>
void WhenShows(std::function<void(Dialog*)> act) {
  auto* timer = new QTimer;
  QObject::connect(timer, &QTimer::timeout, [timer, act] {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
      auto* dialog = qobject_cast<Dialog*>(widget);
      if (dialog == nullptr || !dialog->isVisible()) continue;
      timer->stop();
      timer->deleteLater();
      act(dialog);
      return;
    }
  });
  timer->start(10);
}

// A message box as it showed.
struct Message {
  QString text;
  Qt::TextFormat format = Qt::AutoText;
};

// Notes the next message box in shown and closes it with OK.
void WhenMessageShows(Message& shown);

// Clicks Start for a run that shows a message, and closes it with OK.
Message ClickStartForAMessage(Window& w);

// Chooses path in a file dialog, as a user who types it and presses
// Enter; WhenFileDialogShows does so in the next one that shows.
void Choose(QFileDialog* dialog, const std::filesystem::path& path);
void WhenFileDialogShows(const std::filesystem::path& path);

// The status line as it is drawn: its rich text without the markup.
QString StatusShown(const QtWindow& window);

// Makes dir the working folder while it lives.
class InFolder {
 public:
  explicit InFolder(const std::filesystem::path& dir);
  ~InFolder();

 private:
  std::filesystem::path saved_ = std::filesystem::current_path();
};

// Sets an environment variable while it lives.
class Environment {
 public:
  Environment(const char* name, const std::string& value);
  ~Environment();

 private:
  const char* name_;
  QByteArray saved_;
  bool wasSet_;
};

// The tests' pdflatex (FakePdflatex) in dir, first on the PATH, before the
// tools it calls, and doing as fake says, while it lives; for an empty
// fake, a PATH of an empty folder, on which no pdflatex is found.
class FakePdflatexOnPath {
 public:
  FakePdflatexOnPath(const TempDir& dir, const char* fake);

 private:
  Environment path_;
  Environment fake_;
  Environment record_;
};

// --- scenarios in a child process ----------------------------------------
// A run that ends the program, and a window on a screen of its own, run in
// a child process: this binary again, with --scenario NAME FOLDER.

// A scenario: the program's part in the child, given the folder; returns
// its exit status.
using Scenario = std::function<int(const std::filesystem::path&)>;
// Registers scenario under name; returns true, so that a test file can
// register its scenarios when the binary starts.
bool RegisterScenario(const std::string& name, Scenario scenario);
// The child's part: runs the scenario registered as name; 2 when none is.
int RunRegisteredScenario(const std::string& name, const std::filesystem::path& dir);

// How a child ended.
struct ChildEnd {
  int exitCode = -1;
  bool crashed = true;
  double seconds = 0;  // from the moment the child reports to its end
  std::string output;
};
// Runs scenario name in a child, in dir, with the environment changed as
// environment says, from a copy of this binary at program if one is
// given; the child prints a line "mark" (Mark) at the moment from which
// the test measures.
ChildEnd RunScenario(
    const std::string& name, const TempDir& dir,
    const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment(),
    const QString& program = {});
void Mark();
inline constexpr int kNotEnded = 3;  // a scenario whose program did not end returns this

// The environment of a child whose offscreen screen is width x height
// pixels of the device at the given scale; its description is written to
// dir.
QProcessEnvironment ScreenEnvironment(const TempDir& dir, int width, int height, int scale);

// What of the shown window a user could not read or reach: a label whose
// text needs more room than it has, a button or box too small for its
// text, a button off the screen, the window beyond the screen's free area.
// Empty when everything fits.
std::vector<std::string> Clipped(QtWindow& window);

}  // namespace quarnelle::test
