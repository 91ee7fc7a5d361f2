#include "support/mapped_file.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/mman.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::TempDir;
using test::WriteFile;

// A file of three pages and a bit, each byte telling its place.
std::string PagesText() {
  std::string text;
  for (size_t k = 0; text.size() < 3 * 4096 + 100; ++k) text += static_cast<char>('a' + k % 26);
  return text;
}

int OpenRead(const std::filesystem::path& path) {
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  EXPECT_GE(descriptor, 0);
  return descriptor;
}

// The file at path, written with text, mapped and closed: the mapping stays.
std::optional<MappedFile> MapWritten(const std::filesystem::path& path, const std::string& text) {
  WriteFile(path, text);
  const int descriptor = OpenRead(path);
  std::optional<MappedFile> mapped = MappedFile::Map(descriptor, text.size());
  ::close(descriptor);
  return mapped;
}

TEST(MappedFile, HoldsTheFileAndNothingForWhatCannotBeMapped) {
  TempDir dir;
  const std::string text = PagesText();
  std::optional<MappedFile> mapped = MapWritten(dir / "PAGES.TXT", text);
  ASSERT_TRUE(mapped);
  EXPECT_TRUE(mapped->View() == text);
  MappedFile moved = std::move(*mapped);
  EXPECT_TRUE(moved.View() == text);

  WriteFile(dir / "EMPTY.TXT", "");
  const int empty = OpenRead(dir / "EMPTY.TXT");
  EXPECT_FALSE(MappedFile::Map(empty, 0));
  ::close(empty);
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  EXPECT_FALSE(MappedFile::Map(pipe[0], 100));
  ::close(pipe[0]);
  ::close(pipe[1]);
}

// A file that another program shortens while it is mapped reads as zero
// bytes where it lost its end, rather than ending the process.
TEST(MappedFile, AFileShortenedWhileMappedReadsZerosWhereItLostBytes) {
  TempDir dir;
  const std::string text = PagesText();
  const std::optional<MappedFile> mapped = MapWritten(dir / "SHRINKS.TXT", text);
  ASSERT_TRUE(mapped);
  ::truncate((dir / "SHRINKS.TXT").c_str(), 100);
  const std::string_view view = mapped->View();
  EXPECT_EQ(view.substr(0, 100), std::string_view(text).substr(0, 100));
  for (const size_t at : {size_t{100}, size_t{4096}, size_t{2 * 4096 + 7}, text.size() - 1}) {
    EXPECT_EQ(view[at], '\0') << at;
  }
}

// A fault in other memory ends the process as it would without a mapped
// file: a mapping made by hand past the end of its file.
TEST(MappedFileDeathTest, AFaultElsewhereEndsTheProcessAsBefore) {
  TempDir dir;
  const std::string text = PagesText();
  WriteFile(dir / "MAPPED.TXT", text);
  WriteFile(dir / "OTHER.TXT", "x");
  EXPECT_DEATH(
      {
        const int mine = OpenRead(dir / "MAPPED.TXT");
        const std::optional<MappedFile> mapped = MappedFile::Map(mine, text.size());
        const int other = OpenRead(dir / "OTHER.TXT");
        void* const data = ::mmap(nullptr, 2 * 4096, PROT_READ, MAP_PRIVATE, other, 0);
        const volatile char* const beyond = static_cast<const char*>(data) + 4096;
        (void)*beyond;
      },
      "");
}

}  // namespace
}  // namespace quarnelle
