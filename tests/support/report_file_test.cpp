#include <gtest/gtest.h>
#include <sys/stat.h>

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

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

// Keeps what is written and the size of each write.
class RecordingSink : public ByteSink {
 public:
  RecordingSink(std::string& bytes, std::vector<size_t>& writes) : bytes_(bytes), writes_(writes) {}
  void Write(std::string_view data) override {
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
  out.Flush();
  file->Close();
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
  for (int i = 0; expected.size() < 9 * TextWriter::kBlock; ++i) {
    const char c = static_cast<char>('a' + i % 26);
    if (i % 1000 == 999) {
      const std::string piece(TextWriter::kBlock + 12345, c);
      out.Put(piece);
      expected += piece;
    } else if (i % 3 == 0) {
      const size_t length = static_cast<size_t>(i % 301);
      char* const at = out.Room(length);
      std::memset(at, c, length);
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
  EXPECT_TRUE(bytes == expected);
  ASSERT_GE(writes.size(), 9u);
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
    EXPECT_NO_THROW(out.Flush());
    EXPECT_EQ(kept.size(), limit);
  }
}

TEST(CreateReportFile, ReplacesAFormerFileByANewOne) {
  TempDir dir;
  const auto path = dir / "AUSGABE.TEX";
  WriteFile(path, "former report");
  // A second name of the former file keeps it: the report is a file of
  // its own, not the former one emptied.
  std::filesystem::create_hard_link(path, dir / "KEPT");
  for (int run = 0; run < 2; ++run) {
    const std::unique_ptr<ByteSink> file = CreateReportFile(path);
    EXPECT_EQ(file->Name(), path.string());
    EXPECT_EQ(ReadFile(path), "") << "the new file is empty";
    TextWriter out(*file);
    out.Put("new");
    out.Flush();
    file->Close();
    EXPECT_EQ(ReadFile(path), "new");
  }
  EXPECT_EQ(ReadFile(dir / "KEPT"), "former report");
  const auto missing = dir / "NEU.TEX";
  CreateReportFile(missing)->Close();
  EXPECT_TRUE(std::filesystem::exists(missing)) << "a missing file is created";
}

struct FailingPath {
  const char* name;
  std::string relative;  // below the test's folder
  FileError::Action action;
};

class CreateFailureTest : public ::testing::TestWithParam<FailingPath> {};

TEST_P(CreateFailureTest, NamesTheFileAndTheSystemReason) {
  TempDir dir;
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
  }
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
  test::AsUnprivilegedUser([&folder]() -> std::string {
    try {
      CreateReportFile(folder / "AUSGABE.TEX");
    } catch (const FileError& error) {
      if (error.WhatFailed() != FileError::Action::Create) return "not the creation failed";
      if (error.Reason() != SystemReason(EACCES)) return "another reason: " + error.Reason();
      return {};
    }
    return "the file was created";
  });
}

}  // namespace
}  // namespace quarnelle
