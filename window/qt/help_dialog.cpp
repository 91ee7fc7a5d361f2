#include "window/qt/help_dialog.hpp"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QVBoxLayout>
#include <algorithm>

#include "window/qt/qt_text.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

// The width the help's lines are wrapped to when it opens, and the least
// room it can be made to take, in characters and lines of its font.
constexpr int kColumns = 84;
constexpr int kLeastColumns = 30;
constexpr int kLeastLines = 6;
// Room kept on the screen for the dialog's frame and title bar.
constexpr QSize kFrameRoom{16, 48};

}  // namespace

HelpDialog::HelpDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), folder_(folder), text_(new QTextEdit(this)) {
  setWindowTitle(FromUtf8(kHelpTitle));
  text_->setPlainText(FromUtf8(HelpDialogText()));
  text_->setReadOnly(true);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  about_ = buttons->addButton(FromUtf8(kAbout), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(about_, &QPushButton::clicked, this, &HelpDialog::ShowAbout);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);

  // It opens at the size that shows the whole text wrapped to kColumns,
  // within the screen, and can then be made larger or smaller.
  const QFontMetrics metrics(text_->font());
  const int frame = 2 * text_->frameWidth();
  const int width = metrics.averageCharWidth() * kColumns;
  QTextDocument measure;
  measure.setDefaultFont(text_->font());
  measure.setPlainText(text_->toPlainText());
  measure.setTextWidth(width);
  const int height = static_cast<int>(measure.size().height());
  text_->setMinimumSize(width + frame, height + frame);
  const QSize fits = sizeHint();
  text_->setMinimumSize(metrics.averageCharWidth() * kLeastColumns + frame,
                        metrics.lineSpacing() * kLeastLines + frame);
  const QScreen* screen = parent != nullptr && parent->screen() != nullptr
                              ? parent->screen()
                              : QGuiApplication::primaryScreen();
  resize(fits.boundedTo(screen->availableGeometry().size() - kFrameRoom));
}

void HelpDialog::ShowAbout() {
  auto* box = new QMessageBox(QMessageBox::Information, FromUtf8(kAboutTitle),
                              FromUtf8(AboutText(folder_.toStdString())), QMessageBox::Ok, this);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace quarnelle
