// Formula files: a UTF-8 text file of formulas, one per line, that the
// window reads into its formula box, and the box's text written to one.
// The messages that name what failed are in window/window_texts.hpp.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "support/errors.hpp"

namespace quarnelle {

// What reading a formula file came to: its text, or why there is none.
struct FormulaFileRead {
  enum class Failure {
    None,
    Open,         // the system refused to open it
    NotAFile,     // a folder, a device or a pipe, which is no formula file
    Read,         // the system failed to read it
    TooLarge,     // more than kMostInputBytes (support/read_all.hpp)
    OutOfMemory,  // it did not fit into memory
    NotUtf8,      // bytes that are no UTF-8, first at line and column
  };
  std::string text;  // the file's bytes, for Failure::None
  Failure failure = Failure::None;
  int error = 0;       // the system's error number, for Open and Read
  int32_t line = 0;    // for NotUtf8: the line and the character of the first
  int32_t column = 0;  // byte that is no UTF-8, counted from 1
};

// Reads the file at path; a byte-order mark stays in the text, where the
// reading of the formulas counts it as a blank.
FormulaFileRead ReadFormulaFile(const std::string& path);

// Writes text to the file at path. As a report is, the file is written
// aside and takes its name only once it is complete, so that a failure
// leaves a former file of that name as it was; the error when it failed.
std::optional<FileError> WriteFormulaFile(const std::string& path, std::string_view text);

}  // namespace quarnelle
