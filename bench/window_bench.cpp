// Times the real window, offscreen. The text of a file goes into the
// formula box, the text cursor at its end, a report name into the output
// box, and Start is clicked; what it prints depends on the mode:
//
// - none, or --shown (the box holds the text as it shows it after a Start
//   already, as for a second Start on the same formulas): in seconds, the
//   time from the click to the end of the run; the time the run took to
//   put the formulas into the box as it shows them (under the wait cursor,
//   before its first step; none when the box shows them so already); and
//   the longest stretch in which the window processed no events after
//   that, to the end of the run (a timer that fires every millisecond
//   notes each time the window processes them).
// - --set-plain-text: no run; the time of one QPlainTextEdit::setPlainText
//   of the text the run would put into the box, given as Qt's text already.
// - --exit-during-run: Beenden is clicked 50 ms after the box took the
//   formulas, or --exit-during-box: while the box takes them (the click
//   waits for the box). It prints "pressed" at the click and
//   "updated" once the box has the formulas, each on a line of its own at
//   once, and the program ends as Beenden ends it: the caller times the
//   end of the process from those lines.
//
//   quarnelle-window-bench [MODE] INPUT REPORT-NAME

#include <QApplication>
#include <QElapsedTimer>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTextCursor>
#include <QTimer>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sstream>
#include <string_view>

#include "reader/typed_text.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"

namespace {

// The window, with the time its formula box took to take the formulas read.
class TimedWindow : public quarnelle::QtWindow {
 public:
  void ShowFormulasRead(std::string shown, int32_t cursorLine) override {
    if (beforeBox) beforeBox();
    QElapsedTimer timer;
    timer.start();
    QtWindow::ShowFormulasRead(std::move(shown), cursorLine);
    boxNanoseconds += timer.nsecsElapsed();
    if (onBoxSet) onBoxSet();
  }
  qint64 boxNanoseconds = 0;
  std::function<void()> beforeBox;
  std::function<void()> onBoxSet;
};

void Say(const char* line) {
  std::puts(line);
  std::fflush(stdout);
}

// Clicks Beenden as a user's click comes: at the next event processing.
void PressExit(TimedWindow& window) {
  QMetaObject::invokeMethod(window.Command2Button(), &QAbstractButton::click, Qt::QueuedConnection);
  Say("pressed");
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const std::string_view mode = argc == 4 ? argv[1] : "";
  if ((argc != 3 && argc != 4) || (argc == 4 && mode != "--shown" && mode != "--set-plain-text" &&
                                   mode != "--exit-during-run" && mode != "--exit-during-box")) {
    std::fprintf(stderr,
                 "Aufruf: quarnelle-window-bench [--shown | --set-plain-text | "
                 "--exit-during-run | --exit-during-box] EINGABE BERICHTSNAME\n");
    return 2;
  }
  std::ifstream in(argv[argc - 2], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();

  TimedWindow window;
  quarnelle::Form1 form(window);
  window.Attach(form);
  window.SetText1(mode == "--shown" ? quarnelle::ShownFormulas(text.str()) : text.str());
  // The text cursor at the end, as after typing or pasting the formulas.
  window.Text1Box()->moveCursor(QTextCursor::End);
  window.SetText2(argv[argc - 1]);
  window.Show();
  QCoreApplication::processEvents();

  if (mode == "--set-plain-text") {
    const QString shown =
        QString::fromStdString(quarnelle::ShownFormulas(text.str())).replace("\r\n", "\n");
    QElapsedTimer timer;
    timer.start();
    window.Text1Box()->setPlainText(shown);
    std::printf("%.6f\n", static_cast<double>(timer.nsecsElapsed()) / 1e9);
    return 0;
  }
  QTimer press;
  press.setSingleShot(true);
  QObject::connect(&press, &QTimer::timeout, [&window] { PressExit(window); });
  if (mode == "--exit-during-box") window.beforeBox = [&window] { PressExit(window); };

  QElapsedTimer timer;
  qint64 last = 0;
  qint64 longest = 0;
  QTimer tick;
  tick.setInterval(1);
  QObject::connect(&tick, &QTimer::timeout, [&] {
    const qint64 now = timer.nsecsElapsed();
    longest = std::max(longest, now - last);
    last = now;
  });
  // The stretches from the moment the box holds the formulas on.
  window.onBoxSet = [&] {
    last = timer.nsecsElapsed();
    longest = 0;
    if (mode == "--exit-during-box") Say("updated");
    if (mode == "--exit-during-run") press.start(50);
  };
  tick.start();
  timer.start();
  window.Command1Button()->click();
  const qint64 end = timer.nsecsElapsed();
  longest = std::max(longest, end - last);
  std::printf("%.6f %.6f %.6f\n", static_cast<double>(end) / 1e9,
              static_cast<double>(window.boxNanoseconds) / 1e9, static_cast<double>(longest) / 1e9);
  return 0;
}
