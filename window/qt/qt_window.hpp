// The real window: Form1's controls as Qt widgets in Qt layouts, at the
// desktop's font and scale, and the window operations on them. It turns
// widget state into texts and back and hands clicks, Enter and close
// requests to WindowEvents; the run, the cancel and the exit logic stay in
// Form1. What the window does besides, around a run: it reads and writes
// formula files, typesets a written report when asked to
// (window/qt/qt_typesetting.hpp) and shows the PDF beside the formulas
// (window/qt/pdf_preview.hpp), shows the help (F1) and says in its status
// line what the last run did.
#pragma once

#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QString>
#include <QTimer>
#include <QUrl>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "window/window_ops.hpp"

class QAction;
class QCheckBox;
class QCloseEvent;
class QCoreApplication;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSplitter;
class QToolButton;

namespace quarnelle {

class FormulaBox;
class HelpDialog;
class PdfPreview;
class QtTypesetting;

class QtWindow : public QWidget, public WindowOps {
  Q_OBJECT

 public:
  QtWindow();
  ~QtWindow() override;

  // The handlers that clicks, Enter and close requests go to.
  void Attach(WindowEvents& events) { events_ = &events; }

  QPlainTextEdit* Text1Box() const;
  QLineEdit* Text2Box() const { return text2_; }
  QPushButton* Command1Button() const { return command1_; }
  QPushButton* Command2Button() const { return command2_; }
  QToolButton* ChooseNameButton() const { return chooseName_; }
  QCheckBox* TypesetBox() const { return typeset_; }
  QRadioButton* DeletionChoice() const { return deletion_; }
  QRadioButton* MarkingChoice() const { return marking_; }
  QLabel* FormulaLabel() const { return label1_; }
  QLabel* HelpLabel() const { return label2_; }
  QLabel* StatusLabel() const { return status_; }
  QLabel* OutputLabel() const { return label3_; }
  QAction* OpenAction() const { return open_; }
  QAction* SaveAction() const { return save_; }
  QAction* HelpAction() const { return help_; }
  // The help, once F1 has shown it.
  HelpDialog* Help() const { return helpDialog_; }
  // The formula box and, once the PDF box has been ticked, the preview.
  QSplitter* Split() const { return split_; }
  PdfPreview* Preview() const { return preview_; }

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override;
  const std::string& Command1Caption() const override { return command1Caption_; }
  void SetCommand1Caption(std::string_view caption) override;
  std::string_view Text1() const override;
  // Replaces the box's text in one edit of its document, which Ctrl+Z
  // undoes, under a wait cursor (hundreds of thousands of lines take the
  // document a second or more). A text the box holds already is not set
  // again, and the text cursor then stays where it is.
  void SetText1(std::string text) override;
  size_t Text1Cursor() const override;
  // As SetText1, and the text cursor goes to the start of cursorLine.
  void ShowFormulasRead(std::string shown, int32_t cursorLine) override;
  Algorithm ChosenAlgorithm() const override;
  std::string Text2() const override;
  void SetText2(std::string_view text) override;
  // Processes the queued events at most every eventInterval milliseconds;
  // calls in between return at once, since a run calls it after every
  // deletion step, and a step of a small formula takes far less time than
  // processing the events of a window.
  void ProcessEvents() override;
  static constexpr qint64 kEventInterval = 5;
  qint64 eventInterval = kEventInterval;
  // Shows the window at a size that fits its content and the screen.
  void Show() override;
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowFileError(const FileError& error) override;
  void ShowOutOfMemory() override;
  void ShowRefusal(const Refusal& refusal) override;
  void ShowRunning() override;
  // The status line: the outcomes, then the report's path as a link that
  // opens it, shortened in its middle so that the outcomes always show;
  // then, when the box asks for it, the report is typeset.
  void ShowResult(const RunResult& result) override;
  // Ends pdflatex if it runs and then the process at once, without
  // returning to any handler (tests that need it run the window in a child
  // process).
  [[noreturn]] void EndProgram() override;
  double Clock() override;

  // Reads a formula file into the box, replacing its text in one edit that
  // Ctrl+Z undoes; a file that cannot be read is shown and leaves the box
  // as it was. Ctrl+O and a file dropped onto the box come here.
  void OpenFormulaFile(const QString& path);
  // Writes the box's text to a file, as UTF-8 (Ctrl+Shift+S).
  void SaveFormulaFile(const QString& path);
  // Whether pdflatex runs on the last report.
  bool Typesetting() const { return typesetting_ != nullptr; }

  // How the status line's link opens a file: the desktop's program for it.
  std::function<bool(const QUrl&)> openUrl;

  // The visible title follows the caption at most this often, in
  // milliseconds: a run of many small formulas turns the caption busy and
  // idle again for each.
  static constexpr qint64 kTitleInterval = 250;

 protected:
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void ShowTitle();
  void ShowMessage(std::string_view text);  // modal, with one OK button
  void AskForFormulaFile();                 // Ctrl+O
  void AskWhereToSaveFormulas();            // Ctrl+Shift+S
  void ChooseName();                        // the button beside the name box
  void ShowHelp();
  void FilesDropped(const QList<QUrl>& files);
  // Shows the preview beside the formula box, or hides it, as the PDF box
  // says; the window grows by the preview's size, where the screen has
  // room, and gives it back.
  void ShowPreview(bool shown);
  void StartTypesetting(const std::string& report);
  void TypesettingDone(const QString& failure);
  void EndTypesetting();
  // The status line: the outcomes, the file the link opens, and a note.
  void ShowStatus();
  void OpenStatusLink();

  WindowEvents* events_ = nullptr;
  QString startFolder_;  // where a report of a name without a folder goes
  // The box's text as Text1 last read it, and the revision of the box's
  // document then: a run reads the text more than once.
  mutable std::string text1Read_;
  mutable std::optional<int> text1Revision_;
  QDeadlineTimer eventsDue_;     // when ProcessEvents processes them next
  std::string caption_;          // the window's caption as last set
  std::string shownTitle_;       // the caption the title shows
  QElapsedTimer titleShown_;     // since the title last changed
  QTimer titleDue_;              // shows the caption once kTitleInterval has passed
  std::string command1Caption_;  // the Start button's text as last set
  // What the status line shows: its text before the link, the file the
  // link opens with the text it shows before the path, and a note after it.
  QString statusHead_;
  QString statusFile_;
  QString statusFileLead_;
  QString statusNote_;
  std::unique_ptr<QtTypesetting> typesetting_;
  QLabel* label1_;
  QSplitter* split_;
  FormulaBox* text1_;
  PdfPreview* preview_ = nullptr;  // made when first shown
  QSize previewGrowth_;            // how much larger the window became for it
  QLabel* label2_;
  QLabel* status_;
  QLabel* label3_;
  QLineEdit* text2_;
  QToolButton* chooseName_;
  QCheckBox* typeset_;
  QRadioButton* deletion_;
  QRadioButton* marking_;
  QPushButton* command1_;
  QPushButton* command2_;
  QAction* open_;
  QAction* save_;
  QAction* help_;
  HelpDialog* helpDialog_ = nullptr;
};

// Qt's own texts (its context menus, its dialogs' buttons) in German, as
// the rest of the window, whatever the system's language: the translations
// from Qt's folder, when they are installed.
void InstallGermanQtTexts(QCoreApplication& application);

}  // namespace quarnelle
