/*
 * Stands in for a window by keeping what it is told: each failure or refusal goes into messages as
 * text, and file errors and refusals also into lists of their own.
 */
#include "window/headless_window.hpp"

#include <chrono>

#include "window/window_texts.hpp"

namespace quarnelle {

HeadlessWindow::HeadlessWindow()
    : caption_(kIdleCaption),
      command1_(kStartCaption),
      text1_(kDefaultFormula),
      text2_(kDefaultOutputName) {}

void HeadlessWindow::ShowFileError(const FileError& error) {
  fileErrors.push_back(error);
  messages.push_back(FileFailureMessage(error));
}

void HeadlessWindow::ShowOutOfMemory() {
  messages.emplace_back(kOutOfMemoryMessage);
}

void HeadlessWindow::ShowRefusal(const Refusal& refusal) {
  refusals.push_back(refusal);
  messages.push_back(RefusalMessage(refusal));
}

int HeadlessWindow::AskAbortRetryIgnore(std::string_view, int defaultButton) {
  // defaultButton counts from 0, so 0 answers Abort.
  return kAbortButton + defaultButton;
}

void HeadlessWindow::EndProgram() {
  throw ProgramEnded{};
}

double HeadlessWindow::Clock() {
  using namespace std::chrono;
  const auto now = system_clock::now().time_since_epoch();
  // Taking off the whole days leaves the seconds since midnight UTC: 90000 becomes 3600.
  return duration<double>(now - floor<days>(now)).count();
}

}  // namespace quarnelle
