#include "window/qt/window_program.hpp"

#include <QApplication>
#include <csignal>

#include "support/removal_on_signal.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"

namespace quarnelle {

int RunWindowProgram(QApplication& application) {
  QApplication::setApplicationName(QStringLiteral("Quarnelle"));
  QApplication::setDesktopFileName(QStringLiteral("org.quarnelle.quarnelle"));
  InstallGermanQtTexts(application);
  // A run ended by a signal (the session closing) removes its temporary
  // file; the former report stays.
  InstallRemovalOnSignals();
  // A file size limit makes the write fail, which the window reports,
  // rather than end the program.
  std::signal(SIGXFSZ, SIG_IGN);

  QtWindow window;
  Form1 form(window);
  window.Attach(form);
  form.Load();
  window.Show();
  return QApplication::exec();
}

}  // namespace quarnelle
