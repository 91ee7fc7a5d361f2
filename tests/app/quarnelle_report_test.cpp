// The batch command, run as a program: its output, files and exit status.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "report/file_name.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using test::FilesIn;
using test::Fixture;
using test::ReadFile;
using test::ReportOf;
using test::SameReport;
using test::TempDir;
using test::WriteFile;

struct Outcome {
  int status;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& text) {
  std::string quoted = "'";
  for (const char c : text) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return quoted + "'";
}

// Runs the command in dir with the given arguments (already quoted) and
// standard input from the file stdinName in dir.
Outcome RunCommand(const TempDir& dir, const std::string& arguments,
                   const std::string& stdinName = "", const std::string& stdoutTarget = "",
                   const std::string& shellPrefix = "") {
  const std::string out = (dir / ".out").string();
  const std::string err = (dir / ".err").string();
  std::string command = "cd " + Quoted(dir.Path().string()) + " && " + shellPrefix +
                        Quoted(QUARNELLE_REPORT_BIN) + " " + arguments;
  command += stdinName.empty() ? " < /dev/null" : " < " + Quoted(stdinName);
  command += " > " + (stdoutTarget.empty() ? Quoted(out) : stdoutTarget) + " 2> " + Quoted(err);
  const int raw = std::system(command.c_str());
  Outcome outcome{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, "", ReadFile(err)};
  if (stdoutTarget.empty()) outcome.out = ReadFile(out);
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return outcome;
}

bool HasControlCharacter(std::string_view text) {
  return std::any_of(text.begin(), text.end(),
                     [](char c) { return static_cast<unsigned char>(c) < 0x20 && c != '\n'; });
}

// Starts the command in dir with arguments, without a shell, its standard
// input from /dev/null, its standard output to output (/dev/null when it
// is negative) and its standard error to /dev/null; returns its process.
pid_t StartCommand(const TempDir& dir, const std::vector<std::string>& arguments, int output = -1) {
  std::vector<char*> argv{const_cast<char*>(QUARNELLE_REPORT_BIN)};
  for (const std::string& argument : arguments) argv.push_back(const_cast<char*>(argument.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addchdir_np(&actions, dir.Path().c_str());
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  if (output >= 0) {
    posix_spawn_file_actions_adddup2(&actions, output, STDOUT_FILENO);
  } else {
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  }
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
  pid_t child = -1;
  EXPECT_EQ(posix_spawn(&child, QUARNELLE_REPORT_BIN, &actions, nullptr, argv.data(), environ), 0);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

int WaitFor(pid_t child) {
  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  return status;
}

TEST(QuarnelleReport, StdoutCarriesTheDefaultReportAndNoFileIsMade) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{-x3}, {-x5, -x2, -x1}, {-x4, x2}, {-x6, x1}, {x6}, {x5}, {x4}\n");
  const Outcome outcome = RunCommand(dir, "--stdout in.txt");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_TRUE(SameReport(Fixture("default-report.tex"), outcome.out));
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"in.txt"});
}

TEST(QuarnelleReport, WritesTheFileTheWindowWouldWrite) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}, {-x1, x2}\r\n{-x2}\r\n");
  std::filesystem::create_directories(dir / "blatt");
  const Outcome outcome = RunCommand(dir, "-o blatt/loesung in.txt");
  EXPECT_EQ(outcome.status, 0);
  EXPECT_EQ(outcome.out, "");
  EXPECT_EQ(outcome.err, "");
  EXPECT_EQ(ReadFile(dir / "blatt" / "LOESUNG.TEX"), ReportOf("{x1}, {-x1, x2}\r\n{-x2}\r\n"));

  const Outcome defaultName = RunCommand(dir, "", "in.txt");
  EXPECT_EQ(defaultName.status, 0);
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), ReportOf("{x1}, {-x1, x2}\r\n{-x2}\r\n"));
}

struct TextCase {
  const char* name;
  std::string text;
};

class AnyTextTest : public ::testing::TestWithParam<TextCase> {};

TEST_P(AnyTextTest, StdoutMatchesTheWindowsReport) {
  TempDir dir;
  WriteFile(dir / "in.txt", GetParam().text);
  const Outcome fromFile = RunCommand(dir, "--stdout in.txt");
  const Outcome fromStdin = RunCommand(dir, "--stdout -", "in.txt");
  ASSERT_EQ(fromFile.status, 0) << fromFile.err;
  const std::string expected = ReportOf(GetParam().text);
  EXPECT_TRUE(SameReport(expected, fromFile.out));
  EXPECT_EQ(fromStdin.out, fromFile.out);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, AnyTextTest,
    ::testing::Values(TextCase{"AsTyped", "{x1 , -x2}, { x2 }\n{x3},{-x3}\n"},
                      TextCase{"UnixLineEnds", "{x1}\n\n\n{x2}\n"},
                      TextCase{"BlankLines", "\r\n\r\n{x1}\r\n\r\n\r\n\r\n{x2}"},
                      TextCase{"LinesOfBlanks", "{x1}\n   \n\t\n{x2}"},
                      TextCase{"LoneCarriageReturn", "{x1}\r{x2}\n{x3}"},
                      TextCase{
                          "PastedFromADocument",
                          "\xEF\xBB\xBF{{x\u2081}, {\u00AC x1, x\u2082}}\n{x1},\u00A0{\u2212x1}"},
                      TextCase{"TrailingCommas", "{x1}, {x2},\n{x1, -x2}\n{x1}, {x3},"}),
    test::RowName());

TEST(QuarnelleReport, RefusedRunWritesNothingAndNamesThePlace) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}\n\n{-x1 x2}\n");
  WriteFile(dir / "AUSGABE.TEX", "former");
  const std::string place = ":3:6: Vor „x2“ fehlt ein Komma";
  for (const auto& [arguments, input, shown] :
       {std::tuple{"in.txt", "", "in.txt"}, std::tuple{"--stdout in.txt", "", "in.txt"},
        std::tuple{"--stdout", "in.txt", "-"}, std::tuple{"-- -", "in.txt", "-"}}) {
    const Outcome outcome = RunCommand(dir, arguments, input);
    EXPECT_EQ(outcome.status, 1) << arguments;
    EXPECT_EQ(outcome.out, "") << arguments;
    EXPECT_EQ(outcome.err.rfind(std::string(shown) + place, 0), 0u) << outcome.err;
    EXPECT_EQ(std::count(outcome.err.begin(), outcome.err.end(), '\n'), 1) << outcome.err;
    EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), "former");
  }
  WriteFile(dir / "leer.txt", "\n  \n");
  const Outcome empty = RunCommand(dir, "leer.txt");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err.rfind("leer.txt: Die Eingabe enthält keine Quarnelle.", 0), 0u) << empty.err;
  WriteFile(dir / "gut.txt", "{x1}\n");
  const Outcome noName = RunCommand(dir, "-o '' gut.txt");
  EXPECT_EQ(noName.status, 1);
  EXPECT_EQ(noName.err.rfind("quarnelle-report: Der Name der Ausgabedatei fehlt.", 0), 0u)
      << noName.err;
  EXPECT_EQ(FilesIn(dir.Path()),
            (std::vector<std::string>{"AUSGABE.TEX", "gut.txt", "in.txt", "leer.txt"}));
}

// A control character or a name longer than the system takes is refused
// before anything is written, in the words of the window.
TEST(QuarnelleReport, NamesThatCouldReachAnotherFileAreRefused) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}\n");
  const struct {
    std::string name;
    std::string said;
  } cases[] = {
      {"a\x1b]0;owned\x07",
       "Der Name der Ausgabedatei enthält an Zeichen 2 das Steuerzeichen "
       "U+001B, das in keinem Dateinamen stehen darf."},
      {"zwei\nzeilen", "an Zeichen 5 das Steuerzeichen U+000A"},
      {std::string(300, 'a'), "ist 304 Bytes lang; ein Datei- oder Ordnername hat höchstens 255"},
      {std::string(5000, 'a'), "ist 5004 Bytes lang; ein Pfad hat höchstens 4095 Bytes"},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunCommand(dir, "-o " + Quoted(c.name) + " in.txt");
    EXPECT_EQ(outcome.status, 1) << c.said;
    EXPECT_EQ(outcome.err.rfind("quarnelle-report: ", 0), 0u) << outcome.err;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << outcome.err;
    EXPECT_FALSE(HasControlCharacter(outcome.err)) << outcome.err;
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"in.txt"});
  }
  // A name that would show as another, with a bidi control or an invisible
  // format character: the message names it by its code and never holds it.
  for (const test::FormatCharacter& c : test::kFormatCharacters) {
    const Outcome outcome =
        RunCommand(dir, "-o " + Quoted("ABC" + c.Utf8() + "TXT.EXE") + " in.txt");
    EXPECT_EQ(outcome.status, 1) << c.name;
    EXPECT_EQ(outcome.err,
              "quarnelle-report: Der Name der Ausgabedatei enthält an Zeichen 4 das "
              "unsichtbare Formatzeichen " +
                  c.Code() +
                  ", das den Namen anders zeigt, als er ist. Bitte entfernen Sie "
                  "es.\n")
        << c.name;
    EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"in.txt"}) << c.name;
  }
}

// A report name that is the input file, however it is named, is refused:
// the report would take the place of the formulas it is written from. With
// --pdf, so is a PDF or log name that is the input file, before any file is
// written.
TEST(QuarnelleReport, OutputThatIsTheInputIsRefused) {
  TempDir dir;
  const std::string formulas = "{x1}, {-x1}\n";
  const std::vector<std::string> files{"F.TEX", "G.TEX", "L.TEX", "M.log",
                                       "N.log", "P.pdf", "Q.pdf", "sub"};
  WriteFile(dir / "F.TEX", formulas);
  std::filesystem::create_hard_link(dir / "F.TEX", dir / "G.TEX");
  std::filesystem::create_symlink("F.TEX", dir / "L.TEX");
  WriteFile(dir / "M.log", formulas);
  std::filesystem::create_hard_link(dir / "M.log", dir / "N.log");
  WriteFile(dir / "P.pdf", formulas);
  std::filesystem::create_symlink("P.pdf", dir / "Q.pdf");
  std::filesystem::create_directory(dir / "sub");
  constexpr const char* kReport = ".TEX“ ist die Eingabedatei; der Bericht würde die Quarnellen";
  constexpr const char* kPdf = ".pdf“ ist die Eingabedatei; die PDF-Datei würde die Quarnellen";
  constexpr const char* kLog =
      ".log“, das ein Fehler von LaTeX neben dem Bericht ließe, ist die "
      "Eingabedatei; es würde die Quarnellen";
  const struct {
    const char* arguments;
    const char* standardInput;
    const char* said;
  } cases[] = {
      {"-o f F.TEX", "", kReport},          {"-o F.TEX F.TEX", "", kReport},
      {"-o ./f ./F.TEX", "", kReport},      {"-o f", "F.TEX", kReport},
      {"-o g F.TEX", "", kReport},          {"-o l F.TEX", "", kReport},
      {"--dimacs -o f F.TEX", "", kReport}, {"--pdf -o f F.TEX", "", kReport},
      {"--pdf -o p P.pdf", "", kPdf},       {"--pdf -o sub/../p P.pdf", "", kPdf},
      {"--pdf -o p", "P.pdf", kPdf},        {"--pdf -o q P.pdf", "", kPdf},
      {"--pdf -o m M.log", "", kLog},       {"--pdf -o n M.log", "", kLog},
      {"--pdf -o m", "N.log", kLog},
  };
  for (const auto& c : cases) {
    const Outcome outcome = RunCommand(dir, c.arguments, c.standardInput);
    EXPECT_EQ(outcome.status, 1) << c.arguments;
    EXPECT_NE(outcome.err.find(c.said), std::string::npos) << c.arguments << ": " << outcome.err;
    for (const char* input : {"F.TEX", "M.log", "P.pdf"}) {
      EXPECT_EQ(ReadFile(dir / input), formulas) << c.arguments;
    }
    EXPECT_EQ(FilesIn(dir.Path()), files) << c.arguments;
  }
  // Standard output is no file, and another name is another file; without
  // --pdf no PDF is written.
  EXPECT_EQ(RunCommand(dir, "--stdout -o f F.TEX").status, 0);
  EXPECT_EQ(RunCommand(dir, "-o h F.TEX").status, 0);
  EXPECT_EQ(ReadFile(dir / "H.TEX"), ReportOf(formulas));
  EXPECT_EQ(RunCommand(dir, "-o p P.pdf").status, 0);
  EXPECT_EQ(ReadFile(dir / "P.TEX"), ReportOf(formulas));
  EXPECT_EQ(ReadFile(dir / "P.pdf"), formulas);
}

TEST(QuarnelleReport, ModelOptionAddsTheModelLine) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x2}, {-x2, x1}, {-x1, -x3}\n");
  const Outcome with = RunCommand(dir, "--model --stdout in.txt");
  const Outcome without = RunCommand(dir, "--stdout in.txt");
  ASSERT_EQ(with.status, 0) << with.err;
  const std::string line =
      "Ein Modell der Klauselmenge: $X_{2} = X_{1} = 1$, alle anderen Variablen $0$.\r\n";
  const size_t at = with.out.find(line);
  ASSERT_NE(at, std::string::npos) << with.out;
  EXPECT_EQ(with.out.substr(0, at) + with.out.substr(at + line.size()), without.out);
}

TEST(QuarnelleReport, FileFailuresExitWithOne) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}\n");
  const Outcome missingFolder = RunCommand(dir, "-o nirgends/bericht in.txt");
  EXPECT_EQ(missingFolder.status, 1);
  EXPECT_NE(missingFolder.err.find("nirgends/BERICHT.TEX"), std::string::npos) << missingFolder.err;

  const Outcome missingInput = RunCommand(dir, "fehlt.txt");
  EXPECT_EQ(missingInput.status, 1);
  EXPECT_NE(missingInput.err.find("fehlt.txt"), std::string::npos) << missingInput.err;

  // Standard output that refuses the bytes is a failed write, too.
  const Outcome fullStdout = RunCommand(dir, "--stdout in.txt", "", "/dev/full");
  EXPECT_EQ(fullStdout.status, 1);
  EXPECT_NE(fullStdout.err.find("Standardausgabe"), std::string::npos) << fullStdout.err;
}

TEST(QuarnelleReport, FileSizeLimitIsAFailedWriteThatKeepsTheFormerReport) {
  TempDir dir;
  WriteFile(dir / "in.txt", test::ChainFormula(300));
  WriteFile(dir / "KETTE.TEX", "former report");
  // sh counts the limit in blocks of 512 bytes. The command ignores the
  // signal of the limit itself, so that the write past it fails instead of
  // ending the process.
  const Outcome outcome = RunCommand(dir, "-o kette in.txt", "", "", "ulimit -f 200; ");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("KETTE.TEX"), std::string::npos) << outcome.err;
  EXPECT_NE(outcome.err.find(SystemReason(EFBIG)), std::string::npos) << outcome.err;
  EXPECT_EQ(ReadFile(dir / "KETTE.TEX"), "former report");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"KETTE.TEX", "in.txt"}));
}

// The command ended by a signal at a moment drawn from the length of its
// run, many times: the report's name holds the former report or the whole
// new one, never a part of it. A handled signal leaves nothing else in the
// folder; SIGKILL may leave the temporary file.
TEST(QuarnelleReport, ASignalAtAnyMomentLeavesTheFormerReportOrTheWholeNewOne) {
  TempDir dir;
  const std::string chain = test::ChainFormula(800);
  WriteFile(dir / "in.txt", chain);
  const std::string report = ReportOf(chain);
  const std::vector<std::string> arguments{"-o", "bericht", "in.txt"};
  const auto started = std::chrono::steady_clock::now();
  ASSERT_EQ(WaitFor(StartCommand(dir, arguments)), 0);
  const auto run = std::chrono::steady_clock::now() - started;
  std::random_device seed;
  const unsigned drawn = seed();
  std::mt19937 random(drawn);
  std::uniform_int_distribution<long> moment(
      0, std::chrono::duration_cast<std::chrono::microseconds>(run).count() * 6 / 5);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP, SIGKILL}) {
    for (int i = 0; i < 15; ++i) {
      WriteFile(dir / "BERICHT.TEX", "former report");
      const pid_t child = StartCommand(dir, arguments);
      const long at = moment(random);
      std::this_thread::sleep_for(std::chrono::microseconds(at));
      ::kill(child, signal);
      const int status = WaitFor(child);
      const std::string shown = "signal " + std::to_string(signal) + " after " +
                                std::to_string(at) + " µs (seed " + std::to_string(drawn) + ")";
      const std::string held = ReadFile(dir / "BERICHT.TEX");
      EXPECT_TRUE(held == "former report" || held == report) << shown << ": " << held.size();
      if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << shown;
        EXPECT_EQ(held, report) << shown;
      } else {
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == signal) << shown;
      }
      for (const std::string& name : FilesIn(dir.Path())) {
        if (name == "in.txt" || name == "BERICHT.TEX") continue;
        EXPECT_EQ(signal, SIGKILL) << shown << " left " << name;
        EXPECT_EQ(name.rfind(kTemporaryPrefix, 0), 0u) << name;
        std::filesystem::remove(dir / name);
      }
    }
  }
}

// An input above the limit is refused before it is read, from a file or
// from standard input; the file here takes no room on the disk.
TEST(QuarnelleReport, InputAboveTheLimitIsRefused) {
  TempDir dir;
  { std::ofstream large(dir / "gross.txt"); }
  std::filesystem::resize_file(dir / "gross.txt", (std::uintmax_t{1} << 30) + 1);
  WriteFile(dir / "BERICHT.TEX", "former report");
  const std::string tail =
      " ist größer als 1 GiB; so große Eingaben liest quarnelle-report nicht. Bitte verteilen "
      "Sie die Quarnellen auf mehrere Eingaben.\n";
  const Outcome file = RunCommand(dir, "-o bericht gross.txt");
  EXPECT_EQ(file.status, 1);
  EXPECT_EQ(file.err, "quarnelle-report: Die Eingabedatei „gross.txt“" + tail);
  const Outcome standardInput = RunCommand(dir, "-o bericht", "gross.txt");
  EXPECT_EQ(standardInput.status, 1);
  EXPECT_EQ(standardInput.err, "quarnelle-report: Die Standardeingabe" + tail);
  EXPECT_EQ(ReadFile(dir / "BERICHT.TEX"), "former report");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"BERICHT.TEX", "gross.txt"}));
  const Outcome help = RunCommand(dir, "--help");
  EXPECT_NE(help.out.find("Eine Eingabe über 1 GiB wird abgelehnt."), std::string::npos);
}

// AddressSanitizer reserves more address space at start than any limit
// leaves, and its allocator ends the program where the C++ one throws:
// this test runs in the other builds.
#ifndef QUARNELLE_SANITIZED
TEST(QuarnelleReport, MemoryThatRunsOutIsAMessageAndWritesNothing) {
  TempDir dir;
  // So many empty formulas that the limit leaves room for reading them,
  // but not for the clause sets read from them.
  std::string formulas;
  for (int i = 0; i < 16000000; ++i) formulas += "{}\n";
  WriteFile(dir / "viele.txt", formulas);
  formulas = {};
  // An input larger than the limit, which the reading runs out on.
  { std::ofstream huge(dir / "riesig.txt"); }
  std::filesystem::resize_file(dir / "riesig.txt", 300 << 20);
  WriteFile(dir / "BERICHT.TEX", "former report");
  for (const char* input : {"viele.txt", "riesig.txt"}) {
    const Outcome outcome =
        RunCommand(dir, std::string("-o bericht ") + input, "", "", "ulimit -v 80000; ");
    EXPECT_EQ(outcome.status, 1) << input;
    EXPECT_EQ(outcome.err, "quarnelle-report: " + std::string(kOutOfMemoryMessage) + "\n") << input;
    EXPECT_EQ(ReadFile(dir / "BERICHT.TEX"), "former report") << input;
    EXPECT_EQ(FilesIn(dir.Path()),
              (std::vector<std::string>{"BERICHT.TEX", "riesig.txt", "viele.txt"}));
  }
}
#endif

// --marking writes the window's report with the marking algorithm chosen,
// for typed formulas and DIMACS alike, to a file or standard output; with
// --model too it writes the same, since the protocol ends in the model.
TEST(QuarnelleReport, MarkingOptionWritesTheMarkingAlgorithmsReport) {
  TempDir dir;
  WriteFile(dir / "in.txt", Fixture("typeset/marking.txt"));
  WriteFile(dir / "in.cnf", "p cnf 3 3\n1 0\n-1 2 0\n-2 -3 0\n");
  const Outcome typed = RunCommand(dir, "--marking --stdout in.txt");
  EXPECT_EQ(typed.status, 0) << typed.err;
  EXPECT_TRUE(SameReport(Fixture("marking-report.tex"), typed.out));
  EXPECT_EQ(RunCommand(dir, "--model --marking --stdout in.txt").out, typed.out);
  const Outcome file = RunCommand(dir, "--marking -o blatt in.txt");
  EXPECT_EQ(file.status, 0) << file.err;
  EXPECT_EQ(ReadFile(dir / "BLATT.TEX"), typed.out);

  const Outcome dimacs = RunCommand(dir, "--dimacs --marking --stdout in.cnf");
  EXPECT_EQ(dimacs.status, 0) << dimacs.err;
  EXPECT_NE(dimacs.out.find("$(1\\rightarrow X_{1})\\wedge (X_{1}\\rightarrow X_{2})\\wedge "
                            "(X_{2}\\wedge X_{3}\\rightarrow 0)$"),
            std::string::npos)
      << dimacs.out;
  EXPECT_NE(dimacs.out.find("Ein Modell der Klauselmenge: $X_{1} = X_{2} = 1$"), std::string::npos);
  EXPECT_NE(RunCommand(dir, "--help").out.find("--marking"), std::string::npos);
}

TEST(QuarnelleReport, UsageErrorsExitWithTwo) {
  TempDir dir;
  for (const char* arguments :
       {"--bogus", "-o", "a.txt b.txt", "-x", "--output", "--pdf --stdout", "--pdf -o -"}) {
    const Outcome outcome = RunCommand(dir, arguments);
    EXPECT_EQ(outcome.status, 2) << arguments;
    EXPECT_EQ(outcome.out, "") << arguments;
    EXPECT_NE(outcome.err, "") << arguments;
  }
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{});
  const Outcome help = RunCommand(dir, "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_NE(help.out.find("Aufruf: quarnelle-report [OPTION]... [EINGABE]"), std::string::npos);
  const Outcome version = RunCommand(dir, "--version");
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "quarnelle-report (Quarnelle) " QUARNELLE_VERSION "\n");
}

// The users' README shows the notation as --help shows it, line for line,
// and its example sheet reads.
TEST(QuarnelleReport, TheUsersReadmeShowsTheNotationOfTheHelp) {
  TempDir dir;
  const std::filesystem::path user =
      std::filesystem::path(QUARNELLE_FIXTURES).parent_path().parent_path() / "docs" / "user";
  const std::string help = RunCommand(dir, "--help").out;
  const size_t begin = help.find("Schreibweise:");
  const size_t end = help.find("Was nicht gelesen");
  ASSERT_NE(begin, std::string::npos);
  ASSERT_NE(end, std::string::npos);
  std::string indented;
  for (size_t at = begin; at < end;) {
    const size_t line = help.find('\n', at) + 1;
    indented += "    " + help.substr(at, line - at);
    at = line;
  }
  EXPECT_NE(ReadFile(user / "README.md").find(indented), std::string::npos)
      << "docs/user/README.md should show, indented by four blanks:\n"
      << indented;
  const Outcome example = RunCommand(dir, "--stdout " + Quoted((user / "blatt.txt").string()));
  EXPECT_EQ(example.status, 0) << example.err;
}

// The ways GNU tools take an option's value, and options after the input.
TEST(QuarnelleReport, OutputNameInEveryForm) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}, {-x1}\n");
  const std::string report = ReportOf("{x1}, {-x1}\n");
  for (const auto& [arguments, file] :
       {std::pair{"-o eins in.txt", "EINS.TEX"}, std::pair{"-ozwei in.txt", "ZWEI.TEX"},
        std::pair{"--output drei in.txt", "DREI.TEX"},
        std::pair{"--output=vier in.txt", "VIER.TEX"}, std::pair{"in.txt -o fünf", "FÜNF.TEX"}}) {
    const Outcome outcome = RunCommand(dir, arguments);
    EXPECT_EQ(outcome.status, 0) << arguments << outcome.err;
    EXPECT_EQ(ReadFile(dir / file), report) << arguments;
  }
  // "-o -" is standard output, as --stdout.
  const Outcome dash = RunCommand(dir, "-o - in.txt");
  EXPECT_EQ(dash.status, 0);
  EXPECT_EQ(dash.out, report);
  EXPECT_FALSE(std::filesystem::exists(dir / "-.TEX"));
}

// A reader that stops, as "| head" does: the command ends quietly, by the
// signal of a closed pipe, as filters do.
TEST(QuarnelleReport, ClosedPipeEndsQuietly) {
  TempDir dir;
  WriteFile(dir / "in.txt", test::ChainFormula(100));
  const std::string command = "cd " + Quoted(dir.Path().string()) + " && { " +
                              Quoted(QUARNELLE_REPORT_BIN) +
                              " --stdout in.txt 2> err; echo $? > status; } | head -c 10 > head";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "status"), "141\n") << "128 and SIGPIPE";
  EXPECT_EQ(ReadFile(dir / "err"), "");
  EXPECT_EQ(ReadFile(dir / "head").size(), 10u);
}

// Standard output that another program made non-blocking takes what fits
// and then refuses more for the moment: the command waits until it takes
// more, and writes the whole report.
TEST(QuarnelleReport, NonBlockingStandardOutputIsWaitedFor) {
  TempDir dir;
  const std::string chain = test::ChainFormula(200);
  WriteFile(dir / "in.txt", chain);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  ASSERT_EQ(::fcntl(pipe[1], F_SETFL, ::fcntl(pipe[1], F_GETFL) | O_NONBLOCK), 0);
  const pid_t child = StartCommand(dir, {"--stdout", "in.txt"}, pipe[1]);
  ::close(pipe[1]);
  // Nothing is read until the pipe is full: from then on the command's
  // writes find it so.
  const int capacity = ::fcntl(pipe[0], F_GETPIPE_SZ);
  for (int held = 0; held < capacity && ::waitpid(child, nullptr, WNOHANG) == 0;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(::ioctl(pipe[0], FIONREAD, &held), 0);
  }
  std::string out;
  char buffer[65536];
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    out.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipe[0]);
  const int status = WaitFor(child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  EXPECT_TRUE(SameReport(ReportOf(chain), out));
}

TEST(QuarnelleReport, SystemReasonsAreGerman) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}\n");
  std::filesystem::create_directories(dir / "ORDNER.TEX");
  const struct {
    const char* arguments;
    int error;
  } cases[] = {
      {"-o fehlt/bericht in.txt", ENOENT}, {"-o ordner in.txt", EISDIR}, {"fehlt.txt", ENOENT}};
  for (const auto& c : cases) {
    const Outcome outcome = RunCommand(dir, c.arguments);
    EXPECT_EQ(outcome.status, 1) << c.arguments;
    EXPECT_NE(outcome.err.find(SystemReason(c.error)), std::string::npos) << outcome.err;
    EXPECT_EQ(outcome.err.find(std::strerror(c.error)), std::string::npos) << outcome.err;
  }
}

struct PdfCase {
  const char* name;
  const char* fake;
  int status;
  std::string err;  // after "quarnelle-report: "
};

class PdfTest : public ::testing::TestWithParam<PdfCase> {};

// pdflatex runs in a private folder beside the report, on a name of its
// own; a PDF takes its name beside the report, replacing a former one, and
// the folder goes. Without a PDF the former one stays, and the log is kept.
TEST_P(PdfTest, TypesetsInAPrivateFolderAndLeavesThePdfOrTheLog) {
  TempDir dir;
  test::FakePdflatex(dir);
  std::filesystem::create_directories(dir / "blatt3");
  WriteFile(dir / "in.txt", "{x1}, {-x1, x2}\n");
  WriteFile(dir / "blatt3" / "LOESUNG.pdf", "former PDF");
  const std::string environment = "PATH=" + Quoted((dir / "bin").string()) +
                                  ":/usr/bin:/bin FAKE=" + GetParam().fake +
                                  " FAKE_RECORD=" + Quoted((dir / "record").string()) + " ";
  const Outcome outcome = RunCommand(dir, "--pdf -o blatt3/loesung in.txt", "", "", environment);
  EXPECT_EQ(outcome.status, GetParam().status);
  const bool made = GetParam().status == 0;
  EXPECT_EQ(outcome.err, made ? "" : "quarnelle-report: " + GetParam().err + "\n");
  EXPECT_EQ(ReadFile(dir / "blatt3" / "LOESUNG.pdf"), made ? "PDF\n" : "former PDF");
  EXPECT_EQ(FilesIn(dir / "blatt3"),
            made ? (std::vector<std::string>{"LOESUNG.TEX", "LOESUNG.pdf"})
                 : (std::vector<std::string>{"LOESUNG.TEX", "LOESUNG.log", "LOESUNG.pdf"}));
  if (!made) {
    EXPECT_EQ(ReadFile(dir / "blatt3" / "LOESUNG.log").rfind("This is a log\n", 0), 0u);
  }
  // Where pdflatex ran, with what, on what.
  test::ExpectPdflatexRanBeside(dir, dir / "blatt3" / "LOESUNG.TEX");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, PdfTest,
    ::testing::Values(
        PdfCase{"PdfMade", "pdf", 0, ""},
        PdfCase{"LatexError", "error", 1,
                "LaTeX: ! Undefined control sequence. Das Protokoll steht in "
                "„blatt3/LOESUNG.log“."},
        PdfCase{"ErrorOnlyOnItsStandardError", "toolong", 1,
                "LaTeX: ! Unable to read an entire line. Das Protokoll steht in "
                "„blatt3/LOESUNG.log“."},
        PdfCase{"ExitZeroWithoutAPdf", "nopdf", 1,
                "pdflatex hat keine PDF-Datei geschrieben; das Protokoll endet mit „This is a "
                "log“. Das Protokoll steht in „blatt3/LOESUNG.log“."},
        PdfCase{"EndedBySignal", "signal", 1,
                "pdflatex wurde von einem Signal beendet, ohne eine PDF-Datei zu schreiben; das "
                "Protokoll endet mit „This is a log“. Das Protokoll steht in "
                "„blatt3/LOESUNG.log“."}),
    test::RowName());

struct TexNameCase {
  const char* name;
  std::string output;  // the name given to -o
};

class PdflatexNameTest : public ::testing::TestWithParam<TexNameCase> {};

std::map<std::string, std::string> FilesAndBytes(const std::filesystem::path& folder) {
  std::map<std::string, std::string> files;
  for (const std::string& name : FilesIn(folder)) files[name] = ReadFile(folder / name);
  return files;
}

// Names that TeX would read as commands, with the real pdflatex: the PDF is
// made beside the report, and no other file is read into it or written. A
// bait in the folder overwrites the input when TeX reads it, as the name of
// the first row makes TeX do when it reaches TeX: "^^" followed by a
// character writes the character 64 codes away, which upper-casing keeps.
TEST_P(PdflatexNameTest, MakesThePdfAndTouchesNoOtherFile) {
  if (std::system("command -v pdflatex > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex is not installed (make typeset-deps installs it)";
  }
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}, {-x1, x2}\n");
  WriteFile(dir / "X.tex", "\\relax\n");
  WriteFile(dir / "BAIT.TEX",
            "\\immediate\\openout9=in.txt\\immediate\\write9{overwritten}"
            "\\immediate\\closeout9\\baitsays\n");
  const std::map<std::string, std::string> before = FilesAndBytes(dir.Path());
  const Outcome outcome = RunCommand(dir, "--pdf -o " + Quoted(GetParam().output) + " in.txt");
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_EQ(outcome.err, "");
  std::map<std::string, std::string> after = FilesAndBytes(dir.Path());
  const std::string report = ReportFileName(GetParam().output);
  const std::string pdf = report.substr(0, report.size() - 4) + ".pdf";
  EXPECT_EQ(after[report], ReportOf("{x1}, {-x1, x2}\n"));
  EXPECT_EQ(after[pdf].rfind("%PDF-", 0), 0u) << "no PDF " << pdf;
  after.erase(report);
  after.erase(pdf);
  EXPECT_TRUE(after == before) << "another file was written, made or removed";
}

INSTANTIATE_TEST_SUITE_P(
    Names, PdflatexNameTest,
    ::testing::Values(TexNameCase{"InputInCaretNotation", "x \\^^)^^.^^0^^5^^4 bait"},
                      TexNameCase{"InputCommand", "\\input bait"}, TexNameCase{"Backslash", "a\\b"},
                      TexNameCase{"Percent", "50%"}, TexNameCase{"Quotes", "say\"hi\""},
                      TexNameCase{"Blanks", "mit Leerzeichen"},
                      TexNameCase{"Umlauts", "lösung für übung"},
                      TexNameCase{"OtherSpecials", "{a}$b$#~&_"},
                      TexNameCase{"LikeAnOption", "-interaction=scrollmode"}),
    test::RowName());

// SIGTERM while pdflatex runs: pdflatex is ended with the command, the
// private folder goes, and a former PDF stays as it was.
TEST(QuarnelleReport, ASignalDuringTypesettingEndsPdflatexAndRemovesItsFolder) {
  TempDir dir;
  test::FakePdflatex(dir);
  WriteFile(dir / "in.txt", "{x1}\n");
  WriteFile(dir / "LOESUNG.pdf", "former PDF");
  const std::string started = (dir / "record.started").string();
  const std::string command =
      "cd " + Quoted(dir.Path().string()) + " || exit 1; PATH=" + Quoted((dir / "bin").string()) +
      ":/usr/bin:/bin FAKE=wait FAKE_RECORD=" + Quoted((dir / "record").string()) + " " +
      Quoted(QUARNELLE_REPORT_BIN) + " --pdf -o loesung in.txt < /dev/null 2> /dev/null & " +
      "command=$!; until [ -s " + Quoted(started) + " ]; do sleep 0.01; done; " +
      "kill -TERM $command; wait $command; echo $? > status";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(ReadFile(dir / "status"), "143\n") << "128 and SIGTERM";
  const pid_t pdflatex = std::stoi(ReadFile(started));
  const bool runs = ::kill(pdflatex, 0) == 0;
  EXPECT_FALSE(runs) << "pdflatex still runs";
  if (runs) ::kill(pdflatex, SIGKILL);
  EXPECT_EQ(ReadFile(dir / "LOESUNG.pdf"), "former PDF");
  std::vector<std::string> left = FilesIn(dir.Path());
  EXPECT_EQ(left, (std::vector<std::string>{"LOESUNG.TEX", "LOESUNG.pdf", "bin", "in.txt", "record",
                                            "record.started", "record.tex", "status"}));
}

TEST(QuarnelleReport, PdfWithoutPdflatexNamesThePackages) {
  TempDir dir;
  WriteFile(dir / "in.txt", "{x1}\n");
  const Outcome outcome = RunCommand(dir, "--pdf in.txt", "", "", "PATH=/nowhere ");
  EXPECT_EQ(outcome.status, 1);
  EXPECT_NE(outcome.err.find("texlive-latex-base und texlive-lang-german"), std::string::npos)
      << outcome.err;
  EXPECT_TRUE(std::filesystem::exists(dir / "AUSGABE.TEX")) << "the report is written";
}

struct DimacsFileCase {
  const char* name;
  std::string file;
  std::string typed;  // what it reads as, or empty when it is refused
  std::string place;  // where it is refused, "LINE:COLUMN"
};

class DimacsFileTest : public ::testing::TestWithParam<DimacsFileCase> {};

TEST_P(DimacsFileTest, ReadsAsOneFormulaOrNamesThePlace) {
  TempDir dir;
  WriteFile(dir / "in.cnf", GetParam().file);
  const Outcome outcome = RunCommand(dir, "--dimacs --stdout in.cnf");
  if (GetParam().typed.empty()) {
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err.rfind("in.cnf:" + GetParam().place + ": ", 0), 0u) << outcome.err;
    return;
  }
  EXPECT_EQ(outcome.status, 0) << outcome.err;
  EXPECT_TRUE(SameReport(ReportOf(GetParam().typed), outcome.out));
}

INSTANTIATE_TEST_SUITE_P(
    Files, DimacsFileTest,
    ::testing::Values(
        DimacsFileCase{"CommentsAndClausesOverLines",
                       "c a chain\nc of three\np cnf 3 4\n1 0\n-1 2\n0 -2 3 0\n-3 0\n",
                       "{x1}, {-x1, x2}, {-x2, x3}, {-x3}", ""},
        DimacsFileCase{"EmptyClauseAndRepeats", "p cnf 2 2\n2 2 -1 0 0\n", "{x2, -x1}, {}", ""},
        DimacsFileCase{"FewerClausesThanTheHeaderSays", "p  cnf  5 9\r\n5 0\r\n", "{x5}", ""},
        DimacsFileCase{"NoHeader", "1 -2 0\n", "", "1:1"},
        DimacsFileCase{"SecondHeader", "p cnf 2 1\n1 0\np cnf 2 1\n", "", "3:1"},
        DimacsFileCase{"VariableAboveTheHeader", "p cnf 2 1\n1 -3 0\n", "", "2:3"},
        DimacsFileCase{"MoreClausesThanTheHeaderSays", "p cnf 2 1\n1 0 2 0\n", "", "2:5"},
        DimacsFileCase{"ClauseNotEnded", "p cnf 2 1\n1\n  -2\n", "", "2:1"},
        DimacsFileCase{"NoInteger", "p cnf 2 1\n1 x2 0\n", "", "2:3"},
        DimacsFileCase{"NoClause", "c nothing\np cnf 0 0\n", "", "3:1"},
        DimacsFileCase{"HeaderWithoutCnf", "p sat 2 1\n", "", "1:3"},
        DimacsFileCase{"IndexTooLarge", "p cnf 40000 1\n39999 0\n", "", "2:1"},
        DimacsFileCase{"SatlibEndsInPercentAndZero",
                       "c from SATLIB\np cnf 3 2\n 1 -2 3 0\n-1 0\n%\n0\n\n",
                       "{x1, -x2, x3}, {-x1}", ""},
        DimacsFileCase{"PercentInAClauseLine", "p cnf 2 1\n1 % 0\n", "", "2:3"},
        DimacsFileCase{"ClauseOpenAtThePercent", "p cnf 2 1\n1 2\n%\n0\n", "", "2:1"},
        DimacsFileCase{"ByteOrderMarkBeforeTheHeader", "\xEF\xBB\xBFp cnf 2 1\n2 -1 0\n",
                       "{x2, -x1}", ""},
        DimacsFileCase{"ByteOrderMarkBetweenLiterals", "p cnf 2 1\n2\xEF\xBB\xBF-1 0\n",
                       "{x2, -x1}", ""},
        DimacsFileCase{"HeaderWithoutABlankAfterP", "pcnf 3 1\n1 0\n", "", "1:1"}),
    test::RowName());

// A refusal quotes the file's token: escape sequences in it reach the
// terminal as their codes, and a token of any length as its first
// characters.
TEST(QuarnelleReport, DimacsRefusalsQuoteTokensSafely) {
  TempDir dir;
  WriteFile(dir / "escape.cnf", "p cnf 2 1\n1 \x1b]0;owned\x07\x1b[2J\x9b 0\n");
  const Outcome escape = RunCommand(dir, "--dimacs --stdout escape.cnf");
  EXPECT_EQ(escape.status, 1);
  EXPECT_EQ(escape.err,
            "escape.cnf:2:3: „U+001B]0;ownedU+0007U+001B[2J0x9B“ ist keine ganze Zahl; eine "
            "Klausel besteht aus ganzen Zahlen und endet mit 0.\n");
  WriteFile(dir / "long.cnf", "p cnf 2 1\n" + std::string(200000, '7') + " 0\n");
  const Outcome digits = RunCommand(dir, "--dimacs --stdout long.cnf");
  EXPECT_EQ(digits.status, 1);
  EXPECT_EQ(digits.err,
            "long.cnf:2:1: „" + std::string(40, '7') + "…“: Der Kopf nennt nur 2 Variablen.\n");
  // The input's name, as a compiler names it, with its control characters
  // as codes too.
  WriteFile(dir / "a\x1b[2J.cnf", "p cnf 1 1\nx 0\n");
  const Outcome name = RunCommand(dir, "--dimacs --stdout " + Quoted("a\x1b[2J.cnf"));
  EXPECT_EQ(name.status, 1);
  EXPECT_EQ(name.err.rfind("aU+001B[2J.cnf:2:1: „x“", 0), 0u) << name.err;
  EXPECT_FALSE(HasControlCharacter(escape.err + digits.err + name.err));
}

}  // namespace
}  // namespace quarnelle
