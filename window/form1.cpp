/*
 * Checks the start-up answer, runs or cancels the report, and ends the program. Both a run and the
 * exit wait process events, so these handlers can be entered again from within themselves;
 * running_ and exitSequences_ make a nested exit return instead of ending the program. The
 * outermost handler then ends it, a run doing so when it finds the button caption empty.
 */
#include "window/form1.hpp"

#include <array>
#include <bit>
#include <random>

#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

constexpr double kExitWait = 0.5;
constexpr double kDay = 24 * 60 * 60;

// Seconds from start to now on a clock that wraps to 0 at midnight.
double Elapsed(double start, double now) {
  const double elapsed = now - start;
  // From 86399.75 to 0.25 the difference is -86399.5; adding a day gives 0.5.
  return elapsed < 0 ? elapsed + kDay : elapsed;
}

}  // namespace

AcknowledgementDraw DrawButtons(double secondsSinceMidnight) {
  std::mt19937_64 generator(std::bit_cast<uint64_t>(secondsSinceMidnight));
  // 53 random bits give a uniform number in [0, 1), as the draw needs.
  const auto draw = [&generator] {
    const double unit = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    // unit stays below 1, so truncation gives 0, 1 or 2: 0.5 becomes 1.
    return static_cast<int>(unit * 3);
  };
  const int required = draw();
  return {required, draw()};
}

Form1::Form1(WindowOps& window, ReportOpener open, ReportOptions options)
    : window_(window), open_(std::move(open)), options_(options) {}

void Form1::Load() {
  const AcknowledgementDraw buttons = DrawButtons(window_.Clock());
  const int chosen =
      window_.AskAbortRetryIgnore(AcknowledgementText(buttons.required), buttons.preset) -
      kAbortButton;
  if (chosen == buttons.required) return;
  window_.Show();
  window_.ProcessEvents();
  Command2Click();
}

void Form1::Command1Click() {
  const std::string caption = window_.Command1Caption();
  if (caption == kStartCaption) {
    running_ = true;
    RunReport(window_, klauseln_, open_, options_);
    running_ = false;
    // The exit sequence ran inside the run, which has committed its report.
    if (window_.Command1Caption().empty()) window_.EndProgram();
  } else if (caption == kCancelCaption || caption.empty()) {
    window_.SetCaption(kIdleCaption);
  }
}

void Form1::Command2Click() {
  ++exitSequences_;
  window_.SetCaption(kIdleCaption);
  const double start = window_.Clock();
  do {
    window_.SetCaption(kIdleCaption);
    // While the caption is empty, Command1Click starts no run and Unload starts no further exit
    // sequence.
    window_.SetCommand1Caption("");
    window_.ProcessEvents();
  } while (Elapsed(start, window_.Clock()) < kExitWait);
  --exitSequences_;
  if (running_ || exitSequences_ > 0) return;
  window_.EndProgram();
}

void Form1::Unload() {
  if (!window_.Command1Caption().empty()) Command2Click();
}

}  // namespace quarnelle
