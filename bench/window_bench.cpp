// Times one run of the real window, offscreen: the text of a file goes into
// the formula box, the text cursor at its end, a report name into the
// output box, Start is clicked, and it prints, in seconds: the time from
// the click to the end of the run; the time the run took to put the
// formulas into the box as it shows them (under the wait cursor, before
// its first step; none when the box shows them so already); and the
// longest stretch in which the window processed no events after that, to
// the end of the run: a timer that fires every millisecond notes each time
// the window processes them. With --shown, the box holds the text as it
// shows it after a Start already, as for a second Start on the same
// formulas.
//
//   quarnelle-window-bench [--shown] INPUT REPORT-NAME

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
    QElapsedTimer timer;
    timer.start();
    QtWindow::ShowFormulasRead(std::move(shown), cursorLine);
    boxNanoseconds += timer.nsecsElapsed();
    if (onBoxSet) onBoxSet();
  }
  qint64 boxNanoseconds = 0;
  std::function<void()> onBoxSet;
};

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  const bool shown = argc == 4 && std::string_view(argv[1]) == "--shown";
  if (argc != 3 && !shown) {
    std::fprintf(stderr, "Aufruf: quarnelle-window-bench [--shown] EINGABE BERICHTSNAME\n");
    return 2;
  }
  std::ifstream in(argv[argc - 2], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();

  TimedWindow window;
  quarnelle::Form1 form(window);
  window.Attach(form);
  window.SetText1(shown ? quarnelle::ShownFormulas(text.str()) : text.str());
  // The text cursor at the end, as after typing or pasting the formulas.
  window.Text1Box()->moveCursor(QTextCursor::End);
  window.SetText2(argv[argc - 1]);
  window.Show();
  QCoreApplication::processEvents();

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
