// quarnelle: the window. --help and --version are answered, and a missing
// display is told in a sentence, before the window toolkit starts; then
// the start-up acknowledgement runs before the window is first shown, and
// from then on the window's events drive Form1's handlers.

#include <QApplication>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "support/removal_on_signal.hpp"
#include "window/display.hpp"
#include "window/form1.hpp"
#include "window/qt/qt_window.hpp"
#include "window/window_texts.hpp"

int main(int argc, char** argv) {
  const std::vector<std::string_view> arguments(argv + 1, argv + argc);
  bool help = false;
  bool version = false;
  for (const std::string_view argument : arguments) {
    help = help || argument == "--help" || argument == "-h";
    version = version || argument == "--version";
  }
  if (help || version) {
    if (help) std::cout << quarnelle::ProgramHelp();
    if (version) std::cout << quarnelle::ProgramVersion() << '\n';
    return std::cout.flush() ? EXIT_SUCCESS : EXIT_FAILURE;
  }
  if (!quarnelle::DisplayAvailable(arguments, [](const char* name) { return std::getenv(name); })) {
    std::cerr << quarnelle::kNoDisplay << '\n';
    return EXIT_FAILURE;
  }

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
