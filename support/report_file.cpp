#include "support/report_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <map>

#include "support/errors.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

std::string SystemReason(int error) {
  return std::strerror(error);
}

// Writes all of data to descriptor; false with errno set when the system
// refuses, after a prefix may have been written.
bool WriteAll(int descriptor, std::string_view data) {
  while (!data.empty()) {
    const ssize_t written = ::write(descriptor, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
  return true;
}

class FileSink : public ByteSink {
 public:
  FileSink(int descriptor, std::string path) : descriptor_(descriptor), path_(std::move(path)) {}
  ~FileSink() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  void Write(std::string_view data) override {
    if (!WriteAll(descriptor_, data)) {
      throw FileError(FileError::Action::Write, path_, SystemReason(errno));
    }
  }
  void Close() override {
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0) {
      throw FileError(FileError::Action::Close, path_, SystemReason(errno));
    }
  }
  std::string Name() const override { return path_; }

 private:
  int descriptor_;
  std::string path_;
};

class BorrowedDescriptorSink : public ByteSink {
 public:
  BorrowedDescriptorSink(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  void Write(std::string_view data) override {
    if (!WriteAll(descriptor_, data)) {
      throw FileError(FileError::Action::Write, name_, SystemReason(errno));
    }
  }
  std::string Name() const override { return name_; }

 private:
  int descriptor_;
  std::string name_;
};

enum class Mode { Random, Input, Output, Binary, Append };

// One open file. Records are written strictly one after the other from the
// start, so a file open for records is a stream of bytes behind a buffer.
struct OpenFile {
  Mode mode = Mode::Random;
  int32_t recordLength = 1;
  int64_t nextRecord = 1;  // the record the next PutText writes first
  std::unique_ptr<ByteSink> sink;
  std::string buffer;
};

constexpr size_t kBufferSize = 64 * 1024;
constexpr int32_t kDefaultRecordLength = 128;

std::map<int32_t, OpenFile>& Table() {
  static std::map<int32_t, OpenFile> table;
  return table;
}

// The report writes many short lines to one file; remembering the file last
// written spares a search of the table per line. Opening and closing forget it.
struct LastWritten {
  int32_t number = -1;
  OpenFile* file = nullptr;
};
LastWritten& Last() {
  static LastWritten last;
  return last;
}

OpenFile* Find(int32_t fileNumber) {
  LastWritten& last = Last();
  if (last.number == fileNumber) return last.file;
  const auto found = Table().find(fileNumber);
  if (found == Table().end()) return nullptr;
  last = {fileNumber, &found->second};
  return last.file;
}

void Flush(OpenFile& file) {
  if (file.buffer.empty()) return;
  // The buffer is emptied even when the write fails, so a failing write is
  // not repeated when the file is closed afterwards; it keeps its room.
  struct Emptied {
    std::string& buffer;
    ~Emptied() { buffer.clear(); }
  } emptied{file.buffer};
  file.sink->Write(file.buffer);
}

int OpenDescriptor(const std::string& path, int flags, FileError::Action action) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) throw FileError(action, path, SystemReason(errno));
  return descriptor;
}

void Insert(int32_t fileNumber, Mode mode, int32_t recordLength, std::unique_ptr<ByteSink> sink) {
  OpenFile file;
  file.mode = mode;
  file.recordLength = recordLength;
  file.sink = std::move(sink);
  file.buffer.reserve(kBufferSize);
  Last() = {};
  Table()[fileNumber] = std::move(file);
}

std::string Lowered(std::string_view text) {
  std::string lower(text);
  for (char& c : lower) {
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  }
  return lower;
}

}  // namespace

std::unique_ptr<ByteSink> DescriptorSink(int descriptor, std::string name) {
  return std::make_unique<BorrowedDescriptorSink>(descriptor, std::move(name));
}

namespace STD {

void OpenByMode(const std::string& path, int32_t fileNumber, std::string_view mode,
                int32_t recordLength) {
  CloseFile(fileNumber);
  // Creating the file first makes sure the deletion below finds one.
  ::close(OpenDescriptor(path, O_RDWR | O_CREAT, FileError::Action::Create));
  if (::unlink(path.c_str()) != 0) {
    throw FileError(FileError::Action::Delete, path, SystemReason(errno));
  }
  const std::string name = Lowered(mode);
  Mode opened;
  int flags;
  int32_t length = recordLength;
  if (name.empty() || name == "random") {
    opened = Mode::Random;
    flags = O_RDWR | O_CREAT;
  } else if (name == "input") {
    opened = Mode::Input;
    flags = O_RDONLY;
  } else if (name == "output") {
    opened = Mode::Output;
    flags = O_WRONLY | O_CREAT | O_TRUNC;
  } else if (name == "binary") {
    opened = Mode::Binary;
    flags = O_RDWR | O_CREAT;
    length = kDefaultRecordLength;
  } else if (name == "append") {
    opened = Mode::Append;
    flags = O_WRONLY | O_CREAT | O_APPEND;
  } else {
    throw StdError(kInvalidArgument, "Ungültiger Prozeduraufruf oder ungültiges Argument");
  }
  const int descriptor = OpenDescriptor(path, flags, FileError::Action::Open);
  Insert(fileNumber, opened, length, std::make_unique<FileSink>(descriptor, path));
}

void PutText(uint8_t fileNumber, std::string_view text) {
  OpenFile* const open = Find(fileNumber);
  if (open == nullptr) throw StdError(kBadFileNumber, "Dateinummer ist nicht geöffnet");
  OpenFile& file = *open;
  if (file.mode != Mode::Random && file.mode != Mode::Binary) {
    throw StdError(kBadFileMode, "Dateimodus unzulässig");
  }
  // A record longer than the one character it holds is filled up with zero
  // bytes; binary files and the report file have records of one byte.
  const size_t padding = file.mode == Mode::Random && file.recordLength > 1
                             ? static_cast<size_t>(file.recordLength - 1)
                             : 0;
  if (padding == 0) {
    if (file.buffer.size() + text.size() > kBufferSize) {
      Flush(file);
      if (text.size() >= kBufferSize) {
        file.nextRecord += static_cast<int64_t>(text.size());
        file.sink->Write(text);
        return;
      }
    }
    file.buffer.append(text);
    file.nextRecord += static_cast<int64_t>(text.size());
    return;
  }
  for (const char c : text) {
    file.buffer.push_back(c);
    file.buffer.append(padding, '\0');
    ++file.nextRecord;
    if (file.buffer.size() >= kBufferSize) Flush(file);
  }
}

void PutLine(uint8_t fileNumber, std::string_view text) {
  PutText(fileNumber, text);
  PutText(fileNumber, "\r\n");
}

}  // namespace STD

void AttachSink(int32_t fileNumber, std::unique_ptr<ByteSink> sink) {
  CloseFile(fileNumber);
  Insert(fileNumber, Mode::Random, 1, std::move(sink));
}

bool IsOpen(int32_t fileNumber) {
  return Table().count(fileNumber) != 0;
}

void CloseFile(int32_t fileNumber) {
  const auto found = Table().find(fileNumber);
  if (found == Table().end()) return;
  OpenFile file = std::move(found->second);
  Table().erase(found);
  Last() = {};
  try {
    Flush(file);
  } catch (...) {
    try {
      file.sink->Close();
    } catch (const FileError&) {
      // The write failure is the one to report.
    }
    throw;
  }
  file.sink->Close();
}

void CloseAll() {
  std::exception_ptr first;
  while (!Table().empty()) {
    try {
      CloseFile(Table().begin()->first);
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  if (first) std::rethrow_exception(first);
}

void CloseAllQuietly() noexcept {
  try {
    CloseAll();
  } catch (...) {
    // Nothing is left to report to at the end of the program.
  }
}

}  // namespace quarnelle
