#include "support/report_file.hpp"

#include <fcntl.h>
#include <poll.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <utility>

#include "support/errors.hpp"
#include "support/removal_on_signal.hpp"

namespace quarnelle {
namespace {

// Writes all of data to the descriptor; a failure names the file name. A
// descriptor that another program made non-blocking (a terminal or pipe
// shared with it) takes what fits and is waited for until it takes more.
void WriteAll(int descriptor, std::string_view data, const std::string& name,
              FileError::Left left) {
  while (!data.empty()) {
    const ssize_t written = ::write(descriptor, data.data(), data.size());
    if (written < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // A closed reader or an error shows in the next write.
        pollfd ready{descriptor, POLLOUT, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      throw FileError(FileError::Action::Write, name, errno, left);
    }
    data.remove_prefix(static_cast<size_t>(written));
  }
}

// A sink over a file descriptor that it does not own (standard output).
class BorrowedDescriptorSink : public ByteSink {
 public:
  BorrowedDescriptorSink(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  void Write(std::string_view data) override {
    WriteAll(descriptor_, data, name_, FileError::Left::Part);
  }
  std::string Name() const override { return name_; }

 private:
  int descriptor_;
  std::string name_;
};

// The report written to a temporary file beside it, which Commit renames.
class TemporaryFileSink : public ByteSink {
 public:
  explicit TemporaryFileSink(std::string path);
  ~TemporaryFileSink() override {
    if (descriptor_ >= 0) ::close(descriptor_);
    if (!committed_) ::unlink(temporary_.c_str());
  }
  void Write(std::string_view data) override {
    assert(descriptor_ >= 0);
    WriteAll(descriptor_, data, path_, FileError::Left::Former);
  }
  void Commit() override {
    constexpr FileError::Left kFormer = FileError::Left::Former;
    // The bytes reach the disk before the name does: a machine that goes
    // down in between keeps the former report, not an empty new one. A file
    // system that cannot sync a file says EINVAL.
    if (::fsync(descriptor_) != 0 && errno != EINVAL) {
      throw FileError(FileError::Action::Write, path_, errno, kFormer);
    }
    if (::close(std::exchange(descriptor_, -1)) != 0) {
      throw FileError(FileError::Action::Close, path_, errno, kFormer);
    }
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
      throw FileError(FileError::Action::Replace, path_, errno, kFormer);
    }
    committed_ = true;
    removal_.reset();
  }
  std::string Name() const override { return path_; }

 private:
  std::string path_;       // the report's name
  std::string temporary_;  // where it is written until Commit
  int descriptor_ = -1;    // of the temporary file, until Commit closes it
  bool committed_ = false;
  std::unique_ptr<RemovedOnSignal> removal_;
};

// Letters for a temporary name that nobody can guess beforehand.
std::string RandomLetters() {
  constexpr std::string_view kLetters =
      "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";
  unsigned char bytes[8];
  if (::getrandom(bytes, sizeof bytes, 0) != static_cast<ssize_t>(sizeof bytes)) {
    // Without the system's random numbers, the time and the process
    // still give names that seldom stand already.
    static std::atomic<uint64_t> drawn{0};
    uint64_t mixed =
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count()) ^
        (static_cast<uint64_t>(::getpid()) << 32) ^ drawn.fetch_add(0x9E3779B97F4A7C15);
    for (unsigned char& byte : bytes) {
      mixed = (mixed ^ (mixed >> 31)) * 0xBF58476D1CE4E5B9;
      byte = static_cast<unsigned char>(mixed >> 56);
    }
  }
  std::string letters;
  for (const unsigned char byte : bytes) letters += kLetters[byte % kLetters.size()];
  return letters;
}

TemporaryFileSink::TemporaryFileSink(std::string path) : path_(std::move(path)) {
  constexpr FileError::Left kFormer = FileError::Left::Former;
  // A folder of the name would refuse the rename only after the whole run.
  struct stat status {};
  if (::lstat(path_.c_str(), &status) == 0 && S_ISDIR(status.st_mode)) {
    throw FileError(FileError::Action::Create, path_, EISDIR, kFormer);
  }
  MadeBeside made = MakeBeside(path_, RemovedOnSignal::Kind::File, [this](const std::string& name) {
    // Created as the report would be, so that renaming it makes no
    // difference to its owner and mode.
    descriptor_ = ::open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    return descriptor_ >= 0 ? 0 : errno;
  });
  if (made.name.empty()) throw FileError(FileError::Action::Create, path_, made.error, kFormer);
  temporary_ = std::move(made.name);
  removal_ = std::move(made.removal);
}

}  // namespace

std::unique_ptr<ByteSink> DescriptorSink(int descriptor, std::string name) {
  return std::make_unique<BorrowedDescriptorSink>(descriptor, std::move(name));
}

std::unique_ptr<ByteSink> CreateReportFile(const std::string& path) {
  return std::make_unique<TemporaryFileSink>(path);
}

std::string TemporaryNameBeside(const std::string& path) {
  return path.substr(0, path.rfind('/') + 1) + std::string(kTemporaryPrefix) + RandomLetters();
}

MadeBeside MakeBeside(const std::string& path, RemovedOnSignal::Kind kind,
                      const std::function<int(const std::string& name)>& make) {
  // The name is registered before it is made, and a signal waits until
  // both are done, so that nothing of it outlives a handled signal.
  const SignalsHeld held;
  MadeBeside made;
  made.error = EEXIST;
  for (int attempt = 0; attempt < 100 && made.error == EEXIST; ++attempt) {
    const std::string name = TemporaryNameBeside(path);
    auto removal = std::make_unique<RemovedOnSignal>(name, kind);
    made.error = make(name);
    if (made.error == 0) {
      made.name = name;
      made.removal = std::move(removal);
    }
  }
  return made;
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
