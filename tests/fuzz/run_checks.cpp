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
#include "report/long_lines.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "tests/fake_window.hpp"
#include "tests/injected_fault.hpp"
#include "window/form1.hpp"
#include "window/window_texts.hpp"

namespace quarnelle::test {
namespace {

constexpr std::string_view kPreambleStart =
    "\\documentclass{article}\r\n\\usepackage[german]{babel}\r\n";
constexpr std::string_view kDocumentEnd = "\\end{document}\r\n";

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

// Compares what must agree even between a run on the typed text and one on the shown text; the
// output box, opened, idle and beside are left out.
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
    // The overload with an error code answers false where the folder is missing, instead of
    // throwing.
    const std::filesystem::path base =
        std::filesystem::is_directory(shm, error) ? shm : std::filesystem::temp_directory_path();
    // The process id keeps fuzzers or tests running side by side out of each other's folder.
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
  // The cast to unsigned char gives the same number whether plain char is signed or not, so a
  // fixture fails at the same byte on each replay.
  size_t hash = 14695981039346656037u;
  for (const char c : text) hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211u;
  return hash;
}

// The count of the times piece stands in text.
size_t Occurrences(std::string_view text, std::string_view piece) {
  size_t count = 0;
  for (size_t at = text.find(piece); at != std::string_view::npos; at = text.find(piece, at + 1)) {
    ++count;
  }
  return count;
}

// Whether a line of report is longer than TeX reads whole.
bool HasTooLongLine(std::string_view report) {
  for (size_t begin = 0, end; (end = report.find("\r\n", begin)) != std::string_view::npos;
       begin = end + 2) {
    if (end - begin > kLongestLine) return true;
  }
  return false;
}

// What breaks the properties of the marking algorithm's run on typed,
// against deletion, the deletion algorithm's run on it.
std::string BrokenByMarking(std::string_view typed, const Outcome& deletion, const Run& run) {
  const Outcome marking = run(typed, std::nullopt, Algorithm::Marking);
  if (marking.ended || !marking.idle) return "the marking algorithm's run did not end idle";
  if (!marking.beside.empty()) return "the marking algorithm's run left a file beside the report";
  if (deletion.messages != 0) {
    if (marking.messages != deletion.messages || marking.refusals != deletion.refusals ||
        marking.opened || marking.report != kFormerReport || marking.shown != typed) {
      return "the marking algorithm's run is not refused as the deletion algorithm's";
    }
    return {};
  }
  if (marking.messages != 0) return "the marking algorithm's run shows a message";
  if (!marking.report.starts_with(kPreambleStart) || !marking.report.ends_with(kDocumentEnd)) {
    return "the marking algorithm's report is no whole document";
  }
  if (HasTooLongLine(marking.report)) {
    return "a line of the marking algorithm's report is too long for TeX";
  }
  if (marking.shown != deletion.shown) return "the marking algorithm's run shows other formulas";
  if (marking.formulaOutcomes.size() != deletion.formulaOutcomes.size()) {
    return "the marking algorithm's run has another number of formulas";
  }
  // The deletion report names each formula that is no Horn formula once,
  // after its clause set; the marking algorithm decides none of those.
  const size_t notHorn =
      Occurrences(deletion.report, "; die Klauselmenge ist daher keine Quarnelle.");
  if (static_cast<size_t>(std::count(marking.formulaOutcomes.begin(), marking.formulaOutcomes.end(),
                                     quarnelle::Outcome::Undecided)) != notHorn) {
    return "the marking algorithm leaves other formulas undecided than those no Horn formula";
  }
  for (size_t i = 0; i < marking.formulaOutcomes.size(); ++i) {
    if (marking.formulaOutcomes[i] != quarnelle::Outcome::Undecided &&
        marking.formulaOutcomes[i] != deletion.formulaOutcomes[i]) {
      return "the marking algorithm's verdict differs from the deletion algorithm's";
    }
  }
  return {};
}

}  // namespace

Outcome RunOnce(std::string_view typed, std::optional<size_t> failAt, Algorithm algorithm) {
  const std::filesystem::path report = Folder() / "AUSGABE.TEX";
  {
    std::ofstream former(report, std::ios::binary | std::ios::trunc);
    former << kFormerReport;
  }
  Outcome outcome;
  FakeWindow window;
  window.algorithm = algorithm;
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
  if (!window.results.empty()) outcome.formulaOutcomes = window.results.back().outcomes;
  return outcome;
}

std::string BrokenProperty(std::string_view typed, const Run& run) {
  const Outcome first = run(typed, std::nullopt, Algorithm::Deletion);
  if (first.ended) return "the run ended the program";
  if (!first.idle) return "the window is not idle after the run";
  if (!first.beside.empty()) return "the run left a file beside the report";
  if (!Same(first, run(typed, std::nullopt, Algorithm::Deletion)))
    return "the same text gave a different run";
  if (first.messages != 0) {
    if (first.refusals != 1 || first.messages != 1) return "a failed run is no single refusal";
    if (first.opened) return "a refused run opened the report";
    if (first.report != kFormerReport) return "a refused run changed the former report";
    if (first.shown != typed) return "a refused run changed the formula box";
    if (first.name != first.typedName) return "a refused run changed the output box";
    return BrokenByMarking(typed, first, run);
  }
  if (first.report.substr(0, kPreambleStart.size()) != kPreambleStart) {
    return "the report does not start with the preamble";
  }
  if (!first.report.ends_with(kDocumentEnd)) return "the report does not end the document";
  if (HasTooLongLine(first.report)) return "a line of the report is too long for TeX";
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
  const Outcome again = run(first.shown, std::nullopt, Algorithm::Deletion);
  if (again.messages != 0) return "the text the box shows is refused";
  if (!Same(first, again)) return "the text the box shows gives another run";
  // The same run with its file failing at a byte of the report.
  const Outcome failed = run(typed, Drawn(typed) % first.report.size(), Algorithm::Deletion);
  if (failed.fileErrors != 1 || failed.messages != 1) {
    return "a failing file is not shown as one file error";
  }
  if (failed.report != kFormerReport) return "a failed run changed the former report";
  if (!failed.beside.empty()) return "a failed run left a file beside the report";
  if (!failed.idle) return "the window is not idle after a failed run";
  return BrokenByMarking(typed, first, run);
}

}  // namespace quarnelle::test
