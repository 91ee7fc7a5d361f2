// quarnelle: the window. --help and --version are answered, and a missing
// display is told in a sentence, before the window toolkit starts; then
// the window program runs (window/qt/window_program.hpp): the start-up
// acknowledgement before the window is first shown, and from then on the
// window's events drive Form1's handlers.

#include <QApplication>
#include <cstdlib>
#include <iostream>
#include <string_view>
#include <vector>

#include "window/display.hpp"
#include "window/qt/window_program.hpp"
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
  return quarnelle::RunWindowProgram(application);
}
