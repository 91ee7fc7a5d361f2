#include "window/qt/formula_box.hpp"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMimeData>
#include <QScrollBar>
#include <memory>

namespace quarnelle {
namespace {

// The room the box asks for, and the least it takes when the window is
// small, in lines of its font.
constexpr int kShownLines = 14;
constexpr int kLeastLines = 3;

// The local files among what was dropped or pasted.
QList<QUrl> LocalFiles(const QMimeData* source) {
  QList<QUrl> files;
  if (!source->hasUrls()) return files;
  for (const QUrl& url : source->urls()) {
    if (url.isLocalFile()) files << url;
  }
  return files;
}

}  // namespace

FormulaBox::FormulaBox(QWidget* parent) : QPlainTextEdit(parent) {
  // A line of the box is a line of the input, as the messages count them;
  // a longer line scrolls. Qt's word wrap would break inside a literal or
  // an arrow ("{-x11}", "p->q").
  setLineWrapMode(QPlainTextEdit::NoWrap);
}

int FormulaBox::LinesHeight(int lines) const {
  const int frame = 2 * frameWidth() + static_cast<int>(2 * document()->documentMargin());
  return fontMetrics().lineSpacing() * lines + frame;
}

QSize FormulaBox::sizeHint() const {
  return {QPlainTextEdit::sizeHint().width(), LinesHeight(kShownLines)};
}

QSize FormulaBox::minimumSizeHint() const {
  return {verticalScrollBar()->sizeHint().width() * 4, LinesHeight(kLeastLines)};
}

bool FormulaBox::canInsertFromMimeData(const QMimeData* source) const {
  return !LocalFiles(source).isEmpty() || QPlainTextEdit::canInsertFromMimeData(source);
}

void FormulaBox::insertFromMimeData(const QMimeData* source) {
  const QList<QUrl> files = LocalFiles(source);
  if (files.isEmpty()) {
    QPlainTextEdit::insertFromMimeData(source);
  } else if (filesDropped) {
    filesDropped(files);
  }
}

void FormulaBox::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu(event->pos()));
  menu->addSeparator();
  menu->addActions(menuActions_);
  menu->exec(event->globalPos());
}

}  // namespace quarnelle
