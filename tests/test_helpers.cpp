/*
 * Gives the tests scratch folders, runs of the form without a real window, a scripted pdflatex and
 * conversions between clause sets and plain lists. A HeadlessRun ties a fake window to the form,
 * and the callback it hands over decides whether the report goes to memory or to disk.
 * FakePdflatex and ExpectPdflatexRanBeside work as a pair: the script writes a record and the
 * check reads it back, so both must agree on its layout. A failed ASSERT leaves only the helper it
 * stands in, and the calling test goes on.
 */
#include "tests/test_helpers.hpp"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <fstream>
#include <span>
#include <sstream>

#include "report/run.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/utf8.hpp"

namespace quarnelle::test {

std::string FormatCharacter::Utf8() const {
  std::string bytes;
  utf8::Append(bytes, code);
  return bytes;
}

std::string FormatCharacter::Code() const {
  char text[16];
  // Pads to four hex digits but does not cut longer codes: 0xAD gives "U+00AD", 0xE0001 gives
  // "U+E0001".
  std::snprintf(text, sizeof text, "U+%04X", static_cast<unsigned>(code));
  return text;
}

std::string ReadFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in.good()) << "cannot read " << path;
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

void WriteFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  ASSERT_TRUE(out.good()) << "cannot write " << path;
}

std::vector<std::string> FilesIn(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string Fixture(std::string_view name) {
  return ReadFile(std::filesystem::path(QUARNELLE_FIXTURES) / name);
}

::testing::AssertionResult SameReport(std::string_view expected, std::string_view actual) {
  if (expected == actual) return ::testing::AssertionSuccess();
  size_t line = 1;
  size_t at = 0;
  // One offset serves both texts, since the loop goes on only when both lines match and end at the
  // same place.
  for (;;) {
    const size_t endExpected = expected.find("\r\n", at);
    const size_t endActual = actual.find("\r\n", at);
    const std::string_view lineExpected = expected.substr(at, endExpected - at);
    const std::string_view lineActual = actual.substr(at, endActual - at);
    if (lineExpected != lineActual || endExpected != endActual ||
        endExpected == std::string_view::npos) {
      return ::testing::AssertionFailure()
             << "reports differ at line " << line << " (" << expected.size() << " bytes expected, "
             << actual.size() << " written)\n  expected: " << lineExpected
             << "\n  written:  " << lineActual;
    }
    at = endExpected + 2;
    ++line;
  }
}

void FailingSink::Write(std::string_view data) {
  // The min keeps the unsigned subtraction from wrapping when kept_ already exceeds the limit.
  // With limit 5 and 3 bytes kept, writing 4 bytes keeps 2 and throws; writing 2 fills the sink
  // without an error.
  const size_t room = limit_ - std::min(limit_, kept_.size());
  kept_.append(data.substr(0, room));
  if (data.size() > room) throw FileError(FileError::Action::Write, name_, "Disk full");
}

TempDir::TempDir() {
  static std::atomic<int> counter{0};
  path_ = std::filesystem::temp_directory_path() /
          ("quarnelle-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
  std::filesystem::remove_all(path_);
  std::filesystem::create_directories(path_);
}

TempDir::~TempDir() {
  // A destructor must not throw, so both calls report into an error code. A test may have taken
  // rights from the folder, and without them its entries might not be removable.
  std::error_code ignored;
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all,
                               std::filesystem::perm_options::add, ignored);
  std::filesystem::remove_all(path_, ignored);
}

// The callback keeps this, so the object has to stay where it is. It reads onDisk when a sink is
// opened, so a test can set it after construction.
HeadlessRun::HeadlessRun(std::string_view text1, std::string_view text2, ReportOptions options)
    : form(
          window,
          [this](const std::string& name) -> std::unique_ptr<ByteSink> {
            openedName = name;
            if (onDisk) return CreateReportFile(name);
            return std::make_unique<StringSink>(report);
          },
          options) {
  window.Attach(form);
  window.SetText1(std::string(text1));
  window.SetText2(text2);
}

bool HeadlessRun::ClickStart() {
  try {
    form.Command1Click();
    return true;
  } catch (const ProgramEnded&) {
    return false;
  }
}

void FakePdflatex(const TempDir& dir) {
  std::filesystem::create_directories(dir / "bin");
  // The record holds the resolved working folder on its first line, then one argument a line. The
  // log is written before the case, so failing modes leave one too. In wait mode exec keeps the
  // noted process number for the sleep itself.
  WriteFile(dir / "bin" / "pdflatex",
            "#!/bin/sh\n"
            "{ pwd -P; printf '%s\\n' \"$@\"; } > \"$FAKE_RECORD\"\n"
            "cp report.tex \"$FAKE_RECORD.tex\"\n"
            "echo 'This is a log' > report.log; : > report.aux\n"
            "case \"$FAKE\" in\n"
            "  error) echo '! Undefined control sequence.' >> report.log; exit 1;;\n"
            "  toolong) echo '(./report.tex! Unable to read an entire line.' >&2; exit 1;;\n"
            "  nopdf) exit 0;;\n"
            "  signal) kill -9 $$;;\n"
            "  wait) echo $$ > \"$FAKE_RECORD.started\"; exec sleep 60;;\n"
            "esac\n"
            "echo PDF > report.pdf\n");
  std::filesystem::permissions(dir / "bin" / "pdflatex", std::filesystem::perms::owner_all);
}

void ExpectPdflatexRanBeside(const TempDir& dir, const std::filesystem::path& report) {
  const std::string record = ReadFile(dir / "record");
  const std::string folder = record.substr(0, record.find('\n'));
  EXPECT_EQ(std::filesystem::path(folder).parent_path(),
            std::filesystem::canonical(report.parent_path()));
  EXPECT_EQ(std::filesystem::path(folder).filename().string().rfind(kTemporaryPrefix, 0), 0u);
  EXPECT_EQ(record.substr(folder.size() + 1),
            "-no-shell-escape\n-interaction=nonstopmode\n-halt-on-error\n-output-directory=.\n"
            "report.tex\n");
  EXPECT_EQ(ReadFile(dir / "record.tex"), ReadFile(report));
}

Klauseln ClausesOf(const std::vector<std::vector<int>>& clauses) {
  // Each literal once, in the order of its first place, as a formula read.
  std::vector<std::vector<Literal>> distinct;
  for (const auto& literals : clauses) {
    std::vector<Literal>& clause = distinct.emplace_back();
    for (const int literal : literals) {
      if (std::find(clause.begin(), clause.end(), literal) == clause.end()) {
        clause.push_back(static_cast<Literal>(literal));
      }
    }
  }
  Klauseln set;
  set.Fill(static_cast<int32_t>(distinct.size()), [&distinct](int32_t k) {
    return std::span<const Literal>(distinct[static_cast<size_t>(k)]);
  });
  return set;
}

std::vector<std::vector<int>> LiteralsOf(const Klauseln& klauseln) {
  std::vector<std::vector<int>> clauses;
  for (const Klausel& clause : klauseln) clauses.emplace_back(clause.begin(), clause.end());
  return clauses;
}

// A count of 3 gives "{x1}, {-x1, x2}, {-x2, x3}"; 1 or less gives "{x1}".
std::string ChainFormula(int count) {
  std::string chain = "{x1}";
  for (int i = 1; i < count; ++i) {
    chain += ", {-x" + std::to_string(i) + ", x" + std::to_string(i + 1) + "}";
  }
  return chain;
}

void CancelDuring(HeadlessRun& run, int formula) {
  // done lives in the callback and lets one click through, however many event passes the formula
  // takes. The callback refers to run and replaces an earlier beforeEvents.
  run.window.beforeEvents = [&run, formula, done = false](int) mutable {
    if (run.window.formulasStarted == formula && !done) {
      done = true;
      run.window.Post(FakeWindow::Event::ClickCommand1);
    }
  };
}

void AsUnprivilegedUser(const std::function<std::string()>& check) {
  if (::geteuid() != 0) {
    EXPECT_EQ(check(), "");
    return;
  }
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(pipe[0]);
    constexpr uid_t kNobody = 65534;
    std::string failed = "cannot become nobody";
    // The user is changed last, because after that the process lacks the right to change its
    // groups.
    if (::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0) {
      failed = check();
    }
    // The text travels through the pipe because a failure noted in the child's memory does not
    // reach the parent. _exit skips the exit handlers inherited from the parent.
    const ssize_t written = ::write(pipe[1], failed.data(), failed.size());
    ::_exit(written == static_cast<ssize_t>(failed.size()) ? 0 : 1);
  }
  ::close(pipe[1]);
  std::string failed;
  char buffer[512];
  // Reading ends at 0 once no write end is open, hence the close of the parent's own end above. It
  // comes before waitpid, since a child blocked on a full pipe would not exit.
  for (ssize_t got; (got = ::read(pipe[0], buffer, sizeof buffer)) > 0;) {
    failed.append(buffer, static_cast<size_t>(got));
  }
  ::close(pipe[0]);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the child failed";
  EXPECT_EQ(failed, "");
}

void LockFolder(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec |
                  std::filesystem::perms::group_read | std::filesystem::perms::group_exec |
                  std::filesystem::perms::others_read | std::filesystem::perms::others_exec);
}

std::string ReportOf(std::string_view text1) {
  HeadlessRun run(text1);
  EXPECT_TRUE(run.ClickStart());
  return run.report;
}

}  // namespace quarnelle::test

namespace quarnelle {

ClauseSetWriterProbe::ClauseSetWriterProbe(const ClauseSetWriter& writer) : writer_(writer) {
  for (size_t k = 0; k < texts_.size(); ++k) texts_[k] = writer.lines_[k].text.data();
}

bool ClauseSetWriterProbe::LastLineCopied() const {
  // Addresses are compared, not contents: the line last used counts as copied from if its text
  // still starts where the constructor saw it. The probe must be made before the writing it
  // judges.
  for (size_t k = 0; k < texts_.size(); ++k) {
    const ClauseSetWriter::Line& line = writer_.lines_[k];
    if (line.used == writer_.writings_ && line.text.data() == texts_[k]) return true;
  }
  return false;
}

}  // namespace quarnelle
