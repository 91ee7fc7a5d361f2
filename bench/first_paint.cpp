// Times the first paint of the window program, or with --minimal that of
// a minimal Qt Widgets program (a label), on the display the environment
// names: once the first paint of a window is done, it prints "painted"
// and ends. bench/run measures from the start of the process to that line.
//
//   quarnelle-first-paint [--minimal]

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "window/qt/window_program.hpp"

namespace {

// Ends the program once the first paint event has been handled.
class FirstPaint : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint && !seen_) {
      seen_ = true;
      // After the paint and its flush to the display.
      QTimer::singleShot(0, [] {
        std::puts("painted");
        std::fflush(stdout);
        std::_Exit(EXIT_SUCCESS);
      });
    }
    return false;
  }

 private:
  bool seen_ = false;
};

}  // namespace

int main(int argc, char** argv) {
  const bool minimal = argc == 2 && std::string_view(argv[1]) == "--minimal";
  QApplication application(argc, argv);
  FirstPaint watch;
  application.installEventFilter(&watch);
  if (!minimal) return quarnelle::RunWindowProgram(application);
  QLabel label(QStringLiteral("Quarnelle"));
  label.show();
  return QApplication::exec();
}
