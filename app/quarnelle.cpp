// quarnelle: the window. The start-up acknowledgement runs before the window
// is first shown; from then on the window's events drive Form1's handlers.

#include <QApplication>
#include <csignal>

#include "support/removal_on_signal.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  QApplication::setApplicationName(QStringLiteral("Quarnelle"));
  QApplication::setDesktopFileName(QStringLiteral("org.quarnelle.quarnelle"));
  quarnelle::InstallGermanQtTexts(application);
  // A run ended by a signal (the session closing) removes its temporary
  // file; the former report stays.
  quarnelle::InstallRemovalOnSignals();
  // A file size limit makes the write fail, which the window reports,
  // rather than end the program.
  std::signal(SIGXFSZ, SIG_IGN);

  quarnelle::QtWindow window;
  quarnelle::Form1 form(window);
  window.Attach(form);
  form.Load();
  window.Show();
  return QApplication::exec();
}
