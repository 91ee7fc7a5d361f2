// Typesetting without pdflatex: the test does what pdflatex would do in the
// private folder, and the finish is checked as the window and the batch
// command get it.
#include "report/typeset.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "support/report_file.hpp"
#include "support/shown_text.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::FilesIn;
using test::PrintTo;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// The inner block ends the life of the Typesetting object, so the checks after it see what its
// destructor leaves behind.
TEST(Typesetting, PrepareCopiesTheReportIntoAPrivateFolderBesideIt) {
  TempDir dir;
  WriteFile(dir / "BLATT.TEX", "\\documentclass{article}\r\n");
  // Declared outside the block because the path is still needed once the object that gave it is
  // gone.
  std::string folder;
  {
    Typesetting typesetting((dir / "BLATT.TEX").string());
    ASSERT_EQ(typesetting.Prepare(), std::nullopt);
    folder = typesetting.Folder();
    EXPECT_EQ(std::filesystem::path(folder).parent_path(), dir.Path());
    // Searching backwards from position 0 can match only at the start, so a result of 0 means that
    // the name begins with the prefix.
    EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind(kTemporaryPrefix, 0), 0u);
    struct stat status {};
    ASSERT_EQ(::stat(folder.c_str(), &status), 0);
    // The mask drops the file type bits: a folder's mode 040700 leaves 0700, with no right for
    // group or others.
    EXPECT_EQ(status.st_mode & 0777, 0700u) << "only for the user";
    EXPECT_EQ(FilesIn(folder), std::vector<std::string>{"report.tex"});
    // The carriage return must survive, so the copy has to be made byte for byte, without
    // translating line ends.
    EXPECT_EQ(ReadFile(std::filesystem::path(folder) / "report.tex"),
              "\\documentclass{article}\r\n");
    // The report's own name never reaches the command line. Both paths are relative, so they fit
    // only a pdflatex that runs with the private folder as its working directory.
    EXPECT_EQ(Typesetting::Arguments(),
              (std::vector<std::string>{"pdflatex", "-no-shell-escape", "-interaction=nonstopmode",
                                        "-halt-on-error", "-output-directory=.", "report.tex"}));
  }
  EXPECT_FALSE(std::filesystem::exists(folder)) << "the folder goes with the object";
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"BLATT.TEX"});
}

TEST(Typesetting, APdfTakesItsNameBesideTheReport) {
  TempDir dir;
  WriteFile(dir / "BLATT.TEX", "report");
  WriteFile(dir / "BLATT.pdf", "former PDF");
  {
    Typesetting typesetting((dir / "BLATT.TEX").string());
    ASSERT_EQ(typesetting.Prepare(), std::nullopt);
    const std::filesystem::path folder = typesetting.Folder();
    WriteFile(folder / "report.pdf", "%PDF-1.5");
    WriteFile(folder / "report.log", "This is pdfTeX\n");
    WriteFile(folder / "report.aux", "\\relax\n");
    // Finish has to run while the object lives, since the PDF it takes lies in the folder that
    // goes with it.
    EXPECT_EQ(typesetting.Finish(0), std::nullopt);
  }
  EXPECT_EQ(ReadFile(dir / "BLATT.pdf"), "%PDF-1.5");
  // The log and the auxiliary file written above must not turn up here: a successful run leaves
  // only the PDF.
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"BLATT.TEX", "BLATT.pdf"}));
}

struct FinishCase {
  const char* name;
  // Empty when a signal ended pdflatex, so that there is no exit status to give.
  std::optional<int> exitStatus;
  bool pdf;              // pdflatex wrote one
  std::string log;       // empty for none
  std::string terminal;  // what pdflatex wrote to the terminal
  // Without the sentence that names the kept log, which the test appends for rows with a log.
  std::string message;
};

class FinishTest : public ::testing::TestWithParam<FinishCase> {};

// Without a PDF to put beside the report, the former one stays, and the
// message says what went wrong and names the log when it is kept.
TEST_P(FinishTest, WithoutAPdfKeepsTheFormerOneAndSaysWhy) {
  TempDir dir;
  WriteFile(dir / "BLATT.TEX", "report");
  WriteFile(dir / "BLATT.pdf", "former PDF");
  std::optional<std::string> message;
  {
    Typesetting typesetting((dir / "BLATT.TEX").string());
    ASSERT_EQ(typesetting.Prepare(), std::nullopt);
    const std::filesystem::path folder = typesetting.Folder();
    EXPECT_EQ(std::filesystem::path(typesetting.TerminalName()).parent_path(), folder);
    if (GetParam().pdf) WriteFile(folder / "report.pdf", "%PDF-1.5 cut");
    if (!GetParam().log.empty()) WriteFile(folder / "report.log", GetParam().log);
    // Written even when the row's text is empty, so Finish then meets an empty file, not a missing
    // one.
    WriteFile(typesetting.TerminalName(), GetParam().terminal);
    message = typesetting.Finish(GetParam().exitStatus);
  }
  const std::string log = (dir / "BLATT.log").string();
  std::string expected = GetParam().message;
  if (!GetParam().log.empty()) {
    // The folder's path is known only at run time, so this sentence is built here and not stored
    // in the row.
    expected += " Das Protokoll steht in " + Quoted(log, Cut::KeepEnd) + ".";
  }
  // An empty optional equals no string, so a Finish that reported success would fail here too.
  EXPECT_EQ(message, expected);
  EXPECT_EQ(ReadFile(dir / "BLATT.pdf"), "former PDF");
  if (!GetParam().log.empty()) {
    EXPECT_EQ(ReadFile(log), GetParam().log);
  }
  // The names stand in byte order, capitals first: T is 84, l is 108 and p is 112.
  EXPECT_EQ(FilesIn(dir.Path()),
            GetParam().log.empty()
                ? (std::vector<std::string>{"BLATT.TEX", "BLATT.pdf"})
                : (std::vector<std::string>{"BLATT.TEX", "BLATT.log", "BLATT.pdf"}));
}

// pdflatex ends so when a line of the report is longer than its buffer: the
// error follows a file name on its line, on the terminal only.
constexpr const char* kBufferError =
    "(/usr/share/texlive/texmf-dist/tex/latex/l3backend/l3backend-pdftex.def)! Unable to read "
    "an entire line---bufsize=200000.\nPlease increase buf_size in texmf.cnf.\n";

// The first error line of the log wins, then one on the terminal, and only without either does the
// exit status shape the message. An error counts from its exclamation mark, so "(./report.tex"
// before it is dropped. The buffer error is cut after 40 characters and gets an ellipsis, while "!
// Undefined control sequence." with its 29 stays whole. Blank lines at the end of a log are passed
// over, which leaves "Last words" as its last line.
INSTANTIATE_TEST_SUITE_P(
    Cases, FinishTest,
    ::testing::Values(
        FinishCase{"LatexError", 1, false,
                   "This is pdfTeX\n! Undefined control sequence.\nl.12 \\foo\n! Emergency stop.\n",
                   "", "LaTeX: ! Undefined control sequence."},
        FinishCase{"ErrorLineWithAnEscape", 1, false, "! Bad \x1b[2J character.\n", "",
                   "LaTeX: ! Bad U+001B[2J character."},
        FinishCase{"ErrorAfterAFileNameInTheLog", 1, false,
                   "This is pdfTeX\n(./report.tex! Missing $ inserted.\n! Emergency stop.\n", "",
                   "LaTeX: ! Missing $ inserted."},
        FinishCase{"ErrorOnlyOnTheTerminal", 1, false,
                   "This is pdfTeX\nLaTeX Font Info:    ... okay on input line 9.", kBufferError,
                   "LaTeX: ! Unable to read an entire line---bufsiz…"},
        FinishCase{"TheLogsErrorBeforeTheTerminals", 1, false,
                   "This is pdfTeX\n! Undefined control sequence.\n", kBufferError,
                   "LaTeX: ! Undefined control sequence."},
        FinishCase{"FailedWithoutAnErrorLine", 3, false, "This is pdfTeX\nLast words\n\n  \n",
                   "Last words\n",
                   "pdflatex ist mit dem Rückgabewert 3 gescheitert, ohne eine PDF-Datei zu "
                   "schreiben; das Protokoll endet mit „Last words“."},
        FinishCase{"EndedBySignalBeforeItsLog", std::nullopt, false, "", "",
                   "pdflatex wurde von einem Signal beendet, ohne eine PDF-Datei zu schreiben."},
        FinishCase{"ExitZeroWithoutAPdf", 0, false, "This is pdfTeX\n", "",
                   "pdflatex hat keine PDF-Datei geschrieben; das Protokoll endet mit „This is "
                   "pdfTeX“."},
        FinishCase{"APdfOfAFailedRunIsNotTaken", 1, true, "! Emergency stop.\n", "",
                   "LaTeX: ! Emergency stop."}),
    test::RowName());

TEST(Typesetting, NotStartedNamesThePackagesOrTheReason) {
  // ENOENT is what starting a program gives when it is not found, so the message has to name the
  // packages to install; only that part of the text is pinned down.
  EXPECT_NE(Typesetting::NotStarted(ENOENT).find("texlive-latex-base und texlive-lang-german"),
            std::string::npos);
  EXPECT_EQ(Typesetting::NotStarted(EACCES),
            "pdflatex lässt sich nicht starten: Die Berechtigung dafür fehlt.");
}

}  // namespace
}  // namespace quarnelle
