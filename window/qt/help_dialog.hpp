// The help that F1 shows: the notation, what becomes of what cannot be
// read, and the keys, in a box of its own beside the window, which goes on
// working; its "Über" button names the version, the licence and where the
// report is written. It opens at the size that shows its whole text
// without scrolling where the screen has room.
#pragma once

#include <QDialog>
#include <QString>

class QTextEdit;
class QPushButton;

namespace quarnelle {

class HelpDialog : public QDialog {
 public:
  // folder: where a report of a name without a folder goes.
  HelpDialog(const QString& folder, QWidget* parent);

  QTextEdit* Text() const { return text_; }
  QPushButton* AboutButton() const { return about_; }

 private:
  void ShowAbout();

  QString folder_;
  QTextEdit* text_;
  QPushButton* about_;
};

}  // namespace quarnelle
