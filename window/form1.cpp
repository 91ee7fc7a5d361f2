#include "window/form1.hpp"

#include <array>
#include <bit>
#include <random>

#include "support/std_text.hpp"

namespace quarnelle {
namespace {

constexpr std::string_view kNotice = "Hinweis zur Haftung: Bitte lesen Sie diesen Text ganz.";
constexpr std::string_view kBoxTextHead =
    "Dieses Programm habe ich geschrieben, um mir die Arbeit beim Lösen von stupiden "
    "Quarnellestreichereien zu erleichtern. Ich übernehme ABSOLUT KEINE HAFTUNG für "
    "irgendwelche Schäden oder Problemen, die durch die (ggf. unsachgemäße) Verwendung von "
    "(ggf. veränderten) Teilen dieses Programms oder des Programms selbst entstanden bzw. "
    "aufgetreten sind. Außerdem garantiere ich nicht, dass dieses Programm wirklich die "
    "richtige Lösung ausgibt. Sie müssen übrigens [";
constexpr std::string_view kBoxTextTail =
    "] wählen, um dieses Programm zu starten. Die Ausgabe dieses Programms ist eine .TEX-Datei, "
    "die gesondert (in eine .PDF-, .DVI- oder was auch immer- Datei) übersetzt werden muss. Die "
    "hierfür nötigen Programme werden logischerweise nicht von mir mitgeliefert.";

constexpr double kExitWait = 0.5;
constexpr double kDay = 24 * 60 * 60;

// Seconds from start to now on a clock that wraps to 0 at midnight.
double Elapsed(double start, double now) {
  const double elapsed = now - start;
  return elapsed < 0 ? elapsed + kDay : elapsed;
}

}  // namespace

std::string AcknowledgementText(int requiredButton) {
  return std::string(kNotice) + STD::RepeatText(STD::NewLine(), "2") + std::string(kBoxTextHead) +
         std::string(kBoxButtonNames.at(static_cast<size_t>(requiredButton))) +
         std::string(kBoxTextTail);
}

AcknowledgementDraw DrawButtons(double secondsSinceMidnight) {
  std::mt19937_64 generator(std::bit_cast<uint64_t>(secondsSinceMidnight));
  // 53 random bits give a uniform number in [0, 1), as the draw needs.
  const auto draw = [&generator] {
    const double unit = static_cast<double>(generator() >> 11) * 0x1.0p-53;
    return static_cast<int>(unit * 3);
  };
  const int required = draw();
  return {required, draw()};
}

std::string RefusalMessage(const Refusal& refusal) {
  std::string message;
  if (refusal.line > 0) {
    message =
        "Zeile " + STD::NumText(refusal.line) + ", Zeichen " + STD::NumText(refusal.column) + ": ";
  }
  return message + refusal.explanation +
         " Es wurde nichts geschrieben; bitte korrigieren Sie die Eingabe und starten Sie erneut.";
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
  quarnelle::Command1Click(window_, klauseln_, open_, options_);
}

void Form1::Command2Click() {
  window_.SetCaption(kIdleCaption);
  const double start = window_.Clock();
  do {
    window_.SetCaption(kIdleCaption);
    window_.SetCommand1Caption("");
    window_.ProcessEvents();
  } while (Elapsed(start, window_.Clock()) < kExitWait);
  window_.EndProgram();
}

void Form1::Unload() {
  if (!window_.Command1Caption().empty()) Command2Click();
}

}  // namespace quarnelle
