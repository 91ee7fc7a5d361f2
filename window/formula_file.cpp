/*
 * Reads a formula file in one pass and checks it before handing out its text, and writes one
 * through the report's sink. Reading goes from opening through the kind of file and its size to
 * its encoding; the first check that fails fills in the failure and returns with the text left
 * empty.
 */
#include "window/formula_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <new>

#include "support/read_all.hpp"
#include "support/report_file.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

FormulaFileRead ReadFormulaFile(const std::string& path) {
  FormulaFileRead read;
  // Not blocking: a pipe of that name would wait for a writer; it is
  // refused below, as everything but a regular file is.
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (descriptor < 0) {
    read.failure = FormulaFileRead::Failure::Open;
    read.error = errno;
    return read;
  }
  struct stat status {};
  // Asks about the open descriptor rather than the path, so the file checked is the one read.
  if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode)) {
    ::close(descriptor);
    read.failure = FormulaFileRead::Failure::NotAFile;
    return read;
  }
  InputRead input;
  bool fits = true;
  // The exception is caught here so that the descriptor is closed on this path too.
  try {
    input = ReadAll(descriptor, kMostInputBytes);
  } catch (const std::bad_alloc&) {
    fits = false;
  }
  ::close(descriptor);
  if (!fits) {
    read.failure = FormulaFileRead::Failure::OutOfMemory;
    return read;
  }
  if (input.tooLarge) {
    read.failure = FormulaFileRead::Failure::TooLarge;
    return read;
  }
  if (input.error != 0) {
    read.failure = FormulaFileRead::Failure::Read;
    read.error = input.error;
    return read;
  }
  int32_t line = 1;
  size_t lineStart = 0;
  // Steps by whole characters; a decoded length of 0 marks bytes that are no UTF-8.
  for (size_t at = 0; at < input.bytes.size();) {
    const utf8::Decoded c = utf8::Decode(input.bytes, at);
    if (c.length == 0) {
      read.failure = FormulaFileRead::Failure::NotUtf8;
      read.line = line;
      // Counts characters, not bytes: a bad byte after "äb" is at column 3, though three bytes
      // precede it.
      read.column = static_cast<int32_t>(
          utf8::CountCharacters(std::string_view(input.bytes).substr(lineStart, at - lineStart)) +
          1);
      return read;
    }
    at += c.length;
    if (c.code == '\n') {
      ++line;
      lineStart = at;
    }
  }
  read.text = std::move(input.bytes);
  return read;
}

std::optional<FileError> WriteFormulaFile(const std::string& path, std::string_view text) {
  try {
    const std::unique_ptr<ByteSink> sink = CreateReportFile(path);
    sink->Write(text);
    // Reached only when Write did not throw, so incomplete text is never committed.
    sink->Commit();
  } catch (const FileError& error) {
    return error;
  }
  return std::nullopt;
}

}  // namespace quarnelle
