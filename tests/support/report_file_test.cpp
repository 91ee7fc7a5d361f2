#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

using test::ReadFile;
using test::TempDir;
using test::WriteFile;

class ReportFileTest : public ::testing::Test {
 protected:
  void TearDown() override { CloseAllQuietly(); }
  TempDir dir;
};

TEST_F(ReportFileTest, RandomModeEmptiesAnExistingFile) {
  const auto path = dir / "OLD.TEX";
  WriteFile(path, "former report");
  STD::OpenByMode(path, 1, "Random", 1);
  EXPECT_TRUE(IsOpen(1));
  CloseFile(1);
  EXPECT_EQ(ReadFile(path), "");
}

TEST_F(ReportFileTest, RandomModeCreatesAMissingFile) {
  const auto path = dir / "NEW.TEX";
  STD::OpenByMode(path, 1, "random", 1);
  CloseFile(1);
  EXPECT_TRUE(std::filesystem::exists(path));
}

TEST_F(ReportFileTest, PutTextAndPutLineWriteOneBytePerCharacter) {
  const auto path = dir / "BYTES.TEX";
  STD::OpenByMode(path, 1, "RANDOM", 1);
  STD::PutText(1, "abc");
  STD::PutLine(1, "d");
  STD::PutText(1, "");
  CloseAll();
  EXPECT_EQ(ReadFile(path), "\x61\x62\x63\x64\x0D\x0A");
}

TEST_F(ReportFileTest, LargeWritesKeepTheirOrder) {
  const auto path = dir / "LARGE.TEX";
  STD::OpenByMode(path, 1, "Random", 1);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string piece = std::string(static_cast<size_t>(i % 97), 'a' + i % 26) + "\r\n";
    STD::PutText(1, piece);
    expected += piece;
  }
  const std::string big(200000, 'z');
  STD::PutLine(1, big);
  expected += big + "\r\n";
  CloseFile(1);
  EXPECT_EQ(ReadFile(path), expected);
}

TEST_F(ReportFileTest, ModeTable) {
  const auto path = dir / "MODES";
  STD::OpenByMode(path, 1, "", 1);
  EXPECT_TRUE(IsOpen(1));
  STD::OpenByMode(path, 1, "Binary", 1);
  STD::PutText(1, "bin");
  CloseFile(1);
  EXPECT_EQ(ReadFile(path), "bin");

  STD::OpenByMode(path, 2, "Output", 1);
  EXPECT_THROW(STD::PutText(2, "x"), StdError);  // records go to random and binary files only
  CloseFile(2);
  STD::OpenByMode(path, 2, "Append", 1);
  EXPECT_TRUE(IsOpen(2));
  CloseFile(2);
  EXPECT_EQ(ReadFile(path), "");

  // The file was just deleted, so reading it finds none.
  try {
    STD::OpenByMode(path, 3, "Input", 1);
    FAIL() << "input mode opened a deleted file";
  } catch (const FileError& error) {
    EXPECT_EQ(error.WhatFailed(), FileError::Action::Open);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(IsOpen(3));
}

TEST_F(ReportFileTest, UnknownModeFailsAfterDeletingTheFile) {
  const auto path = dir / "GONE.TEX";
  WriteFile(path, "x");
  try {
    STD::OpenByMode(path, 1, "sequential", 1);
    FAIL() << "unknown mode accepted";
  } catch (const StdError& error) {
    EXPECT_EQ(error.Code(), kInvalidArgument);
  }
  EXPECT_FALSE(std::filesystem::exists(path));
  EXPECT_FALSE(IsOpen(1));
}

TEST_F(ReportFileTest, LongerRecordsArePaddedWithZeroBytes) {
  const auto path = dir / "RECORDS";
  STD::OpenByMode(path, 1, "Random", 3);
  STD::PutText(1, "ab");
  CloseFile(1);
  EXPECT_EQ(ReadFile(path), std::string("a\0\0b\0\0", 6));
}

TEST_F(ReportFileTest, OpeningANumberClosesItsFormerFile) {
  const auto first = dir / "FIRST";
  const auto second = dir / "SECOND";
  STD::OpenByMode(first, 1, "Random", 1);
  STD::PutText(1, "one");
  STD::OpenByMode(second, 1, "Random", 1);
  STD::PutText(1, "two");
  CloseAll();
  EXPECT_EQ(ReadFile(first), "one");
  EXPECT_EQ(ReadFile(second), "two");
}

TEST_F(ReportFileTest, WritingAClosedNumberFails) {
  EXPECT_THROW(STD::PutText(1, "x"), StdError);
  EXPECT_NO_THROW(CloseFile(7));
}

struct FailingPath {
  const char* name;
  std::string relative;  // below the test's folder
  FileError::Action action;
};

class OpenFailureTest : public ReportFileTest, public ::testing::WithParamInterface<FailingPath> {};

TEST_P(OpenFailureTest, NamesTheFileAndTheSystemReason) {
  std::filesystem::create_directories(dir / "FOLDER.TEX");
  const auto path = (dir / GetParam().relative).string();
  try {
    STD::OpenByMode(path, 1, "Random", 1);
    FAIL() << "opened " << path;
  } catch (const FileError& error) {
    EXPECT_EQ(error.WhatFailed(), GetParam().action);
    EXPECT_EQ(error.Path(), path);
    EXPECT_FALSE(error.Reason().empty());
    EXPECT_NE(std::string(error.what()).find(path), std::string::npos);
  }
  EXPECT_FALSE(IsOpen(1));
}

INSTANTIATE_TEST_SUITE_P(Cases, OpenFailureTest,
                         ::testing::Values(FailingPath{"MissingFolder", "missing/AUSGABE.TEX",
                                                       FileError::Action::Create},
                                           FailingPath{"FolderOfThatName", "FOLDER.TEX",
                                                       FileError::Action::Create}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ReportFileTest, FolderWithoutWritePermission) {
  if (::geteuid() == 0) GTEST_SKIP() << "permissions do not bind root";
  const auto folder = dir / "locked";
  std::filesystem::create_directories(folder);
  std::filesystem::permissions(
      folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  EXPECT_THROW(STD::OpenByMode(folder / "AUSGABE.TEX", 1, "Random", 1), FileError);
}

TEST_F(ReportFileTest, AFailingWriteKeepsThePrefixAndClosesTheFile) {
  std::string kept;
  AttachSink(1, std::make_unique<test::FailingSink>(kept, 100000));
  std::string written;
  EXPECT_THROW(
      {
        for (int i = 0; i < 20000; ++i) {
          STD::PutLine(1, "line " + std::to_string(i));
          written += "line " + std::to_string(i) + "\r\n";
        }
      },
      FileError);
  EXPECT_EQ(kept, written.substr(0, kept.size()));
  // The failed block is not tried again: closing reports nothing new.
  EXPECT_NO_THROW(CloseFile(1));
  EXPECT_FALSE(IsOpen(1));
}

}  // namespace
}  // namespace quarnelle
