/*
 * Checks reading and saving of formula files against real files in a folder of each test's own.
 * Reading returns a FormulaFileRead whose failure tells what went wrong, with line and column or
 * an error number where they apply; saving returns an optional error, empty on success. The German
 * messages are built from those results, and the tests look in them for the parts that must be
 * told.
 */
#include "window/formula_file.hpp"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "support/read_all.hpp"
#include "tests/test_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;
using test::ReadFile;
using test::TempDir;

using Failure = FormulaFileRead::Failure;

TEST(FormulaFile, ReadsTheBytesAsTheyStand) {
  TempDir dir;
  // A byte-order mark and CR LF, as an editor on another system saves them.
  const std::string bytes = "\xEF\xBB\xBF{¬p, q}, {p}\r\n(p ∧ q → r)\r\n";
  test::WriteFile(dir / "blatt.txt", bytes);
  const FormulaFileRead read = ReadFormulaFile((dir / "blatt.txt").string());
  EXPECT_EQ(read.failure, Failure::None);
  EXPECT_EQ(read.text, bytes);
}

struct UnreadableCase {
  const char* name;
  std::string bytes;
  int32_t line;
  int32_t column;
};

class NotUtf8Test : public ::testing::TestWithParam<UnreadableCase> {};

// The place of the first byte that is no UTF-8, counted as the reading of
// the formulas counts lines and characters.
TEST_P(NotUtf8Test, IsRefusedWithThePlace) {
  TempDir dir;
  test::WriteFile(dir / "f.txt", GetParam().bytes);
  const FormulaFileRead read = ReadFormulaFile((dir / "f.txt").string());
  EXPECT_EQ(read.failure, Failure::NotUtf8);
  EXPECT_EQ(read.line, GetParam().line);
  EXPECT_EQ(read.column, GetParam().column);
  EXPECT_TRUE(read.text.empty());
  const std::string message = FormulaFileMessage(read, (dir / "f.txt").string());
  EXPECT_NE(message.find("ist kein UTF-8-Text: Zeile " + std::to_string(GetParam().line) +
                         ", Zeichen " + std::to_string(GetParam().column) + "."),
            std::string::npos)
      << message;
  EXPECT_NE(message.find("Die Quarnellen bleiben, wie sie sind."), std::string::npos);
}

INSTANTIATE_TEST_SUITE_P(
    Files, NotUtf8Test,
    ::testing::Values(UnreadableCase{"Latin1Umlaut", "{x1}\n{p, \xE4}\n", 2, 5},
                      UnreadableCase{"AfterAWideCharacter", "{¬p, \xFF}", 1, 6},
                      UnreadableCase{"Overlong", "\xC0\xAF", 1, 1},
                      UnreadableCase{"CutOffAtTheEnd", "{x1}\r\n\r\n{\xE2\x88", 3, 2}),
    test::RowName());

TEST(FormulaFile, WhatIsNoFormulaFileIsRefusedWithoutWaiting) {
  TempDir dir;
  std::filesystem::create_directory(dir / "ordner");
  // Opening a pipe for reading normally blocks until someone opens it for writing, and nobody does
  // here, so a reader that waited would hang the test.
  ASSERT_EQ(::mkfifo((dir / "rohr").c_str(), 0600), 0);
  for (const char* name : {"ordner", "rohr"}) {
    const FormulaFileRead read = ReadFormulaFile((dir / name).string());
    EXPECT_EQ(read.failure, Failure::NotAFile) << name;
  }
  const FormulaFileRead missing = ReadFormulaFile((dir / "fehlt.txt").string());
  EXPECT_EQ(missing.failure, Failure::Open);
  EXPECT_EQ(missing.error, ENOENT);
  EXPECT_NE(FormulaFileMessage(missing, (dir / "fehlt.txt").string())
                .find("fehlt.txt“ lässt sich nicht öffnen: " + SystemReason(ENOENT) + "."),
            std::string::npos);
}

// A file beyond the limit is refused by its size, before it is read: the
// file here is sparse and takes no room on the disk.
TEST(FormulaFile, ALargerFileThanTheLimitIsRefusedUnread) {
  TempDir dir;
  test::WriteFile(dir / "gross.txt", "");
  // truncate lengthens the empty file to one byte more than the limit, the smallest size to be
  // refused.
  ASSERT_EQ(::truncate((dir / "gross.txt").c_str(), static_cast<off_t>(kMostInputBytes + 1)), 0);
  const FormulaFileRead read = ReadFormulaFile((dir / "gross.txt").string());
  EXPECT_EQ(read.failure, Failure::TooLarge);
  EXPECT_NE(FormulaFileMessage(read, "gross.txt").find("größer als 1 GiB"), std::string::npos);
}

TEST(FormulaFile, WritesTheTextAndReplacesAFormerFileOnlyWhenWritten) {
  TempDir dir;
  test::WriteFile(dir / "blatt.txt", "former");
  EXPECT_FALSE(WriteFormulaFile((dir / "blatt.txt").string(), "{p}, {¬p}\n(q → r)"));
  EXPECT_EQ(ReadFile(dir / "blatt.txt"), "{p}, {¬p}\n(q → r)");
  // The folder holds nothing else, so no temporary file stays behind after the replacement.
  EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"blatt.txt"});

  // The folder fehlt does not exist, so the write fails; afterwards neither it nor a partial file
  // may be there.
  const std::optional<FileError> failed =
      WriteFormulaFile((dir / "fehlt" / "blatt.txt").string(), "{p}");
  ASSERT_TRUE(failed);
  const std::string message = FormulaSaveMessage(*failed);
  EXPECT_NE(message.find("blatt.txt“ konnte nicht gespeichert werden: " + SystemReason(ENOENT)),
            std::string::npos)
      << message;
  EXPECT_EQ(test::FilesIn(dir.Path()), std::vector<std::string>{"blatt.txt"});
}

}  // namespace
}  // namespace quarnelle
