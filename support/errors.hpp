// Errors of the support routines: the system refusing to create, write,
// close or put in place the report file, which a user can cause and the
// window reports in German, with the file's name, the system's reason and
// what the failure left under that name.
#pragma once

#include <stdexcept>
#include <string>

namespace quarnelle {

// The system's reason for an error number, in German for every error the
// programs can meet with files, standard input and output and starting
// pdflatex (a table in errors.cpp); the system's own text for any other.
std::string SystemReason(int error);

// The file system refused an operation on a named file.
class FileError : public std::runtime_error {
 public:
  // Replace: the finished report could not take the file's name.
  enum class Action { Create, Write, Close, Replace };
  // What the failure left under the name: the file as it was before, or
  // none as before (a report written aside, which never took the name), or
  // the part of the report written up to the failure (standard output).
  enum class Left { Former, Part };

  // For the error number the system gave; the reason is SystemReason's.
  FileError(Action action, std::string path, int systemError, Left left = Left::Part);
  // For a failure the system did not number.
  FileError(Action action, std::string path, std::string reason, Left left = Left::Part);

  Action WhatFailed() const { return action_; }
  const std::string& Path() const { return path_; }
  const std::string& Reason() const { return reason_; }
  int SystemError() const { return systemError_; }  // 0 when the system gave none
  Left WhatIsLeft() const { return left_; }

 private:
  Action action_;
  std::string path_;
  std::string reason_;
  int systemError_ = 0;
  Left left_;
};

}  // namespace quarnelle
