/*
 * Most overrides note the call and then hand it to HeadlessWindow, while ProcessEvents and Clock
 * answer from the test's queue and number alone.
 */
#include "tests/fake_window.hpp"

#include <cassert>
#include <cmath>

namespace quarnelle::test {

void FakeWindow::SetCaption(std::string_view caption) {
  // Compared before the base changes the caption, so setting the busy caption twice in a row
  // counts once.
  if (caption == kBusyCaption && Caption() != kBusyCaption) ++formulasStarted;
  HeadlessWindow::SetCaption(caption);
}

void FakeWindow::ProcessEvents() {
  ++processEventsCalls;
  if (beforeEvents) beforeEvents(processEventsCalls);
  // Events queued by a handler run in the same call, as a toolkit runs
  // events that arrive while it is still processing.
  while (!queue_.empty()) {
    assert(events_ != nullptr);
    // Copied and removed before its handler runs, since a handler may post further events or end
    // the program, which empties the queue.
    const Event event = queue_.front();
    queue_.pop_front();
    switch (event) {
      case Event::ClickCommand1:
        events_->Command1Click();
        break;
      case Event::ClickCommand2:
        events_->Command2Click();
        break;
      case Event::Close:
        events_->Unload();
        break;
    }
  }
}

int FakeWindow::AskAbortRetryIgnore(std::string_view text, int defaultButton) {
  boxTexts.emplace_back(text);
  return answerBox ? answerBox(text, defaultButton)
                   : HeadlessWindow::AskAbortRetryIgnore(text, defaultButton);
}

void FakeWindow::ShowOutOfMemory() {
  ++outOfMemory;
  HeadlessWindow::ShowOutOfMemory();
}

void FakeWindow::EndProgram() {
  ended = true;
  queue_.clear();
  HeadlessWindow::EndProgram();
}

double FakeWindow::Clock() {
  const double now = clock;
  // Wraps at midnight: with the default step, 86399.875 is followed by 0.
  clock = std::fmod(clock + clockStep, 24 * 60 * 60);
  return now;
}

}  // namespace quarnelle::test
