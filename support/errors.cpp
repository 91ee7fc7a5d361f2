#include "support/errors.hpp"

#include <cerrno>
#include <cstring>

namespace quarnelle {
namespace {

const char* Verb(FileError::Action action) {
  switch (action) {
    case FileError::Action::Create:
      return "angelegt";
    case FileError::Action::Delete:
      return "gelöscht";
    case FileError::Action::Open:
      return "geöffnet";
    case FileError::Action::Write:
      return "geschrieben";
    case FileError::Action::Close:
      return "geschlossen";
  }
  return "bearbeitet";
}

}  // namespace

std::string SystemReason(int error) {
  switch (error) {
    case ENOENT:
      return "Den Ordner oder die Datei gibt es nicht";
    case ENOTDIR:
      return "Ein Teil des Pfades ist kein Ordner";
    case EACCES:
    case EPERM:
      return "Die Berechtigung dafür fehlt";
    case EISDIR:
      return "Unter diesem Namen steht ein Ordner";
    case ENOSPC:
      return "Auf dem Datenträger ist kein Platz mehr";
    case EROFS:
      return "Das Dateisystem ist nur zum Lesen eingehängt";
    case EDQUOT:
      return "Das Speicherkontingent ist ausgeschöpft";
    case ENAMETOOLONG:
      return "Der Name ist zu lang";
    case EFBIG:
      return "Die Datei würde größer, als erlaubt ist";
    default:
      return std::strerror(error);
  }
}

FileError::FileError(Action action, std::string path, int systemError)
    : FileError(action, std::move(path), SystemReason(systemError)) {
  systemError_ = systemError;
}

FileError::FileError(Action action, std::string path, std::string reason)
    : std::runtime_error("Die Datei \"" + path + "\" konnte nicht " + Verb(action) +
                         " werden: " + reason + "."),
      action_(action),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace quarnelle
