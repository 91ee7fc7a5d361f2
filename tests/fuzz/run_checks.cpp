#include "run_checks.hpp"

#include <memory>

#include "form1.hpp"
#include "headless_window.hpp"
#include "report_file.hpp"
#include "report_file_number.hpp"

namespace quarnelle::test {
namespace {

constexpr std::string_view kPreambleStart =
    "\\documentclass{article}\r\n\\usepackage[german]{babel}\r\n";
constexpr std::string_view kDocumentEnd = "\\end{document}\r\n";

struct Outcome {
  std::string report;
  std::string shown;
  size_t messages = 0;
  bool idle = false;
  bool ended = false;
};

Outcome RunOnce(std::string_view typed) {
  Outcome outcome;
  HeadlessWindow window;
  Form1 form(window, [&outcome](const std::string&) {
    AttachSink(kReportFile, std::make_unique<StringSink>(outcome.report));
  });
  window.Attach(form);
  window.SetText1(typed);
  try {
    form.Command1Click();
  } catch (const ProgramEnded&) {
    outcome.ended = true;
  }
  CloseAllQuietly();
  outcome.shown = window.Text1();
  outcome.messages = window.messages.size();
  outcome.idle = window.Caption() == kIdleCaption && window.Command1Caption() == kStartCaption;
  return outcome;
}

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

}  // namespace

std::string BrokenProperty(std::string_view typed) {
  const Outcome first = RunOnce(typed);
  if (first.ended) return "the run ended the program";
  if (!first.idle) return "the window is not idle after the run";
  if (first.messages != 0) {
    if (!first.report.empty()) return "a refused run wrote to the report";
  } else {
    if (first.report.substr(0, kPreambleStart.size()) != kPreambleStart) {
      return "the report does not start with the preamble";
    }
    if (!EndsWith(first.report, kDocumentEnd)) return "the report does not end the document";
  }
  for (size_t i = 0; i < first.shown.size(); ++i) {
    if (first.shown[i] == 'x') return "a lower-case x is left in the text box";
    if (first.shown[i] == ' ' && (i == 0 || first.shown[i - 1] != ',')) {
      return "a blank in the text box does not follow a comma";
    }
  }
  const Outcome second = RunOnce(typed);
  if (second.report != first.report || second.shown != first.shown ||
      second.messages != first.messages) {
    return "the same text gave a different run";
  }
  return {};
}

}  // namespace quarnelle::test
