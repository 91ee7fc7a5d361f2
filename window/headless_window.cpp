/*
 * Keeps the window's state in memory and records what the logic shows. Input enters through
 * ProcessEvents, which passes queued events to the attached handlers; these may call it again and
 * drain the same queue. EndProgram leaves by throwing, so no handler resumes normally after it.
 */
#include "window/headless_window.hpp"

#include <cassert>
#include <cmath>

#include "window/window_texts.hpp"

namespace quarnelle {

HeadlessWindow::HeadlessWindow()
    : caption_(kIdleCaption),
      command1_(kStartCaption),
      text1_(kDefaultFormula),
      text2_(kDefaultOutputName) {}

void HeadlessWindow::SetCaption(std::string_view caption) {
  // Compared before the assignment below, so setting the busy caption twice in a row counts once.
  if (caption == kBusyCaption && caption_ != kBusyCaption) ++formulasStarted;
  caption_ = caption;
}

void HeadlessWindow::ProcessEvents() {
  ++processEventsCalls;
  if (beforeEvents) beforeEvents(processEventsCalls);
  // Events queued by a handler run in the same call, as a toolkit runs
  // events that arrive while it is still processing.
  while (!queue_.empty()) {
    assert(events_ != nullptr);
    const Event event = queue_.front();
    // Removed before its handler runs, or a nested ProcessEvents would deliver it again.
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

void HeadlessWindow::ShowFileError(const FileError& error) {
  fileErrors.push_back(error);
  messages.push_back(FileFailureMessage(error));
}

void HeadlessWindow::ShowOutOfMemory() {
  ++outOfMemory;
  messages.emplace_back(kOutOfMemoryMessage);
}

void HeadlessWindow::ShowRefusal(const Refusal& refusal) {
  refusals.push_back(refusal);
  messages.push_back(RefusalMessage(refusal));
}

int HeadlessWindow::AskAbortRetryIgnore(std::string_view text, int defaultButton) {
  boxTexts.emplace_back(text);
  // A default of 2 gives kAbortButton + 2, which Form1::Load turns back into 2.
  return answerBox ? answerBox(text, defaultButton) : kAbortButton + defaultButton;
}

void HeadlessWindow::EndProgram() {
  ended = true;
  queue_.clear();
  throw ProgramEnded{};
}

double HeadlessWindow::Clock() {
  const double now = clock;
  // Wraps at midnight: 86399.9375 plus 0.125 becomes 0.0625.
  clock = std::fmod(clock + clockStep, 24 * 60 * 60);
  return now;
}

}  // namespace quarnelle
