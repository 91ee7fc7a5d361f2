#include "support/read_all.hpp"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>
#include <thread>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;
using test::TempDir;

constexpr size_t kMost = 200000;  // more than a pipe holds, so that it is read in turns

struct LimitCase {
  const char* name;
  bool pipe;  // a pipe, or a regular file
  size_t size;
  bool tooLarge;
};

class ReadAllLimitTest : public ::testing::TestWithParam<LimitCase> {};

// Reads the input of the row, written by another thread into a pipe.
InputRead ReadRow(const LimitCase& row, const TempDir& dir, const std::string& bytes) {
  if (!row.pipe) {
    test::WriteFile(dir / "in.txt", bytes);
    const int descriptor = ::open((dir / "in.txt").c_str(), O_RDONLY);
    InputRead read = ReadAll(descriptor, kMost);
    ::close(descriptor);
    return read;
  }
  int pipe[2];
  EXPECT_EQ(::pipe(pipe), 0);
  std::thread writer([&] {
    // A reader that stops at the limit closes its end: the rest fails, with
    // the signal of a closed pipe held off in this thread.
    sigset_t pipeSignal;
    sigemptyset(&pipeSignal);
    sigaddset(&pipeSignal, SIGPIPE);
    ::pthread_sigmask(SIG_BLOCK, &pipeSignal, nullptr);
    for (size_t at = 0; at < bytes.size();) {
      const ssize_t written = ::write(pipe[1], bytes.data() + at, bytes.size() - at);
      if (written <= 0) break;
      at += static_cast<size_t>(written);
    }
    ::close(pipe[1]);
  });
  InputRead read = ReadAll(pipe[0], kMost);
  ::close(pipe[0]);
  writer.join();
  return read;
}

TEST_P(ReadAllLimitTest, ReadsUpToTheLimitAndRefusesMore) {
  TempDir dir;
  std::string bytes(GetParam().size, 'x');
  for (size_t i = 0; i < bytes.size(); i += 7) bytes[i] = static_cast<char>('a' + i % 26);
  const InputRead read = ReadRow(GetParam(), dir, bytes);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.tooLarge, GetParam().tooLarge);
  EXPECT_TRUE(read.bytes == (GetParam().tooLarge ? "" : bytes)) << read.bytes.size();
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadAllLimitTest,
                         ::testing::Values(LimitCase{"EmptyFile", false, 0, false},
                                           LimitCase{"FileAtTheLimit", false, kMost, false},
                                           LimitCase{"FileAboveTheLimit", false, kMost + 1, true},
                                           LimitCase{"EmptyPipe", true, 0, false},
                                           LimitCase{"PipeAtTheLimit", true, kMost, false},
                                           LimitCase{"PipeAboveTheLimit", true, kMost + 1, true},
                                           LimitCase{"PipeFarAboveTheLimit", true, 9 * kMost,
                                                     true}),
                         test::RowName());

// Input that another program made non-blocking gives nothing for a while:
// the reading waits for the rest instead of failing.
TEST(ReadAll, WaitsForNonBlockingInput) {
  int pipe[2];
  ASSERT_EQ(::pipe(pipe), 0);
  ASSERT_EQ(::fcntl(pipe[0], F_SETFL, ::fcntl(pipe[0], F_GETFL) | O_NONBLOCK), 0);
  std::thread writer([&] {
    for (const char* piece : {"{x1}, ", "{-x1, x2}", "\n{x3}\n"}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
      EXPECT_GT(::write(pipe[1], piece, std::char_traits<char>::length(piece)), 0);
    }
    ::close(pipe[1]);
  });
  const InputRead read = ReadAll(pipe[0], kMost);
  writer.join();
  ::close(pipe[0]);
  EXPECT_EQ(read.error, 0);
  EXPECT_EQ(read.bytes, "{x1}, {-x1, x2}\n{x3}\n");
}

TEST(ReadAll, GivesTheSystemsErrorForInputThatCannotBeRead) {
  TempDir dir;
  const int folder = ::open(dir.Path().c_str(), O_RDONLY | O_DIRECTORY);
  const InputRead read = ReadAll(folder, kMost);
  ::close(folder);
  EXPECT_EQ(read.error, EISDIR);
  EXPECT_EQ(read.bytes, "");
}

}  // namespace
}  // namespace quarnelle
