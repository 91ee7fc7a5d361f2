// quarnelle-report: the report of the window's Start button, without the
// window. The input goes into the formula box and the name into the output
// box of a window without a display, and Start is clicked once; the file
// written is the one the window would write.

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/report_file_number.hpp"
#include "support/report_file.hpp"
#include "window/form1.hpp"
#include "window/headless_window.hpp"
#include "window/window_texts.hpp"

namespace {

constexpr std::string_view kProgram = "quarnelle-report";
constexpr int kFailure = 1;
constexpr int kUsageError = 2;
constexpr int kLargestHeapBlock = 32 << 20;  // the most the C library takes

constexpr std::string_view kHelp =
    "Aufruf: quarnelle-report [-o NAME] [--stdout] [--model] [EINGABE]\n"
    "Schreibt den Bericht des Streichungsalgorithmus für die Quarnellen in EINGABE\n"
    "(eine je Zeile; ohne EINGABE oder mit - die Standardeingabe), genau wie das\n"
    "Fenster ihn beim Klick auf Start schreibt.\n"
    "  -o NAME    Name der Ausgabedatei wie im Fenster (Vorgabe AUSGABE, ergibt AUSGABE.TEX)\n"
    "  --stdout   den Bericht auf die Standardausgabe schreiben, keine Datei anlegen\n"
    "  --model    nach jedem Ergebnis \"erfüllbar\" eine erfüllende Belegung angeben\n"
    "  --help     diese Hilfe\n"
    "Schreibweise: je Zeile eine Klauselmenge, z. B. {x1}, {-x1, x2}, {-x2}, auch in\n"
    "äußeren Mengenklammern {{x1}, {-x1, x2}}. Ein Literal ist ein Index von 1 bis\n"
    "32767, davor wahlweise x oder X und ein Vorzeichen - oder ¬ (auch − und –) für\n"
    "\"nicht\"; tiefgestellte Ziffern zählen als Ziffern. Leerzeichen dürfen überall\n"
    "stehen, trennen aber Zahlen; Zeilen aus Leerzeichen werden übersprungen.\n"
    "Alles andere wird abgelehnt: andere Zeichen und Buchstaben, ein Index außerhalb\n"
    "von 1 bis 32767, zwei Literale ohne Komma, mehr als 32767 Klauseln in einer\n"
    "Zeile, eine Eingabe ohne Quarnelle. Die Meldung nennt die Stelle als\n"
    "EINGABE:ZEILE:ZEICHEN; dann wird nichts geschrieben.\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei abgelehntem Lauf oder Dateifehler, 2 bei falschem Aufruf.\n";

struct Options {
  std::string name{quarnelle::kDefaultOutputName};
  bool toStdout = false;
  bool model = false;
  bool help = false;
  std::optional<std::string> input;
};

int UsageError(std::string_view problem) {
  std::cerr << kProgram << ": " << problem << " (--help zeigt den Aufruf)\n";
  return kUsageError;
}

// Parses the arguments; returns an exit status when the program must stop.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  bool optionsEnded = false;
  for (int i = 1; i < argc; ++i) {
    const std::string_view argument = argv[i];
    if (!optionsEnded && argument == "--") {
      optionsEnded = true;
    } else if (!optionsEnded && (argument == "--help" || argument == "-h")) {
      options.help = true;
    } else if (!optionsEnded && argument == "--stdout") {
      options.toStdout = true;
    } else if (!optionsEnded && argument == "--model") {
      options.model = true;
    } else if (!optionsEnded && argument == "-o") {
      if (++i == argc) return UsageError("-o verlangt einen Namen");
      options.name = argv[i];
    } else if (!optionsEnded && argument.size() > 1 && argument[0] == '-') {
      return UsageError("unbekannte Option " + std::string(argument));
    } else if (options.input) {
      return UsageError("mehr als eine Eingabe");
    } else {
      options.input = std::string(argument);
    }
  }
  return std::nullopt;
}

// The bytes of the input file, or of standard input for none or "-".
std::optional<std::string> ReadInput(const std::optional<std::string>& path, std::string& error) {
  const bool fromStdin = !path || *path == "-";
  const int descriptor = fromStdin ? 0 : ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  const std::string shown = fromStdin ? "Standardeingabe" : "Eingabedatei „" + *path + "“";
  if (descriptor < 0) {
    error = "Die " + shown + " kann nicht geöffnet werden: " + std::strerror(errno) + ".";
    return std::nullopt;
  }
  // Read straight into the text. A regular file is read into one block of
  // memory, not a doubling series.
  std::string text;
  size_t filled = 0;
  struct stat status;
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    const size_t size = static_cast<size_t>(status.st_size);
    text.resize(size + 1);  // one more, to find the end in the same read
  }
  constexpr size_t kBlock = 1 << 16;
  for (;;) {
    if (text.size() == filled) text.resize(std::max(2 * filled, filled + kBlock));
    const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      error = "Die " + shown + " kann nicht gelesen werden: " + std::strerror(errno) + ".";
      if (!fromStdin) ::close(descriptor);
      return std::nullopt;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  text.resize(filled);
  if (!fromStdin) ::close(descriptor);
  return text;
}

// A refusal in the form of compilers and other GNU tools,
// "NAME:LINE:COLUMN: message", NAME the input as given.
std::string RefusalLine(const quarnelle::Refusal& refusal, const std::string& input) {
  if (refusal.box == quarnelle::Refusal::Box::OutputName) {
    return std::string(kProgram) + ": " + refusal.explanation;
  }
  std::string place = input;
  if (refusal.line > 0) {
    place += ":" + std::to_string(refusal.line) + ":" + std::to_string(refusal.column);
  }
  return place + ": " + refusal.explanation;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto status = Parse(argc, argv, options)) return *status;
  if (options.help) {
    std::cout << kHelp;
    return std::cout.flush() ? 0 : kFailure;
  }
  // A closed pipe must make the write fail with a message, not end the
  // process silently.
  std::signal(SIGPIPE, SIG_IGN);
  // Large blocks come from the heap and stay there when freed, so that the
  // clause set takes the memory of the text it was read from rather than
  // fresh memory, whose first touch is slow: on text-30000, 515 page
  // faults instead of 728 and 1.09 times faster in paired runs (both
  // orders, 30 pairs each); on strike-32000 1.01 to 1.10.
  mallopt(M_MMAP_THRESHOLD, kLargestHeapBlock);
  mallopt(M_TRIM_THRESHOLD, 2 * kLargestHeapBlock);

  std::string error;
  std::optional<std::string> input = ReadInput(options.input, error);
  if (!input) {
    std::cerr << kProgram << ": " << error << '\n';
    return kFailure;
  }

  quarnelle::HeadlessWindow window;
  window.showsFormulaBox = false;
  quarnelle::ReportOpener open = quarnelle::OpenReportFile;
  if (options.toStdout) {
    open = [](const std::string&) {
      quarnelle::AttachSink(quarnelle::kReportFile,
                            quarnelle::DescriptorSink(STDOUT_FILENO, "Standardausgabe"));
    };
  }
  quarnelle::Form1 form(window, open, quarnelle::ReportOptions{options.model});
  window.Attach(form);
  // A line feed ends a line of the formulas, with or without a CR before it,
  // so the text needs no line ends of the text box.
  window.SetText1(std::move(*input));
  window.SetText2(options.name);
  form.Command1Click();

  if (!window.refusals.empty()) {
    std::cerr << RefusalLine(window.refusals.front(), options.input.value_or("-")) << '\n';
  } else {
    for (const std::string& message : window.messages)
      std::cerr << kProgram << ": " << message << '\n';
  }
  return window.messages.empty() ? 0 : kFailure;
}
