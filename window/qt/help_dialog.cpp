#include "window/qt/help_dialog.hpp"

#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "window/qt/qt_text.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

// The room the help asks for, in characters and lines of its font.
constexpr int kColumns = 72;
constexpr int kLines = 16;

}  // namespace

HelpDialog::HelpDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), folder_(folder), text_(new QPlainTextEdit(this)) {
  setWindowTitle(FromUtf8(kHelpTitle));
  text_->setPlainText(FromUtf8(HelpDialogText()));
  text_->setReadOnly(true);
  text_->setLineWrapMode(QPlainTextEdit::WidgetWidth);
  const QFontMetrics metrics(text_->font());
  text_->setMinimumSize(metrics.averageCharWidth() * kColumns, metrics.lineSpacing() * kLines);
  auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
  about_ = buttons->addButton(FromUtf8(kAbout), QDialogButtonBox::HelpRole);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(about_, &QPushButton::clicked, this, &HelpDialog::ShowAbout);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(text_);
  layout->addWidget(buttons);
}

void HelpDialog::ShowAbout() {
  auto* box = new QMessageBox(QMessageBox::Information, FromUtf8(kAboutTitle),
                              FromUtf8(AboutText(folder_.toStdString())), QMessageBox::Ok, this);
  box->setTextFormat(Qt::PlainText);
  box->setAttribute(Qt::WA_DeleteOnClose);
  box->open();
}

}  // namespace quarnelle
