// Shared helpers of the tests: a headless run whose report stays in memory, a
// fresh folder per test, and a comparison of whole reports that names the
// first differing line instead of printing both texts.
#pragma once

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klauseln.hpp"
#include "report/notation.hpp"
#include "support/report_file.hpp"
#include "tests/fake_window.hpp"
#include "window/form1.hpp"
#include "window/window_texts.hpp"

namespace quarnelle::test {

// Prints a row of a case table by its name, so that test listings and
// failures name the row instead of dumping its bytes. Test files bring it in
// with `using test::PrintTo;`.
template <typename Case>
requires requires(const Case& row) {
  std::string_view(row.name);
}
void PrintTo(const Case& row, std::ostream* out) {
  *out << row.name;
}

// Names each test of a case table by its row's name.
struct RowName {
  template <typename Case>
  std::string operator()(const ::testing::TestParamInfo<Case>& row) const {
    return row.param.name;
  }
};

// The characters that make a name show as another: bidi controls, which
// reorder the text around them, and invisible format characters. A name
// holding one is refused, the window's and the batch command's alike.
struct FormatCharacter {
  const char* name;
  char32_t code;
  std::string Utf8() const;  // the character's bytes
  std::string Code() const;  // "U+202E"
};
inline constexpr FormatCharacter kFormatCharacters[] = {
    {"SoftHyphen", 0xAD},
    {"ArabicLetterMark", 0x61C},
    {"MongolianVowelSeparator", 0x180E},
    {"ZeroWidthSpace", 0x200B},
    {"ZeroWidthNonJoiner", 0x200C},
    {"ZeroWidthJoiner", 0x200D},
    {"LeftToRightMark", 0x200E},
    {"RightToLeftMark", 0x200F},
    {"LineSeparator", 0x2028},
    {"ParagraphSeparator", 0x2029},
    {"LeftToRightEmbedding", 0x202A},
    {"RightToLeftEmbedding", 0x202B},
    {"PopDirectionalFormatting", 0x202C},
    {"LeftToRightOverride", 0x202D},
    {"RightToLeftOverride", 0x202E},
    {"WordJoiner", 0x2060},
    {"InvisibleTimes", 0x2062},
    {"LeftToRightIsolate", 0x2066},
    {"RightToLeftIsolate", 0x2067},
    {"FirstStrongIsolate", 0x2068},
    {"PopDirectionalIsolate", 0x2069},
    {"ZeroWidthNoBreakSpace", 0xFEFF},
    {"InterlinearAnnotationAnchor", 0xFFF9},
    {"LanguageTag", 0xE0001},
};

// The bytes of a file; fails the test when it cannot be read.
std::string ReadFile(const std::filesystem::path& path);

// Writes bytes to a file.
void WriteFile(const std::filesystem::path& path, std::string_view bytes);

// The names of the files in a folder, sorted.
std::vector<std::string> FilesIn(const std::filesystem::path& folder);

// A fixture file from tests/fixtures.
std::string Fixture(std::string_view name);

// Compares two reports line by line (lines end in CR LF) and reports the
// first line that differs.
::testing::AssertionResult SameReport(std::string_view expected, std::string_view actual);

// A folder of its own for one test, removed afterwards.
class TempDir {
 public:
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  std::filesystem::path operator/(std::string_view name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// A sink that takes limit bytes and then refuses, like a full disk.
class FailingSink : public ByteSink {
 public:
  FailingSink(std::string& kept, size_t limit, std::string name = "VOLL.TEX")
      : kept_(kept), limit_(limit), name_(std::move(name)) {}
  void Write(std::string_view data) override;
  std::string Name() const override { return name_; }

 private:
  std::string& kept_;
  size_t limit_;
  std::string name_;
};

// Form1 on a headless window whose report goes to memory, or to the file on
// disk when onDisk is set.
class HeadlessRun {
 public:
  explicit HeadlessRun(std::string_view text1 = kDefaultFormula,
                       std::string_view text2 = kDefaultOutputName, ReportOptions options = {});
  HeadlessRun(const HeadlessRun&) = delete;
  HeadlessRun& operator=(const HeadlessRun&) = delete;

  // Clicks Start; false when the program ended during the run.
  bool ClickStart();

  FakeWindow window;
  bool onDisk = false;
  std::string report;      // what the run wrote to memory
  std::string openedName;  // the name the run opened, empty when it opened none
  Form1 form;
};

// A clause set of the given clauses, each a list of literals, each literal
// once.
Klauseln ClausesOf(const std::vector<std::vector<int>>& clauses);

// The clauses of a set as lists of literals, for comparisons.
std::vector<std::vector<int>> LiteralsOf(const Klauseln& klauseln);

// The formula {x1}, {-x1, x2}, ..., {-x(count-1), xcount}: count deletion
// steps, each writing the whole set again.
std::string ChainFormula(int count);

// Queues a click on the Start button, which then reads "&Abbrechen", at the
// first event processing of run while its formula number formula (1 for the
// first) is worked: that formula ends without a verdict.
void CancelDuring(HeadlessRun& run, int formula);

// Runs check as a user whom file permissions bind: in a child process that
// takes the user nobody when this process is root, as CI is, and in this
// process otherwise. check returns an empty text when it holds and what
// failed otherwise; the test fails with that.
void AsUnprivilegedUser(const std::function<std::string()>& check);

// A folder that its owner may read and enter but not write to.
void LockFolder(const std::filesystem::path& folder);

// A pdflatex of the tests' own, written to dir/bin/pdflatex, for a PATH
// that starts with dir/bin. It notes where it runs and its arguments in the
// file the variable FAKE_RECORD names, and the file it reads in that name
// with ".tex"; then it does as the variable FAKE says: writes a log and a
// PDF (any other value), fails on an error (error), fails on an error that
// only its standard error tells (toolong), writes no PDF (nopdf), dies
// (signal), or notes its process number in FAKE_RECORD.started and waits
// for a minute (wait).
void FakePdflatex(const TempDir& dir);

// Checks what FakePdflatex noted in dir: that it ran in a private folder
// beside report, on a copy of it named report.tex, with the arguments that
// keep TeX from reading a name or running a command.
void ExpectPdflatexRanBeside(const TempDir& dir, const std::filesystem::path& report);

}  // namespace quarnelle::test

namespace quarnelle {

// What the tests see of a ClauseSetWriter: whether it copied a line.
struct ClauseSetWriterProbe {
  // Notes the lines writer keeps now.
  explicit ClauseSetWriterProbe(const ClauseSetWriter& writer);
  // Whether the line the writer wrote since, its last, has the rest copied
  // from one of those lines: that one was taken, and none stored in its
  // place.
  bool LastLineCopied() const;

 private:
  const ClauseSetWriter& writer_;
  std::array<const char*, ClauseSetWriter::kKeptLines> texts_{};
};

}  // namespace quarnelle

namespace quarnelle::test {

// The report of text1 written to memory.
std::string ReportOf(std::string_view text1);

}  // namespace quarnelle::test
