/*
 * Checks that WriteGathered brings a list of parts out completely and in order through a writing
 * function that takes less than it is offered. The function is a simulated system that collects
 * the bytes in a string, so the result can be compared with the joined parts, or with their prefix
 * when the system refuses.
 */
#include "support/gathered_write.hpp"

#include <gtest/gtest.h>
#include <sys/uio.h>

#include <cerrno>
#include <string>
#include <string_view>
#include <vector>

namespace quarnelle {
namespace {

// A system that writes at most most characters per call, is interrupted
// before every third call and refuses for good once it holds failAt.
struct System {
  explicit System(size_t mostPerCall, size_t failure = std::string::npos)
      : most(mostPerCall), failAt(failure) {}
  size_t most;
  size_t failAt;
  std::string written;
  int calls = 0;
  // Answers as writev does, with the number of bytes taken or with -1 and errno. An interrupted
  // call takes nothing, so the caller has to repeat it with the same bytes.
  ssize_t operator()(const iovec* vectors, int count) {
    if (++calls % 3 == 0) {
      errno = EINTR;
      return -1;
    }
    if (written.size() >= failAt) {
      errno = EIO;
      return -1;
    }
    const size_t before = written.size();
    // The cap at failAt makes the prefix exact: with failAt 2 the first call takes "a" and the "b"
    // of "bc", and the next one is refused. The check above keeps the subtraction from wrapping.
    const size_t room = std::min(most, failAt - before);
    for (int k = 0; k < count && written.size() - before < room; ++k) {
      const size_t take = std::min(vectors[k].iov_len, room - (written.size() - before));
      written.append(static_cast<const char*>(vectors[k].iov_base), take);
    }
    return static_cast<ssize_t>(written.size() - before);
  }
};

// Parts of every kind: empty ones, one character, more parts than one call
// takes, and a long one.
std::vector<std::string> Parts() {
  std::vector<std::string> parts = {"", "a", "", "bc"};
  for (int k = 0; k < 150; ++k) {
    parts.push_back(std::string(static_cast<size_t>(k % 7), static_cast<char>('d' + k % 20)));
  }
  parts.push_back(std::string(100000, 'z'));
  parts.push_back("");
  parts.push_back("end");
  return parts;
}

TEST(GatheredWrite, WritesEveryPartInOrderHoweverLittleACallTakes) {
  const std::vector<std::string> texts = Parts();
  const std::vector<std::string_view> parts(texts.begin(), texts.end());
  std::string expected;
  for (const std::string& text : texts) expected += text;
  for (const size_t most : {size_t{1}, size_t{5}, size_t{4096}, std::string::npos}) {
    System system(most);
    EXPECT_TRUE(WriteGathered(parts, [&system](const iovec* v, int n) { return system(v, n); }))
        << most;
    // Compared inside EXPECT_TRUE, so that a failure does not print both texts of over 100000
    // characters.
    EXPECT_TRUE(system.written == expected) << most;
  }
  System none(1);
  EXPECT_TRUE(WriteGathered({}, [&none](const iovec* v, int n) { return none(v, n); }));
  EXPECT_EQ(none.calls, 0);
}

TEST(GatheredWrite, AFailureEndsTheWritingAfterAPrefix) {
  const std::vector<std::string> texts = Parts();
  const std::vector<std::string_view> parts(texts.begin(), texts.end());
  std::string expected;
  for (const std::string& text : texts) expected += text;
  for (const size_t failAt : {size_t{0}, size_t{2}, size_t{300}, size_t{50000}}) {
    System system(4096, failAt);
    // Cleared so that the EIO found below must come from this run, not from the round before.
    errno = 0;
    EXPECT_FALSE(WriteGathered(parts, [&system](const iovec* v, int n) { return system(v, n); }));
    EXPECT_EQ(errno, EIO);
    EXPECT_EQ(system.written, expected.substr(0, failAt));
  }
}

}  // namespace
}  // namespace quarnelle
