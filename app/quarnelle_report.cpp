// quarnelle-report: the report of the window's Start button, without the
// window. The input goes into the formula box and the name into the output
// box of a window without a display, and Start is clicked once; the file
// written is the one the window would write.

#include <fcntl.h>
#include <getopt.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "report/file_name.hpp"
#include "report/notation_help.hpp"
#include "report/typeset.hpp"
#include "support/errors.hpp"
#include "support/read_all.hpp"
#include "support/removal_on_signal.hpp"
#include "support/report_file.hpp"
#include "support/shown_text.hpp"
#include "window/form1.hpp"
#include "window/headless_window.hpp"
#include "window/window_texts.hpp"

namespace {

constexpr std::string_view kProgram = "quarnelle-report";
constexpr int kFailure = 1;
constexpr int kUsageError = 2;

// The help: the usage, the notation (report/notation_help.hpp), and what
// comes of a run.
constexpr std::string_view kUsage =
    "Aufruf: quarnelle-report [OPTION]... [EINGABE]\n"
    "Schreibt den Bericht des Streichungsalgorithmus (oder mit --marking des\n"
    "Markierungsalgorithmus) für die Quarnellen in EINGABE (eine je Zeile; ohne\n"
    "EINGABE oder mit - die Standardeingabe), genau wie das Fenster ihn beim Klick\n"
    "auf Start schreibt.\n"
    "  -o, --output=NAME  Name der Ausgabedatei wie im Fenster (Vorgabe AUSGABE,\n"
    "                     ergibt AUSGABE.TEX); - schreibt auf die Standardausgabe\n"
    "      --stdout       den Bericht auf die Standardausgabe schreiben, keine Datei\n"
    "      --marking      den Markierungsalgorithmus zeigen: die Quarnelle in\n"
    "                     Implikationsschreibweise, je Schritt die markierten Atome\n"
    "                     unterstrichen, am Ende das kleinste Modell\n"
    "      --model        nach jedem Ergebnis \"erfüllbar\" eine erfüllende Belegung\n"
    "      --pdf          den Bericht danach mit pdflatex setzen (NAME.pdf daneben)\n"
    "      --dimacs       EINGABE als DIMACS CNF lesen, als eine Quarnelle\n"
    "  -h, --help         diese Hilfe\n"
    "      --version      Name und Version\n";
constexpr std::string_view kHelpEnd =
    "Was nicht gelesen werden kann, wird abgelehnt; die Meldung nennt die Stelle\n"
    "als EINGABE:ZEILE:ZEICHEN, und es wird nichts geschrieben.\n"
    "Eine Eingabe über 1 GiB wird abgelehnt.\n"
    "Rückgabewert: 0 bei Erfolg, 1 bei abgelehntem Lauf, Dateifehler oder\n"
    "gescheitertem Setzen, 2 bei falschem Aufruf.\n";

struct Options {
  std::string name{quarnelle::kDefaultOutputName};
  bool toStdout = false;
  bool model = false;
  bool marking = false;
  bool pdf = false;
  bool dimacs = false;
  bool help = false;
  bool version = false;
  std::optional<std::string> input;
};

int UsageError(std::string_view problem) {
  std::cerr << kProgram << ": " << problem << " (--help zeigt den Aufruf)\n";
  return kUsageError;
}

// Parses the arguments the way GNU tools do (getopt_long: "-o NAME",
// "-oNAME", "--output NAME", "--output=NAME", options after the input, "--"
// ending them); returns an exit status when the program must stop.
std::optional<int> Parse(int argc, char** argv, Options& options) {
  enum { kStdout = 256, kModel, kMarking, kPdf, kDimacs, kVersion };
  static const option kOptions[] = {{"output", required_argument, nullptr, 'o'},
                                    {"stdout", no_argument, nullptr, kStdout},
                                    {"model", no_argument, nullptr, kModel},
                                    {"marking", no_argument, nullptr, kMarking},
                                    {"pdf", no_argument, nullptr, kPdf},
                                    {"dimacs", no_argument, nullptr, kDimacs},
                                    {"help", no_argument, nullptr, 'h'},
                                    {"version", no_argument, nullptr, kVersion},
                                    {nullptr, 0, nullptr, 0}};
  opterr = 0;  // the messages below are German
  optind = 1;
  for (int option; (option = getopt_long(argc, argv, ":o:h", kOptions, nullptr)) != -1;) {
    switch (option) {
      case 'o':
        options.name = optarg;
        if (options.name == "-") options.toStdout = true;
        break;
      case kStdout:
        options.toStdout = true;
        break;
      case kModel:
        options.model = true;
        break;
      case kMarking:
        options.marking = true;
        break;
      case kPdf:
        options.pdf = true;
        break;
      case kDimacs:
        options.dimacs = true;
        break;
      case 'h':
        options.help = true;
        break;
      case kVersion:
        options.version = true;
        break;
      case ':':
        return UsageError(std::string(argv[optind - 1]) + " verlangt einen Namen");
      default:
        return UsageError("unbekannte Option " + std::string(argv[optind - 1]));
    }
  }
  if (optind < argc) options.input = std::string(argv[optind++]);
  if (optind < argc) return UsageError("mehr als eine Eingabe");
  if (options.pdf && options.toStdout) {
    return UsageError("--pdf setzt eine Datei und geht nicht mit der Standardausgabe");
  }
  return std::nullopt;
}

// The input: its bytes, and the file it is when it is a regular file.
struct Input {
  std::string bytes;
  std::optional<std::pair<dev_t, ino_t>> file;
};

// The input file, or standard input for none or "-"; nothing, with the
// reason in error, when it cannot be read or holds more than
// quarnelle::kMostInputBytes.
std::optional<Input> ReadInput(const std::optional<std::string>& path, std::string& error) {
  const bool fromStdin = !path || *path == "-";
  const int descriptor = fromStdin ? STDIN_FILENO : ::open(path->c_str(), O_RDONLY | O_CLOEXEC);
  const std::string shown =
      fromStdin ? "Standardeingabe"
                : "Eingabedatei " + quarnelle::Quoted(*path, quarnelle::Cut::KeepEnd);
  if (descriptor < 0) {
    error = "Die " + shown + " kann nicht geöffnet werden: " + quarnelle::SystemReason(errno) + ".";
    return std::nullopt;
  }
  Input input;
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    input.file.emplace(status.st_dev, status.st_ino);
  }
  quarnelle::InputRead read = quarnelle::ReadAll(descriptor, quarnelle::kMostInputBytes);
  if (!fromStdin) ::close(descriptor);
  if (read.tooLarge) {
    error = "Die " + shown + " ist größer als " + std::string(quarnelle::kMostInputShown) +
            "; so große Eingaben liest quarnelle-report nicht. Bitte verteilen Sie die "
            "Quarnellen auf mehrere Eingaben.";
    return std::nullopt;
  }
  if (read.error != 0) {
    error =
        "Die " + shown + " kann nicht gelesen werden: " + quarnelle::SystemReason(read.error) + ".";
    return std::nullopt;
  }
  input.bytes = std::move(read.bytes);
  return input;
}

// Whether the file at path is the input file.
bool IsTheInput(const std::string& path, const Input& input) {
  struct stat status {};
  return input.file && ::stat(path.c_str(), &status) == 0 &&
         std::pair{status.st_dev, status.st_ino} == *input.file;
}

// What of the run would take the place of the input file, by whatever name
// or link: the report, and with --pdf the PDF or the log that a failure of
// LaTeX leaves beside it. The message that says so; nothing when none
// would.
std::optional<std::string> TakesThePlaceOfTheInput(const std::string& report,
                                                   const Options& options, const Input& input) {
  using quarnelle::Cut;
  using quarnelle::Quoted;
  const std::string end =
      " die Quarnellen darin ersetzen. Bitte wählen Sie mit -o einen anderen Namen.";
  if (options.toStdout) return std::nullopt;
  if (IsTheInput(report, input)) {
    return "Die Ausgabedatei " + Quoted(report, Cut::KeepEnd) +
           " ist die Eingabedatei; der Bericht würde" + end;
  }
  if (!options.pdf) return std::nullopt;
  const quarnelle::Typesetting typesetting(report);
  if (IsTheInput(typesetting.PdfName(), input)) {
    return "Die PDF-Datei " + Quoted(typesetting.PdfName(), Cut::KeepEnd) +
           " ist die Eingabedatei; die PDF-Datei würde" + end;
  }
  if (IsTheInput(typesetting.LogName(), input)) {
    return "Das Protokoll " + Quoted(typesetting.LogName(), Cut::KeepEnd) +
           ", das ein Fehler von LaTeX neben dem Bericht ließe, ist die Eingabedatei; es würde" +
           end;
  }
  return std::nullopt;
}

// A refusal in the form of compilers and other GNU tools,
// "NAME:LINE:COLUMN: message", NAME the input as given, its control
// characters as codes.
std::string RefusalLine(const quarnelle::Refusal& refusal, const std::string& input) {
  if (refusal.box == quarnelle::Refusal::Box::OutputName) {
    return std::string(kProgram) + ": " + refusal.explanation;
  }
  std::string place = quarnelle::Shown(input);
  if (refusal.line > 0) {
    place += ":" + std::to_string(refusal.line) + ":" + std::to_string(refusal.column);
  }
  return place + ": " + refusal.explanation;
}

// Typesets the report file with pdflatex (report/typeset.hpp), leaving the
// PDF beside it. Returns the exit status; what failed goes to standard
// error.
int Typeset(const std::string& report) {
  quarnelle::Typesetting typesetting(report);
  if (const auto failed = typesetting.Prepare()) {
    std::cerr << kProgram << ": " << *failed << '\n';
    return kFailure;
  }
  const std::vector<std::string> arguments = quarnelle::Typesetting::Arguments();
  std::vector<char*> argv;
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The terminal's file is named from here, so it is opened before the
  // change of folder.
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const std::string terminal = typesetting.TerminalName();
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, terminal.c_str(),
                                   O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_adddup2(&actions, STDOUT_FILENO, STDERR_FILENO);
  posix_spawn_file_actions_addchdir_np(&actions, typesetting.Folder().c_str());
  // pdflatex starts with no signal held off, as the ones handled here are
  // until it is registered to be ended with them.
  posix_spawnattr_t attributes;
  posix_spawnattr_init(&attributes);
  sigset_t none;
  sigemptyset(&none);
  posix_spawnattr_setsigmask(&attributes, &none);
  posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK);
  pid_t child = 0;
  std::optional<quarnelle::KilledOnSignal> killed;
  int spawned = 0;
  {
    const quarnelle::SignalsHeld held;
    spawned = posix_spawnp(&child, argv[0], &actions, &attributes, argv.data(), environ);
    if (spawned == 0) killed.emplace(child);
  }
  posix_spawnattr_destroy(&attributes);
  posix_spawn_file_actions_destroy(&actions);
  if (spawned != 0) {
    std::cerr << kProgram << ": " << quarnelle::Typesetting::NotStarted(spawned) << '\n';
    return kFailure;
  }
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  killed.reset();
  const auto failed = typesetting.Finish(WIFEXITED(status) ? std::optional<int>(WEXITSTATUS(status))
                                                           : std::nullopt);
  if (failed) {
    std::cerr << kProgram << ": " << *failed << '\n';
    return kFailure;
  }
  return 0;
}

// Reads the input, runs the report and typesets it as the options say;
// returns the exit status.
int Report(const Options& options) {
  std::string error;
  std::optional<Input> input = ReadInput(options.input, error);
  if (!input) {
    std::cerr << kProgram << ": " << error << '\n';
    return kFailure;
  }
  const std::string report = quarnelle::ReportFileName(options.name);
  if (const auto taken = TakesThePlaceOfTheInput(report, options, *input)) {
    std::cerr << kProgram << ": " << *taken << '\n';
    return kFailure;
  }
  const std::string inputName = options.input.value_or("-");

  quarnelle::HeadlessWindow window;
  window.showsFormulaBox = false;
  if (options.marking) window.algorithm = quarnelle::Algorithm::Marking;
  quarnelle::ReportOpener open = quarnelle::CreateReportFile;
  if (options.toStdout) {
    open = [](const std::string&) {
      return quarnelle::DescriptorSink(STDOUT_FILENO, "Standardausgabe");
    };
  }
  quarnelle::Form1 form(window, open, quarnelle::ReportOptions{options.model, options.dimacs});
  // A line feed ends a line of the formulas, with or without a CR before it,
  // so the text needs no line ends of the text box; DIMACS is read as it
  // stands.
  window.SetText1(std::move(input->bytes));
  window.SetText2(options.toStdout && options.name == "-"
                      ? std::string(quarnelle::kDefaultOutputName)
                      : options.name);
  form.Command1Click();

  if (!window.refusals.empty()) {
    std::cerr << RefusalLine(window.refusals.front(), inputName) << '\n';
    return kFailure;
  }
  if (options.toStdout && !window.fileErrors.empty() &&
      window.fileErrors.front().SystemError() == EPIPE) {
    std::signal(SIGPIPE, SIG_DFL);
    std::raise(SIGPIPE);
  }
  for (const std::string& message : window.messages)
    std::cerr << kProgram << ": " << message << '\n';
  if (!window.messages.empty()) return kFailure;
  return options.pdf ? Typeset(window.Text2()) : 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto status = Parse(argc, argv, options)) return *status;
  if (options.help || options.version) {
    if (options.help) std::cout << kUsage << quarnelle::kNotationHelp << kHelpEnd;
    if (options.version) std::cout << kProgram << " (Quarnelle) " << QUARNELLE_VERSION << '\n';
    return std::cout.flush() ? 0 : kFailure;
  }
  // A closed pipe makes the write fail rather than end the process at once,
  // so that a failed write to a file is reported; one to standard output
  // ends it below as a closed pipe ends a filter.
  std::signal(SIGPIPE, SIG_IGN);
  // A file size limit (ulimit -f) makes the write fail with EFBIG, reported
  // as a failed write, rather than end the process by SIGXFSZ.
  std::signal(SIGXFSZ, SIG_IGN);
  // An interrupted run removes its temporary file; the former report stays.
  quarnelle::InstallRemovalOnSignals();
  try {
    return Report(options);
  } catch (const std::bad_alloc&) {
    // Reading the input ran out; the run reports its own as a message.
    std::cerr << kProgram << ": " << quarnelle::kOutOfMemoryMessage << '\n';
    return kFailure;
  }
}
