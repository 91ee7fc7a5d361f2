// The report file writer of the module STD: numbered files, opened afresh by
// the name of a mode, written one character per record.
//
// Files are held in one table for the process, by file number, the way the
// report run names its file "file number 1". Writes go through a buffer in
// front of the file and reach the file system in whole blocks, but for the
// last write: blocks of kFileBlock, in a long file longer ones, up to
// kLargestFileBlock. CloseFile and CloseAll hand every byte written so far
// to the file system, so a program that ends after CloseAll keeps all of it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "support/text_buffer.hpp"

namespace quarnelle {

inline constexpr size_t kFileBlock = 256 * 1024;
inline constexpr size_t kLargestFileBlock = 1024 * 1024;

// Where the bytes of an open file go. The report file is a file on disk; the
// batch command can send the report to standard output, and tests keep it in
// memory or make it fail on purpose.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of data or throws FileError; on a throw, a prefix of data may
  // have been written.
  virtual void Write(std::string_view data) = 0;
  // Writes all of parts, one after the other, as Write does.
  virtual void WriteParts(std::span<const std::string_view> parts) {
    for (const std::string_view part : parts) Write(part);
  }
  // Ends the writing; throws FileError when the system reports a failure.
  virtual void Close() {}
  // The name the messages use for this target: a path or a description.
  virtual std::string Name() const = 0;
};

// A sink that appends to a string the caller owns; for tests and the fuzzer.
class StringSink : public ByteSink {
 public:
  explicit StringSink(std::string& target, std::string name = "Speicher")
      : target_(target), name_(std::move(name)) {}
  void Write(std::string_view data) override { target_.append(data); }
  std::string Name() const override { return name_; }

 private:
  std::string& target_;
  std::string name_;
};

// A sink over an open file descriptor that it does not own (standard output).
std::unique_ptr<ByteSink> DescriptorSink(int descriptor, std::string name);

namespace STD {

// Creates path afresh and opens it under fileNumber by the mode name (any
// case): "" or "random" (random access, records of recordLength bytes),
// "input" (fails, since the file was just deleted), "output", "binary",
// "append". A number that is open is closed first. Throws FileError when the
// file cannot be created, deleted or opened, and StdError 5 for an unknown
// mode, after the file has been deleted.
void OpenByMode(const std::string& path, int32_t fileNumber, std::string_view mode,
                int32_t recordLength);

// Appends text to the file one character per record, behind the last record
// written. Throws StdError for a file number that is not open for records and
// FileError when the system refuses the write.
void PutText(uint8_t fileNumber, std::string_view text);

// PutText of text followed by NewLine.
void PutLine(uint8_t fileNumber, std::string_view text);

// The buffer in front of a file open for records of one byte, for a writer
// that makes its text piece by piece: what it puts there is written as
// PutText would write it. Throws StdError for a file number that is not
// open so. Valid until the file is closed.
TextBuffer& RecordBuffer(uint8_t fileNumber);

}  // namespace STD

// Puts sink under fileNumber as a file open for random access with records of
// one byte, in place of a file on disk; a number that is open is closed first.
void AttachSink(int32_t fileNumber, std::unique_ptr<ByteSink> sink);

// Whether fileNumber is open.
bool IsOpen(int32_t fileNumber);

// Closes fileNumber after writing out its buffer; closing a number that is
// not open does nothing. The file is closed even when the final write fails,
// and the failure is thrown afterwards.
void CloseFile(int32_t fileNumber);

// Closes every open file, as the end of a run and the end of the program do.
// Throws the first failure after all files are closed.
void CloseAll();

// Closes every open file and swallows failures: for the end of the program,
// which has no one left to tell.
void CloseAllQuietly() noexcept;

}  // namespace quarnelle
