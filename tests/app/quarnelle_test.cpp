// The window program before its window: --help and --version answered and
// a missing display told without the window toolkit, so that they work on
// a machine without a desktop.
#include <gtest/gtest.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>
#include <string>

#include "tests/test_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;

struct ProgramCase {
  const char* name;
  QStringList arguments;
  const char* platform;  // QT_QPA_PLATFORM; null: not set
  int status;
  std::string output;  // standard output
  std::string error;   // standard error
};

class ProgramTest : public ::testing::TestWithParam<ProgramCase> {};

TEST_P(ProgramTest, AnswersWithoutADisplay) {
  QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
  // These three are taken out of the inherited environment so that a desktop on the test machine,
  // or its own platform choice, cannot change the result; the other variables stay as they are.
  for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
    environment.remove(name);
  }
  // This must follow the removals, or the row's platform would be removed too. A null platform
  // leaves the variable unset, which is not the same as setting it to an empty string.
  if (GetParam().platform != nullptr) environment.insert("QT_QPA_PLATFORM", GetParam().platform);
  QProcess program;
  program.setProcessEnvironment(environment);
  program.start(QUARNELLE_BIN, GetParam().arguments);
  // False here means that the program did not start or did not end within 30 seconds. The test
  // stops then, since there is no finished run to judge.
  ASSERT_TRUE(program.waitForFinished(30000));
  // QProcess gives a meaningful exit code only after a normal exit, so a crash is told apart here
  // first.
  EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "no abort";
  EXPECT_EQ(program.exitCode(), GetParam().status);
  // Both streams are compared whole, so one extra warning line fails the row.
  EXPECT_EQ(program.readAllStandardOutput().toStdString(), GetParam().output);
  EXPECT_EQ(program.readAllStandardError().toStdString(), GetParam().error);
}

const std::string kNoDisplayLine = std::string(kNoDisplay) + "\n";

INSTANTIATE_TEST_SUITE_P(
    Program, ProgramTest,
    ::testing::Values(ProgramCase{"HelpOnTheXPlatform", {"--help"}, "xcb", 0, ProgramHelp(), ""},
                      ProgramCase{"HelpShort", {"-h"}, nullptr, 0, ProgramHelp(), ""},
                      ProgramCase{"Version",
                                  {"--version"},
                                  "xcb",
                                  0,
                                  "quarnelle (Quarnelle) " QUARNELLE_VERSION "\n",
                                  ""},
                      ProgramCase{"WindowOnTheXPlatform", {}, "xcb", 1, "", kNoDisplayLine},
                      ProgramCase{"WindowOnQtsDefault", {}, nullptr, 1, "", kNoDisplayLine},
                      ProgramCase{"WindowOnWayland", {}, "wayland", 1, "", kNoDisplayLine}),
    test::RowName());

}  // namespace
}  // namespace quarnelle
