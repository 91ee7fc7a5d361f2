// A window without a display: captions and texts are plain state, pending
// events are a queue that the caller fills, the start-up box and the
// messages are callbacks, the clock is a number the caller sets (each read
// advances it by a step, so the exit wait ends without real waiting), and
// the end of the program is the exception ProgramEnded, which leaves the
// handler that ends it. The batch command and the tests drive Form1
// through it.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "window/window_ops.hpp"

namespace quarnelle {

// Thrown by HeadlessWindow::EndProgram.
struct ProgramEnded {};

class HeadlessWindow : public WindowOps {
 public:
  enum class Event { ClickCommand1, ClickCommand2, Close };

  HeadlessWindow();

  // The handlers that queued events go to; must be set before events run.
  void Attach(WindowEvents& events) { events_ = &events; }

  // Queues an event for the next ProcessEvents.
  void Post(Event event) { queue_.push_back(event); }

  // Called at the start of every ProcessEvents, before the queue runs, with
  // the number of that call (1 for the first); tests use it to queue an
  // event at a chosen moment of a run.
  std::function<void(int)> beforeEvents;

  // Answers the start-up box; by default chooses the default button.
  std::function<int(std::string_view text, int defaultButton)> answerBox;

  // The clock: its value, and how far each read moves it on.
  double clock = 0;
  double clockStep = 0.125;  // exact in binary: half a second is four reads

  // What the window showed: the messages, the start-up box texts, and
  // whether it was shown and the program ended.
  std::vector<std::string> messages;
  std::vector<Refusal> refusals;      // those of the messages that refused a run
  std::vector<FileError> fileErrors;  // those of the messages that a file failed
  int outOfMemory = 0;                // those of the messages that memory ran out
  std::vector<RunResult> results;     // what each run did
  std::vector<std::string> boxTexts;
  bool shown = false;
  bool ended = false;
  int processEventsCalls = 0;
  int formulasStarted = 0;  // times the caption turned busy

  const std::string& Caption() const override { return caption_; }
  void SetCaption(std::string_view caption) override;
  const std::string& Command1Caption() const override { return command1_; }
  void SetCommand1Caption(std::string_view caption) override { command1_ = caption; }
  std::string_view Text1() const override { return text1_; }
  void SetText1(std::string text) override { text1_ = std::move(text); }
  bool ShowsFormulaBox() const override { return showsFormulaBox; }
  bool showsFormulaBox = true;  // the batch command's window shows nothing
  Algorithm ChosenAlgorithm() const override { return algorithm; }
  Algorithm algorithm = Algorithm::Deletion;  // the batch command's --marking
  std::string Text2() const override { return text2_; }
  void SetText2(std::string_view text) override { text2_ = text; }
  void ProcessEvents() override;
  void Show() override { shown = true; }
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowFileError(const FileError& error) override;
  void ShowOutOfMemory() override;
  void ShowRefusal(const Refusal& refusal) override;
  void ShowResult(const RunResult& result) override { results.push_back(result); }
  [[noreturn]] void EndProgram() override;
  double Clock() override;

 private:
  WindowEvents* events_ = nullptr;
  std::deque<Event> queue_;
  std::string caption_;
  std::string command1_;
  std::string text1_;
  std::string text2_;
};

}  // namespace quarnelle
