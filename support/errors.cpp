#include "support/errors.hpp"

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

FileError::FileError(Action action, std::string path, std::string reason)
    : std::runtime_error("Die Datei \"" + path + "\" konnte nicht " + Verb(action) +
                         " werden: " + reason + "."),
      action_(action),
      path_(std::move(path)),
      reason_(std::move(reason)) {}

}  // namespace quarnelle
