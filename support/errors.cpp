/*
 * Builds the German sentence that a failed file operation reports, and keeps its parts for callers
 * that need them separately. An error number is first turned into a reason by a table lookup. The
 * constructor taking a number then hands that reason to the one taking text, so both kinds of
 * failure get their wording in a single place. The table is constant and nothing here changes
 * shared state.
 */
#include "support/errors.hpp"

#include <cerrno>
#include <cstring>

namespace quarnelle {
namespace {

// Gives the participle that stands between "konnte nicht" and "werden" in the message, so a new
// action needs a word that fits there.
const char* Verb(FileError::Action action) {
  switch (action) {
    case FileError::Action::Create:
      return "angelegt";
    case FileError::Action::Write:
      return "geschrieben";
    case FileError::Action::Close:
      return "geschlossen";
    case FileError::Action::Replace:
      return "ersetzt";
  }
  // Reached only by a value without a case above; the sentence still reads correctly then.
  return "bearbeitet";
}

// The reasons the programs can meet: with files, with standard input and
// output, and with starting pdflatex. A code missing here gets the system's
// own text, which is English in the programs' C locale.
constexpr struct {
  int error;
  // Without a final full stop, since the FileError constructor appends one.
  const char* reason;
} kReasons[] = {
    {ENOENT, "Den Ordner oder die Datei gibt es nicht"},
    {ENOTDIR, "Ein Teil des Pfades ist kein Ordner"},
    {EACCES, "Die Berechtigung dafür fehlt"},
    {EPERM, "Die Berechtigung dafür fehlt"},
    {EISDIR, "Unter diesem Namen steht ein Ordner"},
    {ENOSPC, "Auf dem Datenträger ist kein Platz mehr"},
    {EROFS, "Das Dateisystem ist nur zum Lesen eingehängt"},
    {EDQUOT, "Das Speicherkontingent ist ausgeschöpft"},
    {ENAMETOOLONG, "Der Name ist zu lang"},
    {EFBIG, "Die Datei würde größer, als erlaubt ist"},
    {EIO, "Der Datenträger meldet einen Ein-/Ausgabefehler"},
    {EAGAIN, "Das System kann den Vorgang gerade nicht ausführen; später kann er gelingen"},
    {EBADF, "Der Kanal ist nicht geöffnet"},
    {EPIPE, "Der Leser hat die Verbindung geschlossen"},
    {EINTR, "Der Vorgang wurde durch ein Signal unterbrochen"},
    {EINVAL, "Der Vorgang ist für diese Datei nicht möglich"},
    {ENXIO, "Das Gerät gibt es nicht oder es ist nicht bereit"},
    {ENODEV, "Das Gerät gibt es nicht"},
    {EBUSY, "Die Datei oder das Gerät wird gerade benutzt"},
    {ETXTBSY, "Die Datei wird gerade als Programm ausgeführt"},
    {EEXIST, "Unter diesem Namen steht schon eine Datei"},
    {ENOTEMPTY, "Der Ordner ist nicht leer"},
    {EXDEV, "Die Dateien liegen auf verschiedenen Dateisystemen"},
    {EMLINK, "Die Datei oder der Ordner hat zu viele Verweise"},
    {ELOOP, "Der Pfad enthält zu viele symbolische Verknüpfungen, womöglich im Kreis"},
    {EMFILE, "Das Programm hat zu viele Dateien geöffnet"},
    {ENFILE, "Im System sind zu viele Dateien geöffnet"},
    {ENOMEM, "Nicht genug Arbeitsspeicher"},
    {EOVERFLOW, "Die Datei ist für diesen Vorgang zu groß"},
    {ESPIPE, "In dieser Ein- oder Ausgabe lässt sich nicht springen"},
    {ESTALE, "Die Datei auf dem Netzlaufwerk ist nicht mehr gültig"},
    {ETIMEDOUT, "Das Gerät oder Netzlaufwerk antwortet nicht"},
    {ENOTSUP, "Das Dateisystem kann das nicht"},
    {ECONNRESET, "Die Gegenseite hat die Verbindung abgebrochen"},
    {ENOTCONN, "Die Verbindung besteht nicht"},
    {E2BIG, "Die Liste der Argumente ist zu lang"},
    {ENOEXEC, "Die Datei ist kein ausführbares Programm"},
};

}  // namespace

std::string SystemReason(int error) {
  for (const auto& known : kReasons) {
    if (known.error == error) return known.reason;
  }
  // The text is copied into the returned string at once, because strerror may reuse its buffer in
  // a later call.
  return std::strerror(error);
}

FileError::FileError(Action action, std::string path, int systemError, Left left)
    : FileError(action, std::move(path), SystemReason(systemError), left) {
  // Set in the body because a delegating constructor can initialize no members itself; until here
  // it holds the default 0.
  systemError_ = systemError;
}

// The base class is initialized first, so the message copies path and reason before they are moved
// into the members. Write with ENOSPC on a.tex gives: Die Datei "a.tex" konnte nicht geschrieben
// werden: Auf dem Datenträger ist kein Platz mehr.
FileError::FileError(Action action, std::string path, std::string reason, Left left)
    : std::runtime_error("Die Datei \"" + path + "\" konnte nicht " + Verb(action) +
                         " werden: " + reason + "."),
      action_(action),
      path_(std::move(path)),
      reason_(std::move(reason)),
      left_(left) {}

}  // namespace quarnelle
