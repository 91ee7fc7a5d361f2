// The real window: Form1's seven controls as Qt widgets, and the window
// operations on them. It turns widget state into texts and back and hands
// clicks and close requests to WindowEvents; the run, the cancel and the exit
// logic stay in Form1.
#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

#include "window/window_ops.hpp"

class QCloseEvent;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTimer;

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
  // Whether the formula box is still being filled with a long text that
  // SetText1 gave it (see there).
  bool FillingText1() const { return filling_; }

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override;
  const std::string& Command1Caption() const override { return command1Caption_; }
  void SetCommand1Caption(std::string_view caption) override;
  std::string_view Text1() const override;
  // A text longer than kSetAtOnce characters goes into the box a piece of
  // about kFillPiece characters of whole lines at a time, with the events
  // processed between two pieces, and only while the window is not busy
  // with a run: the box's document takes seconds for hundreds of thousands
  // of lines, and a long line takes a while however it is given, so the
  // run comes first and the window answers meanwhile. Until the first
  // piece the box shows what it showed before; it takes no typing until it
  // holds the whole text, and Text1 tells that text all along.
  void SetText1(std::string text) override;
  static constexpr qsizetype kFillPiece = 1 << 15;
  // Setting a line of this many characters takes a few milliseconds; a
  // run of a formula as long takes little more than that.
  static constexpr qsizetype kSetAtOnce = 1 << 13;
  std::string Text2() const override;
  void SetText2(std::string_view text) override;
  // Processes the queued events at most every eventInterval milliseconds;
  // calls in between return at once.
  void ProcessEvents() override;
  static constexpr qint64 kEventInterval = 5;
  qint64 eventInterval = kEventInterval;
  void Show() override;
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowFileError(const FileError& error) override;
  void ShowRefusal(const Refusal& refusal) override;
  // One line in the band under the help text: the report's absolute path, a
  // link that opens its folder, and the formulas' outcomes, shortened to fit.
  void ShowResult(const RunResult& result) override;
  // Closes the open files and ends the process at once, without returning
  // to any handler (tests that need it run the window in a child process).
  [[noreturn]] void EndProgram() override;
  double Clock() override;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void FitFont();
  void ShowTitle();
  void ShowMessage(std::string_view text);  // modal, with one OK button
  void FillText1();                         // the next piece of the text being filled in
  void FillAllOfText1();                    // the rest of it at once
  void DecodeFilled();                      // filled_ from text1Read_, unless it is so already
  void PutFilled(qsizetype end);            // filled_ up to end into the box
  void EndFilling();

  WindowEvents* events_ = nullptr;
  mutable std::string text1Read_;  // the box's text as Text1 last read it
  mutable int text1Revision_ = 0;  // of the box's document when it was read
  mutable bool text1Known_ = false;
  QString filled_;               // the text being filled into the box; empty until decoded
  qsizetype filledUpTo_ = 0;     // how much of it the box holds
  bool filling_ = false;         // text1Read_ is the whole of filled_ meanwhile
  int64_t eventsDue_ = 0;        // when ProcessEvents processes them next, in nanoseconds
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
  QTimer* filler_;  // fires for the next piece of filled_
};

}  // namespace quarnelle
