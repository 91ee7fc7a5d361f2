#include "run.hpp"

#include <array>
#include <optional>
#include <string_view>

#include "deletion.hpp"
#include "errors.hpp"
#include "file_name.hpp"
#include "limits.hpp"
#include "load_formula.hpp"
#include "normalise.hpp"
#include "report_file.hpp"
#include "report_file_number.hpp"
#include "std_text.hpp"

namespace quarnelle {
namespace {

constexpr std::array<std::string_view, 9> kPreamble{
    "\\documentclass{article}",
    "\\usepackage[german]{babel}",
    "\\setlength{\\parindent}{0cm}",
    "\\setlength{\\oddsidemargin}{0cm}",
    "\\setlength{\\evensidemargin}{0cm}",
    "\\setlength{\\textwidth}{16cm}",
    "\\newcommand{\\schritt}{\\par\\vspace{5mm}\\addtocounter{countschritt}{1}$\\arabic{"
    "countschritt}$. Schritt\\par\\nopagebreak}",
    "\\newcounter{countschritt}",
    "\\begin{document}",
};
constexpr std::string_view kHeadingStart = "\\par\\setcounter{countschritt}{0}\r\n\\textbf{";
constexpr std::string_view kHeadingEnd = ". Quarnelle}\\par\\nopagebreak";
constexpr std::string_view kGap = "\\vspace{1cm}";
constexpr std::string_view kDocumentEnd = "\\end{document}";

std::string RefusalMessage(int32_t line, const std::string& breach) {
  return "Die Quarnelle in Zeile " + STD::NumText(line) +
         " kann nicht bearbeitet werden: " + breach +
         " Die Ausgabedatei wurde nicht verändert; bitte korrigieren Sie die Zeile " +
         "und starten Sie erneut.";
}

std::string FileFailureMessage(const FileError& error) {
  const std::string head = "Die Ausgabedatei „" + error.Path() + "“ konnte nicht ";
  switch (error.WhatFailed()) {
    case FileError::Action::Create:
    case FileError::Action::Delete:
    case FileError::Action::Open:
      return head + "angelegt werden: " + error.Reason() +
             ". Bitte prüfen Sie den Namen und den Ordner und starten Sie erneut.";
    case FileError::Action::Write:
    case FileError::Action::Close:
      break;
  }
  return head + "vollständig geschrieben werden: " + error.Reason() +
         ". Sie enthält den Bericht nur bis zu dieser Stelle; bitte schaffen Sie Platz oder " +
         "wählen Sie einen anderen Ort und starten Sie erneut.";
}

// Upper-cases the name in the output box and makes it end in ".TEX"; the box
// shows the result, and what it shows names the file.
std::string NameReportFile(WindowOps& window) {
  window.SetText2(UpperLastComponent(window.Text2()));
  const std::string name = window.Text2();
  if (!EndsInTex(name)) window.SetText2(name + std::string(kTexExtension));
  return window.Text2();
}

// The formula lines of a run: the first one, and a cursor on the others.
struct Formulas {
  std::string_view first;
  FormulaLines rest;  // Count counts them all; Next gives the second line, and so on
  int32_t Count() const { return rest.Count(); }
};

// The first formula line that breaks a 16-bit limit, as a message. The first
// line is read into klauseln on the way, checked as it is read: a big input is
// mostly one long line, and a look of its own would read it once more.
std::optional<std::string> Refusal(Formulas formulas, Klauseln& klauseln) {
  if (formulas.Count() == 0) return std::nullopt;
  if (auto breach = ReadCheckedClauses(formulas.first, klauseln)) {
    return RefusalMessage(1, *breach);
  }
  for (int32_t i = 2; i <= formulas.Count(); ++i) {
    if (auto breach = LimitBreach(formulas.rest.Next())) return RefusalMessage(i, *breach);
  }
  return std::nullopt;
}

// Writes the report; klauseln holds the first formula read already.
void WriteReport(WindowOps& window, Klauseln& klauseln, Formulas formulas) {
  for (const std::string_view line : kPreamble) STD::PutLine(kReportFile, line);
  const int32_t n = formulas.Count();
  for (int32_t i = 1; i <= n; ++i) {
    if (n > 1) {
      STD::PutLine(kReportFile,
                   std::string(kHeadingStart) + STD::NumText(i) + std::string(kHeadingEnd));
    }
    if (i == 1) {
      IntroduceFormula(window, klauseln);
    } else {
      LoadFormula(window, klauseln, formulas.rest.Next());
    }
    while (window.Caption() == kBusyCaption) {
      CheckVerdict(window, klauseln);
      if (window.Caption() == kBusyCaption) DeletionStep(klauseln);
      window.ProcessEvents();
    }
    if (n > 1) STD::PutLine(kReportFile, kGap);
  }
  STD::PutLine(kReportFile, kDocumentEnd);
}

void BackToIdle(WindowOps& window) {
  window.SetCommand1Caption(kStartCaption);
  window.SetCaption(kIdleCaption);
}

void Run(WindowOps& window, Klauseln& klauseln, const ReportOpener& open) {
  // The run reads its own copy of the normalised text, which the window
  // shows: the user may change the shown one while the run goes on.
  std::string text = NormalisedText(window.Text1());
  window.SetText1(ShownText(text));
  const std::string name = NameReportFile(window);
  FormulaLines lines(text);
  Formulas formulas{{}, lines};
  if (formulas.Count() > 0) formulas.first = formulas.rest.Next();
  // A single line is read only before the window can take an event, so it
  // may as well be read from the window's text when that holds exactly the
  // line: the run's copy is given back first, and the clause set made from a
  // big input can take its memory.
  if (formulas.Count() == 1) {
    const std::string& shown = window.Text1();
    if (shown == formulas.first) {
      std::string().swap(text);  // gives the memory back, where assigning "" would keep it
      formulas.first = shown;
    }
  }
  if (auto refusal = Refusal(formulas, klauseln)) {
    window.ShowError(*refusal);
    return;
  }
  try {
    open(name);
    WriteReport(window, klauseln, formulas);
    BackToIdle(window);
    CloseAll();
  } catch (const FileError& error) {
    // The file keeps what reached it; the typed text stays in the box.
    CloseAllQuietly();
    BackToIdle(window);
    window.ShowError(FileFailureMessage(error));
  }
}

}  // namespace

void OpenReportFile(const std::string& name) {
  STD::OpenByMode(name, kReportFile, "Random", 1);
}

void Command1Click(WindowOps& window, Klauseln& klauseln, const ReportOpener& open) {
  const std::string caption = window.Command1Caption();
  if (caption == kStartCaption) {
    Run(window, klauseln, open);
  } else if (caption == kCancelCaption || caption.empty()) {
    window.SetCaption(kIdleCaption);
  }
}

}  // namespace quarnelle
