// Times one run of the real window, offscreen: the text of a file goes into
// the formula box, a report name into the output box, Start is clicked, and
// the time from the click to the end of the run is printed in seconds, then
// the longest stretch in which the window processed no events: a timer
// that fires every millisecond notes each time the window processes them.
// Then, as the window goes on filling the formula box with a long text
// after the run, the time from the click until the box holds all of it,
// and the longest stretch without events until then.
// With --shown, the box holds the text as it shows it after a Start, as for
// a second Start on the same formulas.
//
//   quarnelle-window-bench [--shown] INPUT REPORT-NAME

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string_view>

#include "report/formula_reader.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"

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

  quarnelle::QtWindow window;
  quarnelle::Form1 form(window);
  window.Attach(form);
  window.SetText1(shown ? quarnelle::ShownFormulas(text.str()) : text.str());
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
  tick.start();
  timer.start();
  window.Command1Button()->click();
  const qint64 end = timer.nsecsElapsed();
  longest = std::max(longest, end - last);
  const qint64 longestInRun = longest;
  while (window.FillingText1()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  const qint64 filled = timer.nsecsElapsed();
  longest = std::max(longest, filled - last);
  std::printf("%.6f %.6f %.6f %.6f\n", static_cast<double>(end) / 1e9,
              static_cast<double>(longestInRun) / 1e9, static_cast<double>(filled) / 1e9,
              static_cast<double>(longest) / 1e9);
  return 0;
}
