#include "tests/window_qt/window_helpers.hpp"

#include <QAbstractButton>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QToolButton>

#include "report/run_window.hpp"

namespace quarnelle::test {

void ProbedWindow::ProcessEvents() {
  ++calls;
  if (beforeEvents) beforeEvents(calls);
  QtWindow::ProcessEvents();
}

void ProbedWindow::SetCaption(std::string_view caption) {
  if (caption == kBusyCaption && Caption() != kBusyCaption) ++formulasStarted;
  QtWindow::SetCaption(caption);
}

Window::Window() {
  window.eventInterval = 0;
  window.Attach(form);
  window.Show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
}

void Window::Activate() {
  QApplication::setActiveWindow(&window);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
}

void PostClick(QWidget* widget) {
  const QPointF at = QRectF(widget->rect()).center();
  const QPointF global = widget->mapToGlobal(at);
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton,
                              Qt::NoModifier));
  QCoreApplication::postEvent(
      widget, new QMouseEvent(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton,
                              Qt::NoModifier));
}

void WhenMessageShows(Message& shown) {
  WhenShows<QMessageBox>([&shown](QMessageBox* box) {
    shown = {box->text(), box->textFormat()};
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
  });
}

Message ClickStartForAMessage(Window& w) {
  Message shown;
  WhenMessageShows(shown);
  QTest::mouseClick(w.window.Command1Button(), Qt::LeftButton);
  return shown;
}

void Choose(QFileDialog* dialog, const std::filesystem::path& path) {
  // The dialog leaves its name box alone while the box has the focus.
  if (QWidget* focused = dialog->focusWidget()) focused->clearFocus();
  dialog->selectFile(QString::fromStdString(path.string()));
  static_cast<QDialog*>(dialog)->accept();  // QFileDialog keeps its own accept protected
}

void WhenFileDialogShows(const std::filesystem::path& path) {
  WhenShows<QFileDialog>([path](QFileDialog* dialog) { Choose(dialog, path); });
}

QString StatusShown(const QtWindow& window) {
  QTextDocument document;
  document.setHtml(window.StatusLabel()->text());
  return document.toPlainText();
}

InFolder::InFolder(const std::filesystem::path& dir) {
  std::filesystem::current_path(dir);
}

InFolder::~InFolder() {
  std::filesystem::current_path(saved_);
}

Environment::Environment(const char* name, const std::string& value)
    : name_(name), saved_(qgetenv(name)), wasSet_(qEnvironmentVariableIsSet(name)) {
  qputenv(name, QByteArray::fromStdString(value));
}

Environment::~Environment() {
  if (wasSet_) {
    qputenv(name_, saved_);
  } else {
    qunsetenv(name_);
  }
}

std::vector<std::string> Clipped(QtWindow& window) {
  std::vector<std::string> clipped;
  const auto note = [&clipped](const QWidget* widget, const QString& text, const char* what) {
    clipped.push_back(std::string(widget->metaObject()->className()) + " \"" +
                      text.left(30).toStdString() + "\": " + what);
  };
  for (QLabel* label : window.findChildren<QLabel*>()) {
    if (label->text().isEmpty() || !label->isVisible()) continue;
    const QSize needs =
        label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
    if (needs.width() > label->width() || needs.height() > label->height()) {
      note(label, label->text(), "text needs more room");
    }
  }
  const QRect screen = window.screen()->availableGeometry();
  for (QAbstractButton* button : window.findChildren<QAbstractButton*>()) {
    if (!button->isVisible()) continue;
    // The Start button also reads "&Abbrechen" during a run.
    const QString shown = button->text();
    const bool start = button == window.Command1Button();
    QStringList texts{shown};
    if (start) texts << FromUtf8(kCancelCaption);
    for (const QString& text : texts) {
      button->setText(text);
      const QSize needs = button->sizeHint();
      if (needs.width() > button->width() || needs.height() > button->height()) {
        note(button, text, "text needs more room");
      }
    }
    button->setText(shown);
    if (!screen.contains(QRect(button->mapToGlobal(QPoint(0, 0)), button->size()))) {
      note(button, shown, "off the screen");
    }
  }
  for (QLineEdit* box : window.findChildren<QLineEdit*>()) {
    if (box->isVisible() && box->sizeHint().height() > box->height()) {
      note(box, box->text(), "lower than its text");
    }
  }
  if (!screen.contains(window.frameGeometry())) {
    clipped.push_back("the window is beyond the screen's free area");
  }
  return clipped;
}

}  // namespace quarnelle::test
