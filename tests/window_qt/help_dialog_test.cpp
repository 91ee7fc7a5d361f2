// The help that F1 shows, and its box about the program.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

#include "tests/window_qt/window_helpers.hpp"
#include "window/qt/help_dialog.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::Window;

// The help stands beside the window, which goes on working; its text is
// the notation of --help and the keys, its button the box about the
// program, with the version, the licence and where the report goes.
TEST(HelpDialog, F1ShowsTheHelpAndItsAboutBox) {
  Window w;
  w.Activate();
  QTest::keyClick(w.window.Text1Box(), Qt::Key_F1);
  HelpDialog* help = w.window.Help();
  ASSERT_NE(help, nullptr);
  EXPECT_TRUE(help->isVisible());
  EXPECT_FALSE(help->isModal());
  EXPECT_EQ(help->windowTitle(), FromUtf8(kHelpTitle));
  EXPECT_EQ(help->Text()->toPlainText(), FromUtf8(HelpDialogText()));
  EXPECT_TRUE(help->Text()->isReadOnly());
  // Qt's own button, German as the rest.
  const QDialogButtonBox* buttons = help->findChild<QDialogButtonBox*>();
  ASSERT_NE(buttons, nullptr);
  EXPECT_EQ(buttons->button(QDialogButtonBox::Close)->text(), QString::fromUtf8("Schließen"));

  test::Message shown;
  test::WhenShows<QMessageBox>([&shown](QMessageBox* box) {
    shown = {box->text(), box->textFormat()};
    EXPECT_EQ(box->windowTitle(), FromUtf8(kAboutTitle));
    box->accept();
  });
  QTest::mouseClick(help->AboutButton(), Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }));
  EXPECT_EQ(shown.text, FromUtf8(AboutText(QDir::currentPath().toStdString())));
  EXPECT_EQ(shown.format, Qt::PlainText);
  help->close();
  w.Activate();
  QTest::keyClick(w.window.Text1Box(), Qt::Key_F1);
  EXPECT_EQ(w.window.Help(), help) << "one help, shown again";
  EXPECT_TRUE(help->isVisible());
}

}  // namespace
}  // namespace quarnelle
