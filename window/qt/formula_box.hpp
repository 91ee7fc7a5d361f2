// The formula box: a plain text box that takes a dropped (or pasted) file
// as the file to read rather than as its address, keeps a dropped text a
// text, offers the window's formula-file entries in its context menu, and
// asks for the height of some lines of formulas at the window's font (the
// window sets its width).
#pragma once

#include <QList>
#include <QPlainTextEdit>
#include <QUrl>
#include <functional>

namespace quarnelle {

class FormulaBox : public QPlainTextEdit {
 public:
  explicit FormulaBox(QWidget* parent);

  // Gets the files dropped or pasted, one or more; the box inserts nothing.
  std::function<void(const QList<QUrl>&)> filesDropped;

  // Entries added below the box's own in its context menu.
  void AddMenuActions(QList<QAction*> actions) { menuActions_ = std::move(actions); }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  bool canInsertFromMimeData(const QMimeData* source) const override;
  void insertFromMimeData(const QMimeData* source) override;
  void contextMenuEvent(QContextMenuEvent* event) override;

 private:
  // The height that shows so many lines of the box's font, with its frame.
  int LinesHeight(int lines) const;

  QList<QAction*> menuActions_;
};

}  // namespace quarnelle
