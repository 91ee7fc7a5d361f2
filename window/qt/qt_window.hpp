// The real window: Form1's seven controls as Qt widgets, and the window
// operations on them. It turns widget state into texts and back and hands
// clicks and close requests to WindowEvents; the run, the cancel and the exit
// logic stay in Form1.
#pragma once

#include <QDeadlineTimer>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <optional>

#include "window/window_ops.hpp"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace quarnelle {

class QtWindow : public QWidget, public WindowOps {
  Q_OBJECT

 public:
  QtWindow();

  // The handlers that clicks and close requests go to.
  void Attach(WindowEvents& events) { events_ = &events; }

  QPlainTextEdit* Text1Box() const { return text1_; }
  QLineEdit* Text2Box() const { return text2_; }
  QPushButton* Command1Button() const { return command1_; }
  QPushButton* Command2Button() const { return command2_; }
  QLabel* HelpLabel() const { return label2_; }
  QLabel* StatusLabel() const { return status_; }

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override;
  const std::string& Command1Caption() const override { return command1Caption_; }
  void SetCommand1Caption(std::string_view caption) override;
  std::string_view Text1() const override;
  // Replaces the box's text in one edit of its document, which the user can
  // undo, under a wait cursor: hundreds of thousands of lines take the
  // document a second or more. A text the box holds already is not set
  // again.
  void SetText1(std::string text) override;
  std::string Text2() const override;
  void SetText2(std::string_view text) override;
  // Processes the queued events at most every eventInterval milliseconds;
  // calls in between return at once, since a run calls it after every
  // deletion step, and a step of a small formula takes far less time than
  // processing the events of a window.
  void ProcessEvents() override;
  static constexpr qint64 kEventInterval = 5;
  qint64 eventInterval = kEventInterval;
  void Show() override;
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowFileError(const FileError& error) override;
  void ShowOutOfMemory() override;
  void ShowRefusal(const Refusal& refusal) override;
  // One line in the band under the help text: the report's absolute path, a
  // link that opens its folder, and the formulas' outcomes, shortened to fit.
  void ShowResult(const RunResult& result) override;
  // Ends the process at once, without returning to any handler (tests that
  // need it run the window in a child process).
  [[noreturn]] void EndProgram() override;
  double Clock() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitFont();
  void LayOut();
  void ShowTitle();
  void ShowMessage(std::string_view text);  // modal, with one OK button

  WindowEvents* events_ = nullptr;
  // The box's text as Text1 last read it, and the revision of the box's
  // document then: a run reads the text more than once.
  mutable std::string text1Read_;
  mutable std::optional<int> text1Revision_;
  QDeadlineTimer eventsDue_;     // when ProcessEvents processes them next
  std::string caption_;          // the window's caption as last set
  std::string shownTitle_;       // the caption the title shows
  bool titleStale_ = false;      // the title waits for the next processing of events
  std::string command1Caption_;  // the Start button's text as last set
  QLabel* label1_;
  QPlainTextEdit* text1_;
  QLabel* label2_;
  QLabel* status_;
  QLabel* label3_;
  QLineEdit* text2_;
  QPushButton* command1_;
  QPushButton* command2_;
};

}  // namespace quarnelle
