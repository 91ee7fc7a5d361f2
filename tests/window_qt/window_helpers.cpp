/*
 * Drives a Qt window from tests and reports what it shows. Clicks and dialogs are handled in the
 * test's own process: a handler is armed first, then the click that opens the dialog is made.
 * Working directory and environment changes last as long as the object that made them. Work
 * needing a fresh process goes through a table of named scenarios: RunScenario starts a program
 * with the name and a directory as arguments, and RunRegisteredScenario looks the name up and runs
 * it. The two sides share standard output, where the line printed by Mark starts the parent's
 * clock.
 */
#include "tests/window_qt/window_helpers.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>
#include <iostream>
#include <map>

#include "report/run_window.hpp"
#include "window/qt/pdf_preview.hpp"

namespace quarnelle::test {

// The count goes up before the hook runs, so the first call passes 1, and the hook acts before Qt
// handles the pending events.
void ProbedWindow::ProcessEvents() {
  ++calls;
  if (beforeEvents) beforeEvents(calls);
  QtWindow::ProcessEvents();
}

// Counts changes into the busy caption, not calls: busy, busy, idle, busy adds 2. The comparison
// has to come before the base call, which sets the new caption.
void ProbedWindow::SetCaption(std::string_view caption) {
  if (caption == kBusyCaption && Caption() != kBusyCaption) ++formulasStarted;
  QtWindow::SetCaption(caption);
}

Window::Window() {
  window.eventInterval = 0;
  window.Attach(form);
  window.Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void Window::Activate() {
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

// Only queues the press and release, so it returns before the widget has seen either; they arrive
// when the event loop next runs. Qt owns and deletes posted events, hence the bare new. The
// release names the left button as its cause but lists no button as still held.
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

// The handler keeps a reference, so the caller's Message must outlive the wait for the box.
void WhenMessageShows(Message& shown) {
  WhenShows<QMessageBox>([&shown](QMessageBox* box) {
    shown = {box->text(), box->textFormat()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}

Message ClickStartForAMessage(Window& w) {
  Message shown;
  // Armed before the click, because the result is read as soon as mouseClick returns.
  WhenMessageShows(shown);
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  return shown;
}

void Choose(QFileDialog* dialog, const std::filesystem::path& path) {
  // The dialog leaves its name box alone while the box has the focus.
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(QString::fromStdString(path.string()));
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept protected
}

void WhenFileDialogShows(const std::filesystem::path& path) {
  // The path is captured by value, so the handler doesn't depend on the caller's argument still
  // existing when the dialog appears.
  WhenShows<QFileDialog>([path](QFileDialog* dialog) { Choose(dialog, path); });
}

// Passes the label's text through a document, so tags vanish and entities are resolved: "<b>a
// &amp; b</b>" gives "a & b".
QString StatusShown(const QtWindow& window) {
  QTextDocument document;
  document.setHtml(window.StatusLabel()->text());
  return document.toPlainText();
}

InFolder::InFolder(const std::filesystem::path& dir) {
  std::filesystem::current_path(dir);
}

InFolder::~InFolder() {
  std::filesystem::current_path(saved_);
}

// qgetenv returns an empty array both for an unset variable and for an empty one, so wasSet_
// records which it was and the destructor can restore exactly that.
Environment::Environment(const char* name, const std::string& value)
    : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
  qputenv(name, QByteArray::fromStdString(value));
}

Environment::~Environment() {
  if (wasSet_) {
    qputenv(name_, saved_);
  } else {
    qunsetenv(name_);
  }
}

// With a non-empty fake, dir/bin leads the search path, ahead of the system's programs. With an
// empty one, PATH holds only a newly made directory, so no program is found through it.
FakePdflatexOnPath::FakePdflatexOnPath(const TempDir& dir, const char* fake)
    : path_("PATH",
            *fake != '\0' ? (dir / "bin").string() + ":/usr/bin:/bin" : (dir / "leer").string()),
      fake_("FAKE", fake),
      record_("FAKE_RECORD", (dir / "record").string()) {
  FakePdflatex(dir);
  if (*fake == '\0') std::filesystem::create_directory(dir / "leer");
}

namespace {

std::map<std::string, Scenario>& Scenarios() {
  // Built on first use, so registrations made during static initialisation work in whatever order
  // the files are initialised.
  static std::map<std::string, Scenario> scenarios;
  return scenarios;
}

}  // namespace

// A name already taken keeps its first scenario, and the result is then false.
bool RegisterScenario(const std::string& name, Scenario scenario) {
  return Scenarios().emplace(name, std::move(scenario)).second;
}

int RunRegisteredScenario(const std::string& name, const std::filesystem::path& dir) {
  const auto found = Scenarios().find(name);
  if (found == Scenarios().end()) {
    std::cerr << "unknown scenario " << name << '\n';
    return 2;
  }
  return found->second(dir);
}

ChildEnd RunScenario(const std::string& name, const TempDir& dir,
                     const QProcessEnvironment& environment, const QString& program) {
  QProcess child;
  // Without a program given, the running test executable starts itself again.
  child.setProgram(program.isEmpty() ? QCoreApplication::applicationFilePath() : program);
  child.setArguments(
      {"--scenario", QString::fromStdString(name), QString::fromStdString(dir.Path().string())});
  child.setProcessEnvironment(environment);
  child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  child.start();
  EXPECT_TRUE(child.waitForStarted());
  ChildEnd outcome;
  QElapsedTimer sinceMark;
  while (child.state() != QProcess::NotRunning) {
    // The short wait keeps the loop turning, so the mark is noticed soon after it arrives.
    child.waitForReadyRead(20);
    outcome.output += child.readAllStandardOutput().toStdString();
    if (!sinceMark.isValid() && outcome.output.find("mark\n") != std::string::npos) {
      sinceMark.start();
    }
    // A child that writes over 100000 bytes without a mark ends the polling; after the mark,
    // output has no such limit.
    if (!sinceMark.isValid() && outcome.output.size() > 100000) break;
  }
  child.waitForFinished(30000);
  outcome.output += child.readAllStandardOutput().toStdString();
  // Runs from the moment the parent read the mark, not from the child's start: 1500 ms gives 1.5,
  // and -1 means no mark was seen.
  outcome.seconds = sinceMark.isValid() ? static_cast<double>(sinceMark.elapsed()) / 1000.0 : -1;
  outcome.crashed = child.exitStatus() != QProcess::NormalExit;
  outcome.exitCode = child.exitCode();
  return outcome;
}

void Mark() {
  // The flush matters: output to a pipe is buffered, and a delayed mark would start the parent's
  // clock late.
  std::cout << "mark" << std::endl;
}

QProcessEnvironment ScreenEnvironment(const TempDir& dir, int width, int height, int scale) {
  WriteFile(dir / "screen.json",
            "{\"screens\": [{\"name\": \"screen\", \"x\": 0, \"y\": 0, "
            "\"width\": " +
                std::to_string(width) + ", \"height\": " + std::to_string(height) +
                ", \"logicalDpi\": 96, \"logicalBaseDpi\": 96, "
                "\"dpr\": 1}]}");
  // Starts from the system's variables so the child keeps the rest. Qt reads these two at startup,
  // so they affect only a process launched with them.
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  environment.insert("QT_QPA_PLATFORM", QString::fromStdString("offscreen:configfile=" +
                                                               (dir / "screen.json").string()));
  environment.insert("QT_SCALE_FACTOR", QString::number(scale));
  return environment;
}

// Returns one line per finding; an empty list means everything fits.
std::vector<std::string> Clipped(QtWindow& window) {
  std::vector<std::string> clipped;
  const auto note = [&clipped](const QWidget* widget, const QString& text, const char* what) {
    clipped.push_back(std::string(widget->metaObject()->className()) + " \"" +
                      text.left(30).toStdString() + "\": " + what);
  };
  // The preview may be made as small as the user likes (a splitter's
  // pane), down to nothing.
  const QWidget* preview = window.Preview() != nullptr ? window.Preview()->Widget() : nullptr;
  const auto inPreview = [preview](const QWidget* widget) {
    return preview != nullptr && (widget == preview || preview->isAncestorOf(widget));
  };
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible() || inPreview(label)) continue;
    // Wrapped text has no fixed width, so only the height it needs at the label's present width
    // counts.
    const QSize needs =
        label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    if (needs.width() > label->width() || needs.height() > label->height()) {
      note(label, label->text(), "text needs more room");
    }
  }
  const QRect screen = window.screen()->availableGeometry();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible() || inPreview(button)) continue;
    // The Start button also reads "&Abbrechen" during a run.
    const QString shown = button->text();
    const bool start = button == window.Command1Button();
    QStringList texts{shown};
    if (start) texts << FromUtf8(kCancelCaption);
    for (const QString& text : texts) {
      // Each caption is measured against the button's present size. No events are processed in
      // between, so the layout can't resize the button before its own text is put back.
      button->setText(text);
      const QSize needs = button->sizeHint();
      if (needs.width() > button->width() || needs.height() > button->height()) {
        note(button, text, "text needs more room");
      }
    }
    button->setText(shown);
    if (!screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) {
      note(button, shown, "off the screen");
    }
  }
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    if (!box->isVisible()) continue;
    if (box->sizeHint().height() > box->height()) note(box, box->text(), "lower than its text");
    // A name of the usual length shows whole, beside the box's frame and
    // margins (its least size hint holds them and a character).
    const int needs = box->fontMetrics().horizontalAdvance(QStringLiteral("blatt3/LOESUNG.TEX")) +
                      box->minimumSizeHint().width();
    // With a name 120 pixels wide and a least width of 30, a box of 149 is reported and one of 150
    // passes.
    if (needs > box->width()) note(box, box->text(), "too narrow for a name");
  }
  // The frame geometry includes the title bar and borders, so these must fit too.
  if (!screen.contains(window.frameGeometry())) {
    clipped.push_back("the window is beyond the screen's free area");
  }
  return clipped;
}

}  // namespace quarnelle::test
