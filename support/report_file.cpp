#include "support/report_file.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "support/errors.hpp"

namespace quarnelle {
namespace {

// A sink over a file descriptor that it does not own (standard output).
class BorrowedDescriptorSink : public ByteSink {
 public:
  BorrowedDescriptorSink(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  void Write(std::string_view data) override {
    while (!data.empty()) {
      const ssize_t written = ::write(descriptor_, data.data(), data.size());
      if (written < 0) {
        if (errno == EINTR) continue;
        throw FileError(FileError::Action::Write, name_, errno);
      }
      data.remove_prefix(static_cast<size_t>(written));
    }
  }
  std::string Name() const override { return name_; }

 protected:
  int descriptor_;
  std::string name_;
};

// A sink over the descriptor of a file it opened, which it closes.
class FileSink : public BorrowedDescriptorSink {
 public:
  FileSink(int descriptor, std::string path)
      : BorrowedDescriptorSink(descriptor, std::move(path)) {}
  ~FileSink() override {
    if (descriptor_ >= 0) ::close(descriptor_);
  }
  void Close() override {
    const int descriptor = std::exchange(descriptor_, -1);
    if (descriptor >= 0 && ::close(descriptor) != 0) {
      throw FileError(FileError::Action::Close, name_, errno);
    }
  }
};

int OpenDescriptor(const std::string& path, int flags, FileError::Action action) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) throw FileError(action, path, errno);
  return descriptor;
}

}  // namespace

std::unique_ptr<ByteSink> DescriptorSink(int descriptor, std::string name) {
  return std::make_unique<BorrowedDescriptorSink>(descriptor, std::move(name));
}

std::unique_ptr<ByteSink> CreateReportFile(const std::string& path) {
  // Creating the file first makes sure the deletion below finds one; the
  // new file is a file of its own, not the former one emptied.
  ::close(OpenDescriptor(path, O_RDWR | O_CREAT, FileError::Action::Create));
  if (::unlink(path.c_str()) != 0) throw FileError(FileError::Action::Delete, path, errno);
  const int descriptor = OpenDescriptor(path, O_RDWR | O_CREAT, FileError::Action::Open);
  return std::make_unique<FileSink>(descriptor, path);
}

TextWriter::TextWriter(ByteSink& sink)
    : sink_(sink), data_(std::make_unique_for_overwrite<char[]>(kCapacity)) {}

void TextWriter::PutLong(std::string_view text) {
  while (!text.empty()) {
    if (size_ >= kBlock) WriteBlock();
    const size_t part = std::min(text.size(), kCapacity - size_);
    std::memcpy(data_.get() + size_, text.data(), part);
    size_ += part;
    text.remove_prefix(part);
  }
}

void TextWriter::WriteBlock() {
  assert(size_ >= kBlock);
  if (!failed_) {
    try {
      sink_.Write(std::string_view(data_.get(), kBlock));
    } catch (...) {
      failed_ = true;
      throw;
    }
  }
  std::memmove(data_.get(), data_.get() + kBlock, size_ - kBlock);
  size_ -= kBlock;
  handedOn_ += kBlock;
}

void TextWriter::Flush() {
  const size_t size = std::exchange(size_, 0);
  handedOn_ += size;
  if (failed_ || size == 0) return;
  try {
    sink_.Write(std::string_view(data_.get(), size));
  } catch (...) {
    failed_ = true;
    throw;
  }
}

}  // namespace quarnelle
