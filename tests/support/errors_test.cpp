/*
 * Checks the German texts that SystemReason gives for errno values, and what a FileError hands
 * out. A table of codes runs through one parameterised test, which compares the text with that of
 * strerror to tell a German reason from the fallback. A code outside the table then shows the
 * fallback itself, and the reason of a FileError is held against SystemReason, so both share one
 * wording.
 */
#include "support/errors.hpp"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct ReasonCase {
  const char* name;
  int error;
};

class GermanReasonTest : public ::testing::TestWithParam<ReasonCase> {};

// The programs run in the C locale, where the system's texts are English.
TEST_P(GermanReasonTest, IsNotTheSystemsEnglishText) {
  const std::string reason = SystemReason(GetParam().error);
  EXPECT_FALSE(reason.empty());
  // A code without a German text gets that of strerror, so equality here means that SystemReason
  // does not know the code of this row.
  EXPECT_NE(reason, std::strerror(GetParam().error));
  // The reason becomes part of a longer sentence, such as the one Typesetting::NotStarted gives
  // for EACCES, so it has to stay on one line.
  EXPECT_EQ(reason.find('\n'), std::string::npos);
  EXPECT_NE(reason.back(), '.') << "the messages put the full stop";
}

// What opening, reading, writing, syncing, renaming and removing files,
// polling standard input and output and starting pdflatex can give.
INSTANTIATE_TEST_SUITE_P(
    Errors, GermanReasonTest,
    ::testing::Values(ReasonCase{"NoSuchFile", ENOENT}, ReasonCase{"NotAFolder", ENOTDIR},
                      ReasonCase{"NoPermission", EACCES}, ReasonCase{"NotPermitted", EPERM},
                      ReasonCase{"IsAFolder", EISDIR}, ReasonCase{"DiskFull", ENOSPC},
                      ReasonCase{"ReadOnly", EROFS}, ReasonCase{"Quota", EDQUOT},
                      ReasonCase{"NameTooLong", ENAMETOOLONG}, ReasonCase{"FileTooLarge", EFBIG},
                      ReasonCase{"InputOutput", EIO}, ReasonCase{"TryAgain", EAGAIN},
                      ReasonCase{"BadDescriptor", EBADF}, ReasonCase{"BrokenPipe", EPIPE},
                      ReasonCase{"Interrupted", EINTR}, ReasonCase{"Invalid", EINVAL},
                      ReasonCase{"NoDeviceOrAddress", ENXIO}, ReasonCase{"NoDevice", ENODEV},
                      ReasonCase{"Busy", EBUSY}, ReasonCase{"TextBusy", ETXTBSY},
                      ReasonCase{"Exists", EEXIST}, ReasonCase{"FolderNotEmpty", ENOTEMPTY},
                      ReasonCase{"OtherFileSystem", EXDEV}, ReasonCase{"TooManyLinks", EMLINK},
                      ReasonCase{"SymbolicLoop", ELOOP}, ReasonCase{"ProcessFiles", EMFILE},
                      ReasonCase{"SystemFiles", ENFILE}, ReasonCase{"NoMemory", ENOMEM},
                      ReasonCase{"Overflow", EOVERFLOW}, ReasonCase{"NoSeek", ESPIPE},
                      ReasonCase{"Stale", ESTALE}, ReasonCase{"TimedOut", ETIMEDOUT},
                      ReasonCase{"NotSupported", ENOTSUP},
                      ReasonCase{"ConnectionReset", ECONNRESET},
                      ReasonCase{"NotConnected", ENOTCONN}, ReasonCase{"ArgumentsTooLong", E2BIG},
                      ReasonCase{"NoProgram", ENOEXEC}),
    test::RowName());

// EDOM reports a mathematical domain error, which file and process calls do not give, so it can
// stand for the codes left without a German text.
TEST(SystemReason, AnotherCodeGetsTheSystemsText) {
  EXPECT_EQ(SystemReason(EDOM), std::strerror(EDOM));
}

TEST(FileError, NamesThePathTheActionAndTheReason) {
  const FileError error(FileError::Action::Write, "AUSGABE.TEX", ENOSPC);
  EXPECT_EQ(error.Path(), "AUSGABE.TEX");
  EXPECT_EQ(error.SystemError(), ENOSPC);
  EXPECT_EQ(error.Reason(), SystemReason(ENOSPC));
}

}  // namespace
}  // namespace quarnelle
