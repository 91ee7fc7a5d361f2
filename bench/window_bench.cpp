// Times one run of the real window, offscreen: the text of a file goes into
// the formula box, a report name into the output box, Start is clicked, and
// the time from the click to the end of the run is printed in seconds. The
// window processes its events between all steps, as it does for a user.
//
//   quarnelle-window-bench INPUT REPORT-NAME

#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  if (argc != 3) {
    std::fprintf(stderr, "Aufruf: quarnelle-window-bench EINGABE BERICHTSNAME\n");
    return 2;
  }
  std::ifstream in(argv[1], std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  std::string typed;
  for (const char c : text.str()) {
    if (c == '\n' && (typed.empty() || typed.back() != '\r')) typed += '\r';
    typed += c;
  }

  quarnelle::QtWindow window;
  quarnelle::Form1 form(window);
  window.Attach(form);
  window.SetText1(typed);
  window.SetText2(argv[2]);
  window.Show();
  QCoreApplication::processEvents();

  QElapsedTimer timer;
  timer.start();
  window.Command1Button()->click();
  const double seconds = timer.nsecsElapsed() / 1e9;
  std::printf("%.6f\n", seconds);
  return 0;
}
