// The PDF box of the real window: after a run it typesets the report with
// the batch command's typesetting, under a pdflatex of the test's own that
// notes where it runs and with what.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QTest>
#include <filesystem>

#include "support/report_file.hpp"
#include "support/shown_text.hpp"
#include "tests/test_helpers.hpp"
#include "tests/window_qt/window_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::PrintTo;
using test::ReadFile;
using test::TempDir;

struct TypesetCase {
  const char* name;
  const char* fake;  // what the fake pdflatex does; empty: there is no pdflatex
  // Behind the outcome, with NAME for the report's path without .TEX and
  // LOG for the log's name as a message quotes it.
  std::string status;
  std::vector<std::string> files;
};

class TypesetTest : public ::testing::TestWithParam<TypesetCase> {};

TEST_P(TypesetTest, TypesetsTheReportAfterTheRun) {
  TempDir dir;
  const bool installed = *GetParam().fake != '\0';
  const test::FakePdflatexOnPath pdflatex(dir, GetParam().fake);
  std::filesystem::create_directory(dir / "blatt");
  test::Window w;
  w.window.SetText2((dir / "blatt" / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_FALSE(w.window.Typesetting()) << "the box is off at start";
  EXPECT_EQ(test::FilesIn(dir / "blatt"), std::vector<std::string>{"AUSGABE.TEX"});

  w.window.TypesetBox()->setChecked(true);
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  if (installed) {
    EXPECT_TRUE(test::StatusShown(w.window).endsWith(QString::fromUtf8(" · PDF wird gesetzt …")))
        << test::StatusShown(w.window).toStdString();
  }
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.window.Typesetting(); }, 10000));
  std::string expected = GetParam().status;
  const std::string name = (dir / "blatt" / "AUSGABE").string();
  for (const auto& [placeholder, text] :
       {std::pair<std::string, std::string>{"LOG", Quoted(name + ".log", Cut::KeepEnd)},
        {"NAME", name}}) {
    for (size_t at = expected.find(placeholder); at != std::string::npos;
         at = expected.find(placeholder)) {
      expected.replace(at, placeholder.size(), text);
    }
  }
  EXPECT_EQ(test::StatusShown(w.window).toStdString(), "1. unerfüllbar · " + expected);
  EXPECT_EQ(test::FilesIn(dir / "blatt"), GetParam().files) << "the private folder is gone";
  if (!installed) return;
  // Where pdflatex ran, with what, on what: the batch command's way.
  test::ExpectPdflatexRanBeside(dir, dir / "blatt" / "AUSGABE.TEX");
}

INSTANTIATE_TEST_SUITE_P(
    QtTypesetting, TypesetTest,
    ::testing::Values(
        TypesetCase{"PdfMade", "pdf", "Gesetzt: NAME.pdf", {"AUSGABE.TEX", "AUSGABE.pdf"}},
        TypesetCase{"LatexError",
                    "error",
                    "Geschrieben: NAME.TEX · LaTeX: ! Undefined control sequence. Das Protokoll "
                    "steht in LOG.",
                    {"AUSGABE.TEX", "AUSGABE.log"}},
        TypesetCase{"ErrorOnlyOnItsStandardError",
                    "toolong",
                    "Geschrieben: NAME.TEX · LaTeX: ! Unable to read an entire line. Das "
                    "Protokoll steht in LOG.",
                    {"AUSGABE.TEX", "AUSGABE.log"}},
        TypesetCase{"NoPdflatex",
                    "",
                    "Geschrieben: NAME.TEX · pdflatex ist nicht installiert; es kommt mit den "
                    "Debian-Paketen texlive-latex-base und texlive-lang-german (apt install "
                    "texlive-latex-base texlive-lang-german).",
                    {"AUSGABE.TEX"}}),
    test::RowName());

// A pdflatex on PATH that the system cannot start (no program at all): the
// status line says so, with the reason the toolkit gives, and the report
// stays alone.
TEST(QtTypesetting, APdflatexThatCannotStartIsSaid) {
  TempDir dir;
  std::filesystem::create_directories(dir / "bin");
  test::WriteFile(dir / "bin" / "pdflatex", std::string("\x7f"
                                                        "ELF, but no program",
                                                        20));
  std::filesystem::permissions(dir / "bin" / "pdflatex", std::filesystem::perms::owner_all);
  const test::Environment path("PATH", (dir / "bin").string());
  test::Window w;
  w.window.TypesetBox()->setChecked(true);
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.window.Typesetting(); }, 10000));
  const QString shown = test::StatusShown(w.window);
  EXPECT_TRUE(shown.contains(QString::fromUtf8(" · pdflatex lässt sich nicht starten: ")))
      << shown.toStdString();
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::vector<std::string>{"AUSGABE.TEX", "bin"}));
}

}  // namespace
}  // namespace quarnelle
