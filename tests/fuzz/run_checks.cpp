#include "tests/fuzz/run_checks.hpp"

#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>

#include "reader/tokenizer.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "tests/injected_fault.hpp"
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

// Whether a line of the box ends in an arrow, a final "." aside: a goal,
// behind which the box leaves a blank line.
bool EndsInAnArrow(std::string_view line) {
  Tokenizer tokens(line, 0, 0);
  TokenKind last = TokenKind::End;
  for (Token token;;) {
    tokens.Read(token);
    if (token.kind == TokenKind::End) break;
    if (token.kind != TokenKind::Dot) last = token.kind;
  }
  return last == TokenKind::Implies || last == TokenKind::ImpliedBy;
}

bool Same(const Outcome& a, const Outcome& b) {
  return a.report == b.report && a.shown == b.shown && a.messages == b.messages &&
         a.refusals == b.refusals && a.fileErrors == b.fileErrors;
}

// The folder the runs of this process write in, removed when it ends; in
// memory where the system has a file system there, since every run writes
// and renames a file. It is never destroyed, so that it is still there
// for the removal at the end.
const std::filesystem::path& Folder() {
  static const std::filesystem::path* const folder = [] {
    const std::filesystem::path shm = "/dev/shm";
    std::error_code error;
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    auto* made = new std::filesystem::path(base / ("quarnelle-runs-" + std::to_string(::getpid())));
    std::filesystem::create_directories(*made);
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Folder(), ignored);
    });
    return made;
  }();
  return *folder;
}

std::string Bytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A number from the text's bytes, the same for the same text.
size_t Drawn(std::string_view text) {
  size_t hash = 14695981039346656037u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

}  // namespace

Outcome RunOnce(std::string_view typed, std::optional<size_t> failAt) {
  const std::filesystem::path report = Folder() / "AUSGABE.TEX";
  {
    std::ofstream former(report, std::ios::binary | std::ios::trunc);
    former << kFormerReport;
  }
  Outcome outcome;
  HeadlessWindow window;
  Form1 form(window, [&outcome, failAt](const std::string& name) -> std::unique_ptr<ByteSink> {
    outcome.opened = true;
    if (!failAt) return CreateReportFile(name);
    return std::make_unique<FaultAfter>(CreateReportFile(name), *failAt, [name] {
      throw FileError(FileError::Action::Write, name, ENOSPC, FileError::Left::Former);
    });
  });
  window.Attach(form);
  window.SetText1(std::string(typed));
  outcome.typedName = (Folder() / "ausgabe").string();
  window.SetText2(outcome.typedName);
  try {
    form.Command1Click();
  } catch (const ProgramEnded&) {
    outcome.ended = true;
  }
  outcome.report = Bytes(report);
  for (const auto& entry : std::filesystem::directory_iterator(Folder())) {
    if (entry.path() != report) outcome.beside.push_back(entry.path().filename().string());
  }
  outcome.shown = window.Text1();
  outcome.name = window.Text2();
  outcome.messages = window.messages.size();
  outcome.refusals = window.refusals.size();
  outcome.fileErrors = window.fileErrors.size();
  outcome.idle = window.Caption() == kIdleCaption && window.Command1Caption() == kStartCaption;
  return outcome;
}

std::string BrokenProperty(
    std::string_view typed,
    const std::function<Outcome(std::string_view, std::optional<size_t>)>& run) {
  const Outcome first = run(typed, std::nullopt);
  if (first.ended) return "the run ended the program";
  if (!first.idle) return "the window is not idle after the run";
  if (!first.beside.empty()) return "the run left a file beside the report";
  if (!Same(first, run(typed, std::nullopt))) return "the same text gave a different run";
  if (first.messages != 0) {
    if (first.refusals != 1 || first.messages != 1) return "a failed run is no single refusal";
    if (first.opened) return "a refused run opened the report";
    if (first.report != kFormerReport) return "a refused run changed the former report";
    if (first.shown != typed) return "a refused run changed the formula box";
    if (first.name != first.typedName) return "a refused run changed the output box";
    return {};
  }
  if (first.report.substr(0, kPreambleStart.size()) != kPreambleStart) {
    return "the report does not start with the preamble";
  }
  if (!EndsWith(first.report, kDocumentEnd)) return "the report does not end the document";
  // One line per formula, each without blanks at its ends or two in a row,
  // and an empty line behind a goal only.
  std::string_view before;
  for (size_t begin = 0; begin <= first.shown.size();) {
    size_t end = first.shown.find("\r\n", begin);
    if (end == std::string::npos) end = first.shown.size();
    const std::string_view line = std::string_view(first.shown).substr(begin, end - begin);
    if (line.empty()) {
      if (end == first.shown.size() || before.empty() || !EndsInAnArrow(before)) {
        return "the text box holds an empty line";
      }
      before = line;
      begin = end + 2;
      continue;
    }
    before = line;
    if (line.front() == ' ' || line.back() == ' ' || line.find("  ") != std::string_view::npos) {
      return "a line of the text box has a blank too many";
    }
    if (line.find_first_of("\t\r\n") != std::string_view::npos) {
      return "a line of the text box holds a tab or a line break of its own";
    }
    begin = end + 2;
  }
  const Outcome again = run(first.shown, std::nullopt);
  if (again.messages != 0) return "the text the box shows is refused";
  if (!Same(first, again)) return "the text the box shows gives another run";
  // The same run with its file failing at a byte of the report.
  const Outcome failed = run(typed, Drawn(typed) % first.report.size());
  if (failed.fileErrors != 1 || failed.messages != 1) {
    return "a failing file is not shown as one file error";
  }
  if (failed.report != kFormerReport) return "a failed run changed the former report";
  if (!failed.beside.empty()) return "a failed run left a file beside the report";
  if (!failed.idle) return "the window is not idle after a failed run";
  return {};
}

}  // namespace quarnelle::test
