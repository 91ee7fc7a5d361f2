#include "tests/fuzz/run_checks.hpp"

#include <memory>

#include "support/report_file.hpp"
#include "window/form1.hpp"
#include "window/headless_window.hpp"
#include "window/window_texts.hpp"

namespace quarnelle::test {
namespace {

constexpr std::string_view kPreambleStart =
    "\\documentclass{article}\r\n\\usepackage[german]{babel}\r\n";
constexpr std::string_view kDocumentEnd = "\\end{document}\r\n";

bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

bool Same(const Outcome& a, const Outcome& b) {
  return a.report == b.report && a.shown == b.shown && a.messages == b.messages &&
         a.refusals == b.refusals;
}

}  // namespace

Outcome RunOnce(std::string_view typed) {
  Outcome outcome;
  HeadlessWindow window;
  Form1 form(window, [&outcome](const std::string&) {
    outcome.opened = true;
    return std::make_unique<StringSink>(outcome.report);
  });
  window.Attach(form);
  window.SetText1(std::string(typed));
  try {
    form.Command1Click();
  } catch (const ProgramEnded&) {
    outcome.ended = true;
  }
  outcome.shown = window.Text1();
  outcome.name = window.Text2();
  outcome.messages = window.messages.size();
  outcome.refusals = window.refusals.size();
  outcome.idle = window.Caption() == kIdleCaption && window.Command1Caption() == kStartCaption;
  return outcome;
}

std::string BrokenProperty(std::string_view typed,
                           const std::function<Outcome(std::string_view)>& run) {
  const Outcome first = run(typed);
  if (first.ended) return "the run ended the program";
  if (!first.idle) return "the window is not idle after the run";
  if (!Same(first, run(typed))) return "the same text gave a different run";
  if (first.messages != 0) {
    if (first.refusals != 1 || first.messages != 1) return "a failed run is no single refusal";
    if (first.opened || !first.report.empty()) return "a refused run opened the report";
    if (first.shown != typed) return "a refused run changed the formula box";
    if (first.name != kDefaultOutputName) return "a refused run changed the output box";
    return {};
  }
  if (first.report.substr(0, kPreambleStart.size()) != kPreambleStart) {
    return "the report does not start with the preamble";
  }
  if (!EndsWith(first.report, kDocumentEnd)) return "the report does not end the document";
  // One line per formula, each without blanks at its ends or two in a row.
  for (size_t begin = 0; begin <= first.shown.size();) {
    size_t end = first.shown.find("\r\n", begin);
    if (end == std::string::npos) end = first.shown.size();
    const std::string_view line = std::string_view(first.shown).substr(begin, end - begin);
    if (line.empty()) return "the text box holds an empty line";
    if (line.front() == ' ' || line.back() == ' ' || line.find("  ") != std::string_view::npos) {
      return "a line of the text box has a blank too many";
    }
    if (line.find_first_of("\t\r\n") != std::string_view::npos) {
      return "a line of the text box holds a tab or a line break of its own";
    }
    begin = end + 2;
  }
  const Outcome again = run(first.shown);
  if (again.messages != 0) return "the text the box shows is refused";
  if (!Same(first, again)) return "the text the box shows gives another run";
  return {};
}

}  // namespace quarnelle::test
