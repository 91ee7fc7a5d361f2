/*
 * Turns a finished report into a PDF beside it, around a pdflatex process that the caller runs.
 * Prepare makes the folder, registers its files for removal and copies the report in; the caller's
 * process works there; Finish then moves out either the PDF or the log. All three steps meet in
 * folder_, so Finish counts on a Prepare that returned nullopt. A step that fails returns a German
 * text for the user, and whatever is still in the folder goes with the object.
 */
#include "report/typeset.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "report/file_name.hpp"
#include "support/errors.hpp"
#include "support/report_file.hpp"
#include "support/shown_text.hpp"

namespace quarnelle {
namespace {

// The job's name in the private folder, the files pdflatex writes there,
// and the one that takes what it writes to the terminal.
constexpr std::string_view kJob = "report";
// ".tex" is the copy Prepare writes. The destructor removes the folder whole, but a signal's
// removal covers only what is registered, so another output of pdflatex needs its extension here.
constexpr std::string_view kWritten[] = {".tex", ".log", ".aux", ".pdf"};
constexpr std::string_view kTerminal = "terminal.txt";

// Copies the file at from to a new file at to; the system's error number
// when that fails, 0 otherwise.
int Copy(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return errno;
  // With O_EXCL a name that already exists gives EEXIST instead of being overwritten.
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (out < 0) {
    // Saved first, because close may set errno itself.
    const int error = errno;
    ::close(in);
    return error;
  }
  int error = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      if (got < 0) error = errno;
      break;
    }
    // write may take less than asked: if it takes 40000 of 65536 bytes, the next turn writes the
    // other 25536 from buffer + 40000. After EINTR at stays put, and the same bytes are tried
    // again.
    for (ssize_t at = 0; at < got && error == 0;) {
      const ssize_t put = ::write(out, buffer + at, static_cast<size_t>(got - at));
      if (put < 0 && errno != EINTR) error = errno;
      if (put > 0) at += put;
    }
    if (error != 0) break;
  }
  ::close(in);
  // close can be the first to report a failed write, so it counts too, but an earlier error is
  // kept.
  if (::close(out) != 0 && error == 0) error = errno;
  return error;
}

// What a file of pdflatex's says of its run: the first error, from the
// first "!" in a line to the end of that line, and the last line that holds
// more than blanks; either empty when there is none.
struct Said {
  std::string error;
  std::string lastLine;
};

// A file that cannot be opened yields no lines and so leaves both texts empty, which Finish takes
// as nothing said.
Said ReadSaid(const std::string& path) {
  Said said;
  std::ifstream lines(path);
  for (std::string line; std::getline(lines, line);) {
    if (const size_t mark = line.find('!'); said.error.empty() && mark != std::string::npos) {
      said.error = line.substr(mark);
    }
    // The move comes last in the turn, since the error above is cut from the same line.
    if (line.find_first_not_of(" \t\r") != std::string::npos) said.lastLine = std::move(line);
  }
  return said;
}

}  // namespace

Typesetting::Typesetting(std::string report) : report_(std::move(report)) {}

Typesetting::~Typesetting() {
  if (folder_.empty()) return;
  std::error_code ignored;
  // The error_code overload reports failure without throwing, as a destructor must not throw.
  // removals_ is destroyed only after this body, so the registrations outlast the folder's
  // removal.
  std::filesystem::remove_all(folder_, ignored);
}

std::optional<std::string> Typesetting::Prepare() {
  const std::string failed = "Der Bericht kann nicht gesetzt werden: ";
  MadeBeside made = MakeBeside(report_, RemovedOnSignal::Kind::Folder, [](const std::string& name) {
    return ::mkdir(name.c_str(), 0700) == 0 ? 0 : errno;
  });
  if (made.name.empty()) {
    return failed + "Der Ordner für pdflatex neben " + Quoted(report_, Cut::KeepEnd) +
           " lässt sich nicht anlegen: " + SystemReason(made.error) + ".";
  }
  // Set before the copy, so that the destructor removes the folder even when the copy fails;
  // TerminalName below needs it as well.
  folder_ = std::move(made.name);
  removals_.push_back(std::move(made.removal));
  // The files pdflatex will write there are registered before it starts.
  for (const std::string_view extension : kWritten) {
    removals_.push_back(std::make_unique<RemovedOnSignal>(folder_ + "/" + std::string(kJob) +
                                                          std::string(extension)));
  }
  removals_.push_back(std::make_unique<RemovedOnSignal>(TerminalName()));
  if (const int error = Copy(report_, folder_ + "/" + std::string(kJob) + ".tex")) {
    return failed + "Die Kopie für pdflatex lässt sich nicht schreiben: " + SystemReason(error) +
           ".";
  }
  return std::nullopt;
}

std::vector<std::string> Typesetting::Arguments() {
  return {"pdflatex",       "-no-shell-escape",    "-interaction=nonstopmode",
          "-halt-on-error", "-output-directory=.", std::string(kJob) + ".tex"};
}

std::optional<std::string> Typesetting::Finish(std::optional<int> exitStatus) {
  const std::string job = folder_ + "/" + std::string(kJob);
  struct stat status {};
  // An empty optional never equals 0, so a run ended by a signal goes on to the log even if it
  // left a PDF.
  if (exitStatus == 0 && ::stat((job + ".pdf").c_str(), &status) == 0 && S_ISREG(status.st_mode)) {
    if (::rename((job + ".pdf").c_str(), PdfName().c_str()) == 0) return std::nullopt;
    // Read before the message is built, since later calls may change errno.
    const std::string reason = SystemReason(errno);
    return "Die PDF-Datei " + Quoted(PdfName(), Cut::KeepEnd) +
           " konnte nicht angelegt werden: " + reason + ".";
  }
  const Said log = ReadSaid(job + ".log");
  const std::string error = log.error.empty() ? ReadSaid(TerminalName()).error : log.error;
  std::string message;
  if (!error.empty()) {
    message = "LaTeX: " + Shown(error, Cut::KeepStart);
  } else {
    if (!exitStatus) {
      message = "pdflatex wurde von einem Signal beendet, ohne eine PDF-Datei zu schreiben";
    } else if (*exitStatus != 0) {
      message = "pdflatex ist mit dem Rückgabewert " + std::to_string(*exitStatus) +
                " gescheitert, ohne eine PDF-Datei zu schreiben";
    } else {
      message = "pdflatex hat keine PDF-Datei geschrieben";
    }
    if (!log.lastLine.empty()) message += "; das Protokoll endet mit " + Quoted(log.lastLine);
    message += ".";
  }
  // Moved only after ReadSaid has read it under its old name. If the move fails, the message just
  // doesn't name a log.
  if (::rename((job + ".log").c_str(), LogName().c_str()) == 0) {
    message += " Das Protokoll steht in " + Quoted(LogName(), Cut::KeepEnd) + ".";
  }
  return message;
}

std::string Typesetting::TerminalName() const {
  return folder_ + "/" + std::string(kTerminal);
}

std::string Typesetting::PdfName() const {
  // Cuts by length without looking at the ending: "/tmp/A.TEX" gives "/tmp/A.pdf".
  return report_.substr(0, report_.size() - kTexExtension.size()) + ".pdf";
}

std::string Typesetting::LogName() const {
  return report_.substr(0, report_.size() - kTexExtension.size()) + ".log";
}

std::string Typesetting::NotStarted(int error) {
  if (error == ENOENT) {
    return "pdflatex ist nicht installiert; es kommt mit den Debian-Paketen texlive-latex-base "
           "und texlive-lang-german (apt install texlive-latex-base texlive-lang-german).";
  }
  return NotStarted(SystemReason(error));
}

std::string Typesetting::NotStarted(std::string_view reason) {
  return "pdflatex lässt sich nicht starten: " + std::string(reason) + ".";
}

}  // namespace quarnelle
