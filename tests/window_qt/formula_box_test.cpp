// Formula files in the real window: Ctrl+O and a file dropped onto the box
// read one into it, Ctrl+Shift+S writes the box to one, and the button
// beside the name box chooses the report's name.
#include <gtest/gtest.h>

#include <QApplication>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "tests/test_helpers.hpp"
#include "tests/window_qt/window_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

using test::Message;
using test::ReadFile;
using test::TempDir;
using test::Window;

// A file that is no UTF-8: the box stays as it was, and the message names
// the place.
TEST(FormulaBox, CtrlOReadsAFileIntoTheBoxAsOneUndoableEdit) {
  TempDir dir;
  test::WriteFile(dir / "blatt.txt", "{¬p, q}, {p}\r\n(p ∧ q → r)\r\n");
  test::WriteFile(dir / "latin1.txt", "{p, \xE4}");
  Window w;
  w.Activate();
  const QString before = w.window.Text1Box()->toPlainText();
  QString title;
  test::WhenShows<QFileDialog>([&dir, &title](QFileDialog* dialog) {
    title = dialog->windowTitle();
    test::Choose(dialog, dir / "blatt.txt");
  });
  QTest::keyClick(w.window.Text1Box(), Qt::Key_O, Qt::ControlModifier);
  const QString read = QString::fromUtf8("{¬p, q}, {p}\n(p ∧ q → r)\n");
  EXPECT_TRUE(QTest::qWaitFor([&w, &read] { return w.window.Text1Box()->toPlainText() == read; }))
      << w.window.Text1Box()->toPlainText().toStdString();
  EXPECT_EQ(title, "Formeln öffnen");
  QTest::keyClick(w.window.Text1Box(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), before) << "one edit";

  Message shown;
  w.Activate();
  test::WhenFileDialogShows(dir / "latin1.txt");
  test::WhenMessageShows(shown);
  QTest::keyClick(w.window.Text1Box(), Qt::Key_O, Qt::ControlModifier);
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }));
  EXPECT_TRUE(shown.text.contains("ist kein UTF-8-Text: Zeile 1, Zeichen 5."))
      << shown.text.toStdString();
  EXPECT_EQ(shown.format, Qt::PlainText);
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), before);
}

// Drops as a file manager and an editor make them: a file with its address
// and its path as text, and a text alone.
void Drop(QPlainTextEdit* box, QMimeData* data) {
  QWidget* target = box->viewport();
  const QPoint at = target->rect().center();
  QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &enter);
  QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(target, &drop);
}

TEST(FormulaBox, ADroppedFileIsReadAndADroppedTextStaysAText) {
  TempDir dir;
  test::WriteFile(dir / "a.txt", "{x1}, {-x1}\n");
  test::WriteFile(dir / "b.txt", "{x2}\n");
  Window w;
  const auto file = [&dir](std::initializer_list<const char*> names) {
    auto* data = new QMimeData;
    QList<QUrl> urls;
    for (const char* name : names)
      urls << QUrl::fromLocalFile(QString::fromStdString((dir / name).string()));
    data->setUrls(urls);
    data->setText(urls.front().toLocalFile());
    return data;
  };
  std::unique_ptr<QMimeData> one(file({"a.txt"}));
  Drop(w.window.Text1Box(), one.get());
  EXPECT_TRUE(QTest::qWaitFor([&w] {
    return w.window.Text1Box()->toPlainText() == "{x1}, {-x1}\n";
  })) << w.window.Text1Box()->toPlainText().toStdString();

  Message shown;
  test::WhenMessageShows(shown);
  std::unique_ptr<QMimeData> two(file({"a.txt", "b.txt"}));
  Drop(w.window.Text1Box(), two.get());
  EXPECT_TRUE(QTest::qWaitFor([&shown] { return !shown.text.isEmpty(); }));
  EXPECT_EQ(shown.text, FromUtf8(kOneFileAtATime));
  EXPECT_EQ(w.window.Text1Box()->toPlainText(), "{x1}, {-x1}\n");

  auto text = std::make_unique<QMimeData>();
  text->setText("{x9}");
  Drop(w.window.Text1Box(), text.get());
  EXPECT_TRUE(w.window.Text1Box()->toPlainText().contains("{x9}"))
      << w.window.Text1Box()->toPlainText().toStdString();
  EXPECT_TRUE(w.window.Text1Box()->toPlainText().contains("{x1}, {-x1}"));
}

// Over a file that stands, after the dialog's question, which is German
// as the rest of the window.
TEST(FormulaBox, CtrlShiftSWritesTheBoxAsUtf8) {
  TempDir dir;
  test::WriteFile(dir / "blatt.txt", "former");
  Window w;
  w.Activate();
  w.window.Text1Box()->setPlainText(QString::fromUtf8("{¬p}, {p}\n(q → r)"));
  for (const char* name : {"neu.txt", "blatt.txt"}) {
    test::WhenFileDialogShows(dir / name);
    QString asked;
    if (std::string(name) == "blatt.txt") {
      test::WhenShows<QMessageBox>([&asked](QMessageBox* box) {
        asked = box->text();
        box->button(QMessageBox::Yes)->click();
      });
    }
    QTest::keyClick(w.window.Text1Box(), Qt::Key_S, Qt::ControlModifier | Qt::ShiftModifier);
    EXPECT_TRUE(QTest::qWaitFor([&dir, name] {
      return std::filesystem::exists(dir / name) && ReadFile(dir / name) != "former";
    }));
    EXPECT_EQ(ReadFile(dir / name), "{¬p}, {p}\n(q → r)") << name;
    if (std::string(name) == "blatt.txt") {
      EXPECT_TRUE(asked.contains(QString::fromUtf8("überschrieben"))) << asked.toStdString();
    }
    w.Activate();
  }
  EXPECT_EQ(test::FilesIn(dir.Path()), (std::vector<std::string>{"blatt.txt", "neu.txt"}));

  Message shown;
  test::WhenMessageShows(shown);
  w.window.SaveFormulaFile(QString::fromStdString((dir / "fehlt" / "blatt.txt").string()));
  EXPECT_TRUE(shown.text.contains("blatt.txt“ konnte nicht gespeichert werden"))
      << shown.text.toStdString();
}

// Both entries stand in the box's context menu too, below Qt's own, which
// are German as the rest of the window.
TEST(FormulaBox, ContextMenuHoldsTheFileEntriesAndQtsOwnInGerman) {
  Window w;
  QStringList entries;
  test::WhenShows<QMenu>([&entries](QMenu* menu) {
    for (const QAction* action : menu->actions()) entries << action->text();
    menu->close();
  });
  QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5),
                          w.window.Text1Box()->viewport()->mapToGlobal(QPoint(5, 5)));
  QApplication::sendEvent(w.window.Text1Box()->viewport(), &event);
  ASSERT_FALSE(entries.isEmpty());
  EXPECT_TRUE(entries.front().startsWith(QString::fromUtf8("&Rückgängig")))
      << entries.front().toStdString();
  EXPECT_EQ(entries.mid(entries.size() - 2),
            (QStringList{FromUtf8(kOpenFormulas), FromUtf8(kSaveFormulas)}));
}

// The button beside the name box fills it from a dialog: relative below the
// folder the program started in, as a typed name is, and whole elsewhere.
TEST(FormulaBox, TheNameButtonFillsTheNameBox) {
  TempDir dir;
  TempDir elsewhere;
  std::filesystem::create_directory(dir / "blatt3");
  const test::InFolder inFolder(dir.Path());
  Window w;
  for (const auto& choice : {std::pair{dir / "blatt3" / "loesung", std::string("blatt3/loesung")},
                             std::pair{elsewhere / "x", (elsewhere / "x").string()}}) {
    const std::string& shown = choice.second;
    test::WhenFileDialogShows(choice.first);
    QTest::mouseClick(w.window.ChooseNameButton(), Qt::LeftButton);
    EXPECT_TRUE(QTest::qWaitFor([&w, &shown] { return w.window.Text2() == shown; }))
        << w.window.Text2();
  }
}

}  // namespace
}  // namespace quarnelle
