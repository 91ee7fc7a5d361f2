#include <gtest/gtest.h>
#include <sched.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/std_text.hpp"
#include "support/text_buffer.hpp"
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
    const std::string piece =
        std::string(static_cast<size_t>(i % 97), static_cast<char>('a' + i % 26)) + "\r\n";
    STD::PutText(1, piece);
    expected += piece;
  }
  const std::string big(200000, 'z');
  STD::PutLine(1, big);
  expected += big + "\r\n";
  CloseFile(1);
  EXPECT_EQ(ReadFile(path), expected);
}

// Keeps what is written, the size of each write and, when asked to, where
// in memory it came from.
class RecordingSink : public ByteSink {
 public:
  RecordingSink(std::string& bytes, std::vector<size_t>& writes,
                std::vector<const char*>* places = nullptr)
      : bytes_(bytes), writes_(writes), places_(places) {}
  void Write(std::string_view data) override {
    bytes_.append(data);
    writes_.push_back(data.size());
    if (places_ != nullptr) places_->push_back(data.data());
  }
  // One write of all parts, with the place of each.
  void WriteParts(std::span<const std::string_view> parts) override {
    size_t size = 0;
    for (const std::string_view part : parts) {
      bytes_.append(part);
      size += part.size();
      if (places_ != nullptr) places_->push_back(part.data());
    }
    writes_.push_back(size);
  }
  std::string Name() const override { return "Aufzeichnung"; }

 private:
  std::string& bytes_;
  std::vector<size_t>& writes_;
  std::vector<const char*>* places_;
};

// While the blocks are written at once, the text goes on in the storage
// just written, with what followed the blocks moved to its front: fresh
// memory for a second storage would cost more than filling it.
TEST_F(ReportFileTest, BlocksWrittenAtOnceCycleThroughOneStorage) {
  std::string bytes;
  std::vector<size_t> writes;
  std::vector<const char*> places;
  AttachSink(1, std::make_unique<RecordingSink>(bytes, writes, &places));
  std::string expected;
  for (int i = 0; expected.size() < 8 * kFileBlock + 777; ++i) {
    const std::string piece(static_cast<size_t>(i % 301), static_cast<char>('a' + i % 26));
    STD::PutText(1, piece);
    expected += piece;
  }
  CloseFile(1);
  EXPECT_TRUE(bytes == expected);
  ASSERT_GE(places.size(), 8u);
  for (const char* place : places) EXPECT_EQ(place, places.front());
}

// The file system gets whole blocks only, but for the last write, also
// around a piece longer than a block: short ones first, so that a short
// report takes little memory, and long ones in a long report.
TEST_F(ReportFileTest, WritesAreWholeBlocksThatGrowInALongFile) {
  std::string bytes;
  std::vector<size_t> writes;
  AttachSink(1, std::make_unique<RecordingSink>(bytes, writes));
  std::string expected;
  for (int i = 0; expected.size() < 24 * kLargestFileBlock; ++i) {
    const size_t length = i % 1000 == 999 ? kFileBlock + 12345 : static_cast<size_t>(i % 301);
    const std::string piece(length, static_cast<char>('a' + i % 26));
    STD::PutText(1, piece);
    expected += piece;
  }
  CloseFile(1);
  ASSERT_EQ(bytes.size(), expected.size());
  EXPECT_TRUE(bytes == expected);
  ASSERT_GE(writes.size(), 2u);
  EXPECT_LT(writes.front(), kLargestFileBlock);
  size_t longest = 0;
  for (size_t k = 0; k + 1 < writes.size(); ++k) {
    EXPECT_EQ(writes[k] % kFileBlock, 0u) << "write " << k << " of " << writes[k];
    longest = std::max(longest, writes[k]);
  }
  EXPECT_GE(longest, kLargestFileBlock);
}

// Shared texts go to the file system from where they stand, among the
// copied text and in its whole blocks, the first ones at once and those of
// a long text by the writing thread; the buffer keeps each until it is
// written, after its owner let it go. A short one is copied.
TEST_F(ReportFileTest, SharedTextsAreWrittenWhereTheyStandInWholeBlocks) {
  std::string bytes;
  std::vector<size_t> writes;
  std::vector<const char*> places;
  AttachSink(1, std::make_unique<RecordingSink>(bytes, writes, &places));
  TextBuffer& buffer = STD::RecordBuffer(1);
  const size_t lengths[] = {TextBuffer::kLeastShared - 1, TextBuffer::kLeastShared, 5000, 70000,
                            kFileBlock + 12345,           3 * kLargestFileBlock};
  std::string expected;
  struct Place {
    uintptr_t begin, end;
  };
  std::vector<Place> shared;
  for (int i = 0; expected.size() < 24 * kLargestFileBlock; ++i) {
    const std::string piece(static_cast<size_t>(i % 301), static_cast<char>('a' + i % 26));
    STD::PutText(1, piece);
    expected += piece;
    if (i % 40 != 0) continue;
    const size_t length = lengths[static_cast<size_t>(i / 40) % std::size(lengths)];
    auto text = std::make_shared<std::string>(length, static_cast<char>('A' + i % 26));
    buffer.AppendShared(*text, text);
    expected += *text;
    if (length >= TextBuffer::kLeastShared) {
      const auto begin = reinterpret_cast<uintptr_t>(text->data());
      shared.push_back({begin, begin + length});
    }
  }
  CloseFile(1);
  ASSERT_EQ(bytes.size(), expected.size());
  EXPECT_TRUE(bytes == expected);
  for (size_t k = 0; k + 1 < writes.size(); ++k) {
    EXPECT_EQ(writes[k] % kFileBlock, 0u) << "write " << k << " of " << writes[k];
  }
  // Each shared text, or a part of it where a block ends inside it, is
  // written from its own place.
  for (const Place& text : shared) {
    EXPECT_TRUE(std::any_of(places.begin(), places.end(), [&text](const char* place) {
      const auto at = reinterpret_cast<uintptr_t>(place);
      return at >= text.begin && at < text.end;
    })) << "a shared text was copied";
  }
}

// Through a file on disk, a block of more shared texts than one system call
// takes.
TEST_F(ReportFileTest, ManySharedTextsReachTheFile) {
  const auto path = dir / "SHARED.TEX";
  STD::OpenByMode(path, 1, "Random", 1);
  TextBuffer& buffer = STD::RecordBuffer(1);
  std::string expected;
  for (int i = 0; i < 3000; ++i) {
    const std::string own = std::to_string(i);
    STD::PutText(1, own);
    auto text = std::make_shared<std::string>(TextBuffer::kLeastShared + static_cast<size_t>(i),
                                              static_cast<char>('a' + i % 26));
    buffer.AppendShared(*text, text);
    expected += own + *text;
  }
  CloseFile(1);
  EXPECT_TRUE(ReadFile(path) == expected);
}

// The processors the calling thread may run on.
cpu_set_t Processors() {
  cpu_set_t processors;
  CPU_ZERO(&processors);
  EXPECT_EQ(sched_getaffinity(0, sizeof processors, &processors), 0) << std::strerror(errno);
  return processors;
}

// Keeps, for each write, the processors of the thread that made it.
class ProcessorSink : public ByteSink {
 public:
  struct Record {
    std::thread::id thread;
    cpu_set_t processors;
  };
  explicit ProcessorSink(std::vector<Record>& writes) : writes_(writes) {}
  void Write(std::string_view) override {
    writes_.push_back({std::this_thread::get_id(), Processors()});
  }
  std::string Name() const override { return "Prozessoren"; }

 private:
  std::vector<Record>& writes_;
};

// The thread that writes a long text and the one that makes it run on
// halves of the processors of their own, so that they never take turns on
// one; the maker has all of its processors back when the text is written.
TEST_F(ReportFileTest, ALongTextIsMadeAndWrittenOnProcessorsApart) {
  const cpu_set_t before = Processors();
  if (CPU_COUNT(&before) < 2) GTEST_SKIP() << "one processor only";
  std::vector<ProcessorSink::Record> writes;
  AttachSink(1, std::make_unique<ProcessorSink>(writes));
  const std::string piece(1000, 'p');
  for (size_t written = 0; written < 24 * kLargestFileBlock; written += piece.size()) {
    STD::PutText(1, piece);
  }
  const cpu_set_t during = Processors();
  CloseFile(1);
  const cpu_set_t after = Processors();
  EXPECT_TRUE(CPU_EQUAL(&after, &before));
  size_t byThread = 0;
  for (const ProcessorSink::Record& write : writes) {
    if (write.thread == std::this_thread::get_id()) continue;
    ++byThread;
    cpu_set_t shared;
    CPU_AND(&shared, &write.processors, &during);
    EXPECT_EQ(CPU_COUNT(&shared), 0);
    cpu_set_t both;
    CPU_OR(&both, &write.processors, &during);
    EXPECT_TRUE(CPU_EQUAL(&both, &before));
  }
  EXPECT_GT(byThread, 0u);
}

// The modes of OpenByMode, by name in any case: each creates the file
// afresh, whatever stood there, and opens it for what the mode says.
struct ModeCase {
  const char* name;
  std::string mode;
  enum { Records, NoRecords, Fails } opened;
};

class ModeTest : public ::testing::TestWithParam<ModeCase> {
 protected:
  void TearDown() override { CloseAllQuietly(); }
  TempDir dir;
};

TEST_P(ModeTest, CreatesTheFileAfreshAndOpensItSo) {
  // No former file, a short one, and one big enough that its storage is
  // freed on a thread of its own (its bytes are a hole, so it costs no time).
  for (const size_t former : {size_t{0}, size_t{13}, size_t{64} << 20}) {
    const auto path = dir / "MODES";
    if (former > 0) {
      WriteFile(path, "former report");
      std::filesystem::resize_file(path, former);
    }
    if (GetParam().opened == ModeCase::Fails) {
      // The file was just deleted, so reading it finds none.
      try {
        STD::OpenByMode(path, 1, GetParam().mode, 1);
        ADD_FAILURE() << "opened a deleted file";
      } catch (const FileError& error) {
        EXPECT_EQ(error.WhatFailed(), FileError::Action::Open);
      }
      EXPECT_FALSE(std::filesystem::exists(path));
      EXPECT_FALSE(IsOpen(1));
      continue;
    }
    STD::OpenByMode(path, 1, GetParam().mode, 1);
    EXPECT_TRUE(IsOpen(1));
    if (GetParam().opened == ModeCase::Records) {
      STD::PutText(1, "ab");
    } else {
      try {
        STD::PutText(1, "ab");
        ADD_FAILURE() << "records written to a sequential file";
      } catch (const StdError& error) {
        EXPECT_EQ(error.Code(), kBadFileMode);
      }
    }
    CloseFile(1);
    EXPECT_EQ(ReadFile(path), GetParam().opened == ModeCase::Records ? "ab" : "") << former;
  }
}

INSTANTIATE_TEST_SUITE_P(Modes, ModeTest,
                         ::testing::Values(ModeCase{"NoName", "", ModeCase::Records},
                                           ModeCase{"Random", "Random", ModeCase::Records},
                                           ModeCase{"RandomLowerCase", "random", ModeCase::Records},
                                           ModeCase{"RandomUpperCase", "RANDOM", ModeCase::Records},
                                           ModeCase{"Binary", "Binary", ModeCase::Records},
                                           ModeCase{"Output", "Output", ModeCase::NoRecords},
                                           ModeCase{"Append", "append", ModeCase::NoRecords},
                                           ModeCase{"Input", "Input", ModeCase::Fails}),
                         test::RowName());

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
                         test::RowName());

TEST_F(ReportFileTest, FolderWithoutWritePermission) {
  const auto folder = dir / "locked";
  test::LockFolder(folder);
  test::AsUnprivilegedUser([&folder]() -> std::string {
    try {
      STD::OpenByMode(folder / "AUSGABE.TEX", 1, "Random", 1);
    } catch (const FileError& error) {
      if (error.WhatFailed() != FileError::Action::Create) return "not the creation failed";
      if (error.Reason() != SystemReason(EACCES)) return "another reason: " + error.Reason();
      return {};
    }
    return "the file was created";
  });
}

TEST_F(ReportFileTest, AFailingWriteKeepsThePrefixAndClosesTheFile) {
  // The first blocks are written at once, those of a long text by a thread
  // of their own: a failure in either is thrown, once.
  for (const size_t limit : {size_t{100000}, size_t{6000000}}) {
    std::string kept;
    AttachSink(1, std::make_unique<test::FailingSink>(kept, limit));
    std::string written;
    // Lines of several megabytes in all, well past the block that fails.
    EXPECT_THROW(
        {
          for (int i = 0; i < 800000; ++i) {
            STD::PutLine(1, "line " + std::to_string(i));
            written += "line " + std::to_string(i) + "\r\n";
          }
        },
        FileError)
        << limit;
    EXPECT_EQ(kept.size(), limit) << "the sink keeps what fitted of the failed block";
    EXPECT_EQ(kept, written.substr(0, kept.size()));
    // The failed block is not tried again: closing reports nothing new.
    EXPECT_NO_THROW(CloseFile(1));
    EXPECT_FALSE(IsOpen(1));
  }
}

}  // namespace
}  // namespace quarnelle
