// The window of the tests: the batch command's window without a display,
// with what a test needs besides. Pending events are a queue that the test
// fills, and a hook runs before each processing of them, so that a click
// comes at a chosen moment of a run; the start-up box is a callback; the
// clock is a number that each read moves on by a step, so that the exit
// sequence's wait ends without real waiting; and the window notes what it
// showed and whether the program ended.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "window/headless_window.hpp"

namespace quarnelle::test {

class FakeWindow : public HeadlessWindow {
 public:
  enum class Event { ClickCommand1, ClickCommand2, Close };

  // The handlers that queued events go to; must be set before events run.
  void Attach(WindowEvents& events) { events_ = &events; }

  // Queues an event for the next ProcessEvents.
  void Post(Event event) { queue_.push_back(event); }

  // Called at the start of every ProcessEvents, before the queue runs, with
  // the number of that call (1 for the first).
  std::function<void(int)> beforeEvents;

  // Answers the start-up box; by default chooses the default button.
  std::function<int(std::string_view text, int defaultButton)> answerBox;

  // The clock: its value, and how far each read moves it on.
  double clock = 0;
  double clockStep = 0.125;  // exact in binary: half a second is four reads

  // What the window showed besides the messages: the messages that memory
  // ran out, what each run did, the start-up box's texts, whether it was
  // shown and the program ended, and how often events were processed and
  // the caption turned busy.
  int outOfMemory = 0;
  std::vector<RunResult> results;
  std::vector<std::string> boxTexts;
  bool shown = false;
  bool ended = false;
  int processEventsCalls = 0;
  int formulasStarted = 0;

  void SetCaption(std::string_view caption) override;
  void ProcessEvents() override;
  void Show() override { shown = true; }
  int AskAbortRetryIgnore(std::string_view text, int defaultButton) override;
  void ShowOutOfMemory() override;
  void ShowResult(const RunResult& result) override { results.push_back(result); }
  [[noreturn]] void EndProgram() override;
  double Clock() override;

 private:
  WindowEvents* events_ = nullptr;
  std::deque<Event> queue_;
};

}  // namespace quarnelle::test
