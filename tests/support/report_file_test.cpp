/*
 * Checks the way of a report from text to disk: a TextWriter gathers text into blocks, a ByteSink
 * takes them, and the sink made by CreateReportFile puts the file in place. The order is Put,
 * PutLine or Room with Advance, then Flush for what the writer still holds, then Commit on the
 * sink. A sink dropped without Commit leaves the folder as it was. Sinks in memory serve where
 * block sizes or a failure at an exact byte matter. The tests on disk work in a fresh TempDir and
 * list its entries, so that a leftover temporary file is noticed.
 */
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using test::FilesIn;
using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Keeps what is written and the size of each write.
class RecordingSink : public ByteSink {
 public:
  // Both targets are held by reference and belong to the test, so they must outlive the sink.
  RecordingSink(std::string& bytes, std::vector<size_t>& writes) : bytes_(bytes), writes_(writes) {}
  void Write(std::string_view data) override {
    // The bytes are copied here, so the test can compare them after the writer has reused its
    // buffer.
    bytes_.append(data);
    writes_.push_back(data.size());
  }
  std::string Name() const override { return "Aufzeichnung"; }

 private:
  std::string& bytes_;
  std::vector<size_t>& writes_;
};

TEST(TextWriter, WritesOneBytePerCharacterAndCrLfPerLine) {
  TempDir dir;
  const auto path = dir / "BYTES.TEX";
  const std::unique_ptr<ByteSink> file = CreateReportFile(path);
  TextWriter out(*file);
  out.Put("abc");
  out.PutLine("d");
  out.Put("");
  // Flush has to come before Commit: the six bytes are far less than a block and may still sit in
  // the writer.
  out.Flush();
  file->Commit();
  EXPECT_EQ(ReadFile(path), "\x61\x62\x63\x64\x0D\x0A");
}

// The sink gets whole blocks only, but for the last write, whether the text
// comes in short pieces, in room taken for pieces, or in pieces longer than
// a block.
TEST(TextWriter, WritesWholeBlocksButTheLastAndKeepsTheOrder) {
  std::string bytes;
  std::vector<size_t> writes;
  RecordingSink sink(bytes, writes);
  TextWriter out(sink);
  std::string expected;
  // Runs until nine blocks' worth of text is expected, which is why at least nine writes must
  // follow below. The letter changes with i, so pieces that swap places or go missing break the
  // comparison.
  for (int i = 0; expected.size() < 9 * TextWriter::kBlock; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    // A piece longer than a block comes once in 1000 rounds, after many short ones, so it meets a
    // writer that is already partly filled.
    if (i % 1000 == 999) {
      const std::string piece(TextWriter::kBlock + 12345, c);
      out.Put(piece);
      expected += piece;
    } else if (i % 3 == 0) {
      // Lengths run from 0 to 300, and i = 0 asks for room for nothing, so the empty piece is
      // covered too.
      const size_t length = static_cast<size_t>(i % 301);
      char* const at = out.Room(length);
      std::memset(at, c, length);
      // Advance takes the end of what was filled in, not a count: the text counts as written up to
      // that pointer.
      out.Advance(at + length);
      expected.append(length, c);
    } else {
      const std::string piece(static_cast<size_t>(i % 301), c);
      out.Put(piece);
      expected += piece;
    }
  }
  out.Flush();
  ASSERT_EQ(bytes.size(), expected.size());
  // Compared with == inside EXPECT_TRUE, so that a failure does not print both texts of nine
  // blocks and more.
  EXPECT_TRUE(bytes == expected);
  ASSERT_GE(writes.size(), 9u);
  // The bound k + 1 < size leaves out the last write, which may be shorter than a block.
  for (size_t k = 0; k + 1 < writes.size(); ++k) {
    EXPECT_EQ(writes[k], TextWriter::kBlock) << "write " << k;
  }
  out.Flush();
  EXPECT_EQ(bytes.size(), expected.size()) << "a second flush writes nothing";
}

TEST(TextWriter, AFailingWriteKeepsThePrefixAndWritesNothingAfterIt) {
  // The failure comes in a whole block or in the last write.
  for (const size_t limit : {size_t{100000}, size_t{6000000}, size_t{6300000}}) {
    std::string kept;
    test::FailingSink sink(kept, limit);
    TextWriter out(sink);
    std::string written;
    bool failed = false;
    try {
      // The lines come to 6388890 bytes: seven for "line ", CR and LF in each of 500000 lines, and
      // 2888890 digits. Each limit lies below that, so the sink must refuse at some point; with
      // fewer lines the largest limit might not be reached.
      for (int i = 0; i < 500000; ++i) {
        const std::string line = "line " + std::to_string(i);
        out.PutLine(line);
        written += line + "\r\n";
      }
      out.Flush();
    } catch (const FileError&) {
      failed = true;
    }
    ASSERT_TRUE(failed) << limit;
    EXPECT_EQ(kept.size(), limit) << "the sink keeps what fitted of the failed write";
    EXPECT_EQ(kept, written.substr(0, kept.size()));
    // The failed block is not tried again, and nothing follows it.
    out.PutLine("after the failure");
    // The writer has given up the failed block, so this flush neither throws nor reaches the sink
    // with the new line.
    EXPECT_NO_THROW(out.Flush());
    EXPECT_EQ(kept.size(), limit);
  }
}

// The report is written aside and takes the name at Commit: until then the
// former file stands as it was, with its other names.
TEST(CreateReportFile, ReplacesAFormerFileOnlyAtCommit) {
  TempDir dir;
  const auto path = dir / "AUSGABE.TEX";
  WriteFile(path, "former report");
  // A second name for the same file on disk. Writing into the former file in place would change
  // KEPT as well; replacing the name leaves it alone.
  std::filesystem::create_hard_link(path, dir / "KEPT");
  // The second round replaces a report that was itself put there by Commit. The texts differ, so
  // the check before Commit can tell "new" from "newer".
  for (const std::string report : {"new", "newer"}) {
    const std::unique_ptr<ByteSink> file = CreateReportFile(path);
    EXPECT_EQ(file->Name(), path.string());
    TextWriter out(*file);
    out.Put(report);
    out.Flush();
    EXPECT_NE(ReadFile(path), report) << "the name still holds the former file";
    // The three entries are AUSGABE.TEX, KEPT and the temporary file.
    EXPECT_EQ(FilesIn(dir.Path()).size(), 3u) << "the report is written beside it";
    file->Commit();
    EXPECT_EQ(ReadFile(path), report);
  }
  EXPECT_EQ(ReadFile(dir / "KEPT"), "former report");
  EXPECT_EQ(FilesIn(dir.Path()), (std::vector<std::string>{"AUSGABE.TEX", "KEPT"}));
  const auto missing = dir / "NEU.TEX";
  // Commit without any write still creates the file.
  CreateReportFile(missing)->Commit();
  EXPECT_TRUE(std::filesystem::exists(missing)) << "a missing file is created";
}

TEST(CreateReportFile, WithoutCommitLeavesTheFormerFileAndNothingElse) {
  TempDir dir;
  const auto path = dir / "AUSGABE.TEX";
  WriteFile(path, "former report");
  {
    const std::unique_ptr<ByteSink> file = CreateReportFile(path);
    TextWriter out(*file);
    // Three whole blocks make sure that bytes have reached the sink before it is dropped at the
    // end of this scope.
    out.Put(std::string(3 * TextWriter::kBlock, 'x'));
    out.Flush();
  }
  EXPECT_EQ(ReadFile(path), "former report");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"AUSGABE.TEX"});
  // The returned sink is a temporary that dies at the end of this statement, so nothing is
  // committed.
  CreateReportFile(dir / "NEU.TEX");
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"AUSGABE.TEX"}) << "none is made";
}

// A report of a name that is a symbolic link replaces the link; what it
// pointed to is never written.
TEST(CreateReportFile, ReplacesASymbolicLinkNotItsTarget) {
  TempDir dir;
  WriteFile(dir / "target.txt", "someone's file");
  std::filesystem::create_symlink(dir / "target.txt", dir / "AUSGABE.TEX");
  const std::unique_ptr<ByteSink> file = CreateReportFile(dir / "AUSGABE.TEX");
  file->Write("report");
  file->Commit();
  EXPECT_FALSE(std::filesystem::is_symlink(dir / "AUSGABE.TEX"));
  EXPECT_EQ(ReadFile(dir / "AUSGABE.TEX"), "report");
  EXPECT_EQ(ReadFile(dir / "target.txt"), "someone's file");
}

// The report gets the owner and mode that a new file gets in its folder,
// under the umask of the process, whatever the former report had.
TEST(CreateReportFile, GetsTheModeOfANewFile) {
  TempDir dir;
  // The umask belongs to the whole process, so the old value is kept and put back before the first
  // ASSERT, which could leave the test early.
  const mode_t saved = ::umask(027);
  ::close(::open((dir / "plain").c_str(), O_WRONLY | O_CREAT | O_EXCL, 0666));
  WriteFile(dir / "AUSGABE.TEX", "former report");
  // Mode 0400 differs from what a new file gets, so a mode copied from the former report would be
  // noticed.
  std::filesystem::permissions(dir / "AUSGABE.TEX", std::filesystem::perms::owner_read);
  const std::unique_ptr<ByteSink> file = CreateReportFile(dir / "AUSGABE.TEX");
  file->Commit();
  ::umask(saved);
  struct stat plain {};
  struct stat report {};
  ASSERT_EQ(::stat((dir / "plain").c_str(), &plain), 0);
  ASSERT_EQ(::stat((dir / "AUSGABE.TEX").c_str(), &report), 0);
  // The file "plain", made by a bare open, is the measure: owner and group depend on the user and
  // the folder, so they cannot be written down here.
  EXPECT_EQ(report.st_mode, plain.st_mode);
  // 0666 without the bits of 027 gives 0640.
  EXPECT_EQ(report.st_mode & 0777, 0640u);
  EXPECT_EQ(report.st_uid, plain.st_uid);
  EXPECT_EQ(report.st_gid, plain.st_gid);
}

// The rename itself fails, here because something removed the temporary
// file: the former report stays, and the failure says so.
TEST(CreateReportFile, AFailedRenameLeavesTheFormerFile) {
  TempDir dir;
  const auto path = dir / "AUSGABE.TEX";
  WriteFile(path, "former report");
  const std::unique_ptr<ByteSink> file = CreateReportFile(path);
  file->Write("new");
  // The test does not know the name of the temporary file, so it removes whatever is not the
  // report. The sink keeps its open file, and the loss is noticed when Commit renames.
  for (const std::string& name : FilesIn(dir.Path())) {
    if (name != "AUSGABE.TEX") std::filesystem::remove(dir / name);
  }
  try {
    file->Commit();
    FAIL() << "the rename did not fail";
  } catch (const FileError& error) {
    EXPECT_EQ(error.WhatFailed(), FileError::Action::Replace);
    EXPECT_EQ(error.WhatIsLeft(), FileError::Left::Former);
    // ENOENT is the reason rename gives when its source is gone.
    EXPECT_EQ(error.SystemError(), ENOENT);
    EXPECT_EQ(error.Path(), path.string());
  }
  EXPECT_EQ(ReadFile(path), "former report");
}

// One path that cannot be created, and the action the error must name. The name field becomes the
// test's name through RowName.
struct FailingPath {
  const char* name;
  std::string relative;  // below the test's folder
  FileError::Action action;
};

class CreateFailureTest : public ::testing::TestWithParam<FailingPath> {};

TEST_P(CreateFailureTest, NamesTheFileAndTheSystemReason) {
  TempDir dir;
  // Makes a folder under the very name that one case asks for; the other case goes through a
  // folder that does not exist.
  std::filesystem::create_directories(dir / "FOLDER.TEX");
  const auto path = (dir / GetParam().relative).string();
  try {
    CreateReportFile(path);
    FAIL() << "opened " << path;
  } catch (const FileError& error) {
    EXPECT_EQ(error.WhatFailed(), GetParam().action);
    EXPECT_EQ(error.Path(), path);
    EXPECT_FALSE(error.Reason().empty());
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
    // Former is expected even though there was no report before: it means that what the name held
    // is untouched.
    EXPECT_EQ(error.WhatIsLeft(), FileError::Left::Former);
  }
  // FilesIn lists folders too, so FOLDER.TEX is the one entry expected.
  EXPECT_EQ(FilesIn(dir.Path()), std::vector<std::string>{"FOLDER.TEX"}) << "nothing was made";
}

INSTANTIATE_TEST_SUITE_P(Cases, CreateFailureTest,
                         ::testing::Values(FailingPath{"MissingFolder", "missing/AUSGABE.TEX",
                                                       FileError::Action::Create},
                                           FailingPath{"FolderOfThatName", "FOLDER.TEX",
                                                       FileError::Action::Create}),
                         test::RowName());

TEST(CreateReportFile, FolderWithoutWritePermission) {
  TempDir dir;
  const auto folder = dir / "locked";
  test::LockFolder(folder);
  // The check answers with a text instead of using EXPECT, because it may run in a child process
  // whose test results do not reach this one.
  test::AsUnprivilegedUser([&folder]() -> std::string {
    try {
      CreateReportFile(folder / "AUSGABE.TEX");
    } catch (const FileError& error) {
      if (error.WhatFailed() != FileError::Action::Create) return "not the creation failed";
      // Comparing with the text for EACCES makes sure that the missing permission was the cause,
      // not some other failure of the creation.
      if (error.Reason() != SystemReason(EACCES)) return "another reason: " + error.Reason();
      return {};
    }
    return "the file was created";
  });
}

}  // namespace
}  // namespace quarnelle
