// The preview beside the formula box: the PDF of the last run, typeset by
// the real pdflatex, as a user reads and moves it; what it says instead
// while pdflatex runs or when LaTeX fails; and that Qt's PDF libraries
// load only once it is first shown.
#include "window/qt/pdf_preview.hpp"

#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPlainTextEdit>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QSplitter>
#include <QTest>
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "support/shown_text.hpp"
#include "tests/test_helpers.hpp"
#include "tests/window_qt/window_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::TempDir;
using test::Window;

// Ticks the PDF box and starts a run of text, reported as dir/ausgabe;
// returns once pdflatex is done.
void StartTypeset(Window& w, const TempDir& dir, const std::string& text) {
  w.window.TypesetBox()->setChecked(true);
  w.window.SetText1(text);
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&w] { return !w.window.Typesetting(); }, 60000));
  QApplication::processEvents();
}

// The files the process holds open whose names end so.
int OpenFilesEndingIn(const std::string& end) {
  int open = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) {
    std::error_code error;
    const std::string target = std::filesystem::read_symlink(entry.path(), error).string();
    if (!error && target.size() >= end.size() &&
        target.compare(target.size() - end.size(), end.size(), end) == 0) {
      ++open;
    }
  }
  return open;
}

// The PDF box shows the preview beside the formula box and hides it
// again; the window's least size stays, since the preview can shrink to
// nothing.
TEST(PdfPreview, ThePdfBoxShowsItBesideTheFormulas) {
  Window w;
  EXPECT_EQ(w.window.Preview(), nullptr) << "not made before it is shown";
  const QSize least = w.window.minimumSize();
  w.window.TypesetBox()->setChecked(true);
  PdfPreview* preview = w.window.Preview();
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(preview->Widget()->isVisible());
  EXPECT_EQ(preview->Line(), FromUtf8(kPreviewWaiting));
  EXPECT_GT(preview->Widget()->x(), w.window.Text1Box()->geometry().right()) << "beside it";
  EXPECT_EQ(preview->Widget()->y(), w.window.Text1Box()->y());
  EXPECT_GT(preview->Widget()->width(), w.window.width() / 3);
  EXPECT_TRUE(w.window.screen()->availableGeometry().contains(w.window.frameGeometry()));
  EXPECT_EQ(w.window.minimumSize(), least);
  EXPECT_TRUE(w.window.Split()->isCollapsible(1));
  EXPECT_FALSE(w.window.Split()->isCollapsible(0)) << "the formulas stay";
  w.window.resize(w.window.minimumSize());
  EXPECT_EQ(test::Clipped(w.window), std::vector<std::string>{}) << "least size";
  w.window.TypesetBox()->setChecked(false);
  EXPECT_FALSE(preview->Widget()->isVisible());
  w.window.TypesetBox()->setChecked(true);
  EXPECT_EQ(w.window.Preview(), preview) << "made once";
}

// The window on a wide screen with the preview shown and hidden again:
// prints what differs from what is expected; 0 when the window grew by
// the preview with the formula box as wide as before, and gave the room
// back.
int ScenarioPreviewRoom(const std::filesystem::path&) {
  Window w;
  const int width = w.window.width();
  const int boxWidth = w.window.Text1Box()->width();
  w.window.TypesetBox()->setChecked(true);
  QApplication::processEvents();
  const int shown = w.window.width();
  const int shownBox = w.window.Text1Box()->width();
  w.window.TypesetBox()->setChecked(false);
  QApplication::processEvents();
  std::cout << "window " << width << ", with the preview " << shown << ", again "
            << w.window.width() << "; formula box " << boxWidth << ", with the preview " << shownBox
            << std::endl;
  return shown > width && shownBox == boxWidth && w.window.width() == width ? 0 : 1;
}
const bool kRoomScenario = test::RegisterScenario("preview-room", ScenarioPreviewRoom);

TEST(PdfPreview, TheWindowGrowsByItWhereTheScreenHasRoom) {
  TempDir dir;
  const test::ChildEnd outcome =
      test::RunScenario("preview-room", dir, test::ScreenEnvironment(dir, 1920, 1080, 1));
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

// The PDF of a run, made by pdflatex, fitted to the width at its first
// page; the keys move it and zoom it while it has the focus; a new run's
// PDF replaces it at its first page, and no file stays open.
TEST(PdfPreview, ShowsTheRunsPdfAndMovesAndZoomsWithTheKeys) {
  if (std::system("command -v pdflatex > /dev/null 2>&1") != 0) {
    GTEST_SKIP() << "pdflatex is not installed (make typeset-deps installs it)";
  }
  TempDir dir;
  Window w;
  w.Activate();
  // pdflatex is on its way: the preview says so.
  w.window.TypesetBox()->setChecked(true);
  w.window.SetText1(test::ChainFormula(30));
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  ASSERT_TRUE(w.window.Typesetting());
  EXPECT_EQ(w.window.Preview()->Line(), FromUtf8(kTypesetting));
  ASSERT_TRUE(QTest::qWaitFor([&w] { return !w.window.Typesetting(); }, 60000));
  QApplication::processEvents();
  PdfPreview* preview = w.window.Preview();
  const int pages = preview->PageCount();
  ASSERT_GE(pages, 3) << preview->Line().toStdString();
  EXPECT_EQ(preview->Page(), 0);
  EXPECT_EQ(preview->Line(), QString("Seite 1 von %1").arg(pages));
  EXPECT_EQ(OpenFilesEndingIn("AUSGABE.pdf"), 0) << "the PDF is read into memory and closed";

  QWidget* view = preview->View();
  view->setFocus();
  const double fitted = preview->Zoom();
  EXPECT_GT(fitted, 0.2);
  // A page of the report is taller than the preview: some steps of it.
  const QScrollBar* bar = static_cast<QAbstractScrollArea*>(view)->verticalScrollBar();
  for (int step = 1; step <= 3; ++step) {
    QTest::keyClick(view, Qt::Key_PageDown);
    EXPECT_EQ(bar->value(), std::min(step * bar->pageStep(), bar->maximum()))
        << "Page Down scrolls a screen";
  }
  QApplication::processEvents();
  EXPECT_GE(preview->Page(), 1) << "and reaches the next page";
  QTest::keyClick(view, Qt::Key_End);
  QApplication::processEvents();
  EXPECT_EQ(preview->Page(), pages - 1) << "End goes to the last page";
  EXPECT_EQ(preview->Line(), QString("Seite %1 von %1").arg(pages));
  QTest::keyClick(view, Qt::Key_Home);
  QApplication::processEvents();
  EXPECT_EQ(preview->Page(), 0);

  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(preview->Zoom(), fitted * 1.25, 0.001);
  QTest::keyClick(view, Qt::Key_Plus, Qt::ControlModifier);
  EXPECT_NEAR(preview->Zoom(), fitted * 1.25 * 1.25, 0.001);
  QTest::keyClick(view, Qt::Key_Minus, Qt::ControlModifier);
  EXPECT_NEAR(preview->Zoom(), fitted * 1.25, 0.001);
  QTest::keyClick(view, Qt::Key_0, Qt::ControlModifier);
  EXPECT_NEAR(preview->Zoom(), fitted, 0.001) << "fitted to the width again";

  // The next run's PDF, of one formula, at its first page.
  QTest::keyClick(view, Qt::Key_End);
  QApplication::processEvents();
  StartTypeset(w, dir, "{x1}, {-x1}");
  EXPECT_EQ(preview->PageCount(), 1);
  EXPECT_EQ(preview->Page(), 0);
  EXPECT_EQ(preview->Line(), "Seite 1 von 1");
}

// When LaTeX fails, or there is no pdflatex, the preview says what the
// status line says, in place of a PDF.
TEST(PdfPreview, SaysWhatWentWrongAsTheStatusLineDoes) {
  for (const char* fake : {"error", ""}) {
    TempDir dir;
    const test::FakePdflatexOnPath pdflatex(dir, fake);
    Window w;
    StartTypeset(w, dir, "{x1}");
    const QString status = test::StatusShown(w.window);
    const QString said = w.window.Preview()->Line();
    EXPECT_FALSE(said.isEmpty());
    EXPECT_TRUE(status.endsWith(" · " + said))
        << status.toStdString() << " | " << said.toStdString();
    EXPECT_TRUE(said.contains(*fake != '\0' ? "Undefined control sequence" : "texlive-latex-base"))
        << said.toStdString();
    EXPECT_EQ(w.window.Preview()->PageCount(), 0);
  }
}

// A PDF that pdflatex made but the preview cannot read (the fake's is the
// word PDF): the status line names it as made, and the preview says in
// its place that it cannot read it and where it is.
TEST(PdfPreview, APdfItCannotReadIsSaidInItsPlace) {
  TempDir dir;
  const test::FakePdflatexOnPath pdflatex(dir, "pdf");
  Window w;
  StartTypeset(w, dir, "{x1}");
  ASSERT_EQ(test::ReadFile(dir / "AUSGABE.pdf"), "PDF\n");
  EXPECT_TRUE(test::StatusShown(w.window).contains(FromUtf8(kTypeset)))
      << test::StatusShown(w.window).toStdString();
  EXPECT_EQ(w.window.Preview()->Line().toStdString(), kPdfUnreadable);
  EXPECT_EQ(w.window.Preview()->PageCount(), 0);
}

// A run that writes its report ends pdflatex on the former one: the
// preview waits for that PDF no longer.
TEST(PdfPreview, ANewRunEndsTheWaitForTheFormerPdf) {
  TempDir dir;
  const test::FakePdflatexOnPath pdflatex(dir, "wait");
  Window w;
  w.window.TypesetBox()->setChecked(true);
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  ASSERT_TRUE(w.window.Typesetting());
  EXPECT_EQ(w.window.Preview()->Line(), FromUtf8(kTypesetting));
  w.window.TypesetBox()->setChecked(false);
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  EXPECT_FALSE(w.window.Typesetting());
  EXPECT_EQ(w.window.Preview()->Line(), FromUtf8(kPreviewWaiting));
}

// The window on its own: whether Qt's PDF library is loaded when the
// window has been painted, and after the PDF box is ticked; 0 when it is
// loaded only then.
int ScenarioPreviewLoads(const std::filesystem::path&) {
  const auto loaded = [] {
    std::ifstream maps("/proc/self/maps");
    const std::string all((std::istreambuf_iterator<char>(maps)), std::istreambuf_iterator<char>());
    return all.find("libQt6Pdf") != std::string::npos;
  };
  Window w;
  QApplication::processEvents();
  const bool before = loaded();
  w.window.TypesetBox()->setChecked(true);
  const bool after = loaded();
  std::cout << "loaded before " << before << ", after " << after << std::endl;
  return !before && after ? 0 : 1;
}
const bool kScenarios = test::RegisterScenario("preview-loads", ScenarioPreviewLoads);

TEST(PdfPreview, QtsPdfLibraryLoadsWhenThePreviewIsFirstShown) {
  TempDir dir;
  const test::ChildEnd outcome = test::RunScenario("preview-loads", dir);
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

// The window without the preview's module beside it: prints what the
// preview says; 0 when it says that it cannot be loaded and why, and a
// run goes on as without it.
int ScenarioPreviewMissing(const std::filesystem::path& dir) {
  Window w;
  w.window.TypesetBox()->setChecked(true);
  const QString said = w.window.Preview()->Line();
  std::cout << said.toStdString() << std::endl;
  w.window.SetText2((dir / "ausgabe").string());
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  const bool written = std::filesystem::exists(dir / "AUSGABE.TEX");
  const QString head = FromUtf8(kPreviewMissing).section(QStringLiteral("%1"), 0, 0);
  return said.startsWith(head) && said.size() > head.size() + 5 && written ? 0 : 1;
}
const bool kMissingScenario = test::RegisterScenario("preview-missing", ScenarioPreviewMissing);

TEST(PdfPreview, WithoutItsModuleThePreviewSaysWhy) {
  TempDir dir;
  // This binary in a folder of its own, where no module lies beside it.
  std::filesystem::create_directory(dir / "bin");
  const std::filesystem::path copy = dir / "bin" / "window-tests";
  std::filesystem::copy_file(QCoreApplication::applicationFilePath().toStdString(), copy);
  const test::ChildEnd outcome =
      test::RunScenario("preview-missing", dir, QProcessEnvironment::systemEnvironment(),
                        QString::fromStdString(copy.string()));
  EXPECT_FALSE(outcome.crashed);
  EXPECT_EQ(outcome.exitCode, 0) << outcome.output;
}

}  // namespace
}  // namespace quarnelle
