#include "support/report_file.hpp"

#include <fcntl.h>
#include <pthread.h>
#include <sched.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <mutex>
#include <optional>
#include <span>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

#include "support/errors.hpp"
#include "support/gathered_write.hpp"
#include "support/std_text.hpp"
#include "support/text_buffer.hpp"

namespace quarnelle {
namespace {

// Writes all of parts, one after the other, to descriptor; false with errno
// set when the system refuses, after a prefix may have been written.
bool WriteAll(int descriptor, std::span<const std::string_view> parts) {
  return WriteGathered(parts, [descriptor](const iovec* vectors, int count) {
    return ::writev(descriptor, vectors, count);
  });
}

// A sink over a file descriptor that it does not own (standard output).
class BorrowedDescriptorSink : public ByteSink {
 public:
  BorrowedDescriptorSink(int descriptor, std::string name)
      : descriptor_(descriptor), name_(std::move(name)) {}
  void Write(std::string_view data) override { WriteParts(std::span(&data, 1)); }
  void WriteParts(std::span<const std::string_view> parts) override {
    if (!WriteAll(descriptor_, parts)) {
      throw FileError(FileError::Action::Write, name_, errno);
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
    const int descriptor = descriptor_;
    descriptor_ = -1;
    if (descriptor >= 0 && ::close(descriptor) != 0) {
      throw FileError(FileError::Action::Close, name_, errno);
    }
  }
};

// The processors the calling thread may run on, split in two halves for two
// threads that hand blocks to each other. When every processor is busy,
// Linux wakes a waiting thread on the processor of the thread that wakes
// it, and the two then take turns on one processor: chain-3000's report
// took 0.13 to 0.21 s instead of 0.09 to 0.11 s that way, beside a program
// busy on every processor. Kept to halves of their own, the two never
// share one. The calling thread keeps the half with the processor it runs
// on, so that it need not move.
class ProcessorSplit {
 public:
  // Nothing when the calling thread may run on one processor only.
  static std::optional<ProcessorSplit> OfThisThread() {
    ProcessorSplit split;
    if (::sched_getaffinity(0, sizeof split.before_, &split.before_) != 0 ||
        CPU_COUNT(&split.before_) < 2) {
      return std::nullopt;
    }
    const int here = ::sched_getcpu();
    CPU_ZERO(&split.own_);
    CPU_ZERO(&split.other_);
    bool toOwn = false;
    for (int processor = 0; processor < CPU_SETSIZE; ++processor) {
      if (!CPU_ISSET(processor, &split.before_)) continue;
      if (processor == here) {
        CPU_SET(processor, &split.own_);
        continue;
      }
      CPU_SET(processor, toOwn ? &split.own_ : &split.other_);
      toOwn = !toOwn;
    }
    split.thread_ = ::pthread_self();
    // Where the system refuses, the scheduler places the threads as before.
    ::sched_setaffinity(0, sizeof split.own_, &split.own_);
    return split;
  }

  // Keeps the calling thread to the other half.
  void JoinOtherHalf() const { ::sched_setaffinity(0, sizeof other_, &other_); }

  // Gives the thread that made the split its processors back, when it is
  // the calling thread (another thread's may have ended).
  void End() const {
    if (::pthread_equal(::pthread_self(), thread_)) {
      ::sched_setaffinity(0, sizeof before_, &before_);
    }
  }

 private:
  ProcessorSplit() = default;
  cpu_set_t before_;
  cpu_set_t own_;
  cpu_set_t other_;
  pthread_t thread_;
};

// Writes the blocks of a file's buffer to its sink, the first ones at once
// and those of a long text on a thread of its own, so that the report is
// made while the block before is written: on two cores a big report then
// takes little more than the writing itself. A short one is written faster
// without the thread, from memory that the writing finds in the cache of
// its own core. The blocks are written in the order given; the first write
// that fails is thrown (by the thread's writes: by the next call from the
// buffer), once, and nothing is written after it, as a failed write ends
// the report.
class BlockWriter : public TextDrain {
 public:
  explicit BlockWriter(ByteSink& sink) : sink_(sink) {}
  BlockWriter(const BlockWriter&) = delete;
  BlockWriter& operator=(const BlockWriter&) = delete;
  ~BlockWriter() override {
    {
      const std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    changed_.notify_all();
    if (thread_.joinable()) thread_.join();
    // The file closes on the thread that wrote it, right after its last block.
    if (split_) split_->End();
  }

  TextStorage Take(size_t capacity) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ThrowFailure();
    changed_.wait(lock, [this] { return !free_.empty() || given_ < kMostGiven; });
    // Storage too short for the blocks as long as they have become goes.
    while (!free_.empty() && free_.back().capacity < capacity) free_.pop_back();
    if (free_.empty()) {
      return {std::make_unique_for_overwrite<char[]>(capacity), capacity};
    }
    TextStorage storage = std::move(free_.back());
    free_.pop_back();
    return storage;
  }

  bool WritesAtOnce() override {
    const std::lock_guard<std::mutex> lock(mutex_);
    return BeforeThread();
  }

  void Give(TextBlock block, bool last) override {
    std::unique_lock<std::mutex> lock(mutex_);
    ThrowFailure();
    if (failed_) return;
    if (BeforeThread() || (last && !thread_.joinable())) {
      lock.unlock();
      try {
        Write(block);
      } catch (...) {
        lock.lock();
        failed_ = true;
        throw;
      }
      lock.lock();
      ++writtenAtOnce_;
      free_.push_back(std::move(block.storage));
      return;
    }
    queue_.push_back(std::move(block));
    ++given_;
    if (!thread_.joinable()) {
      split_ = ProcessorSplit::OfThisThread();
      thread_ = std::thread([this] {
        if (split_) split_->JoinOtherHalf();
        Run();
      });
    }
    changed_.notify_all();
    if (!last) return;
    changed_.wait(lock, [this] { return queue_.empty() && !writing_; });
    ThrowFailure();
  }

 private:
  static constexpr size_t kMostGiven = 2;            // blocks given and not yet written
  static constexpr size_t kBlocksBeforeThread = 16;  // written at once

  // Whether the next block is written at once; with mutex_ held.
  bool BeforeThread() const { return !thread_.joinable() && writtenAtOnce_ < kBlocksBeforeThread; }

  void Run() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      changed_.wait(lock, [this] { return !queue_.empty() || stop_; });
      if (queue_.empty()) return;
      TextBlock block = std::move(queue_.front());
      queue_.pop_front();
      writing_ = true;
      lock.unlock();
      std::exception_ptr failure;
      try {
        Write(block);
      } catch (...) {
        failure = std::current_exception();
      }
      block.shared.clear();
      lock.lock();
      writing_ = false;
      free_.push_back(std::move(block.storage));
      --given_;
      if (failure) {
        failure_ = failure;
        failed_ = true;
        for (TextBlock& dropped : queue_) free_.push_back(std::move(dropped.storage));
        given_ -= queue_.size();
        queue_.clear();
      }
      changed_.notify_all();
    }
  }

  void Write(const TextBlock& block) {
    if (block.shared.empty()) {
      sink_.Write(std::string_view(block.storage.data.get(), block.size));
    } else {
      sink_.WriteParts(block.Parts());
    }
  }

  // Throws the failure of a write once; the mutex is held.
  void ThrowFailure() {
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  ByteSink& sink_;
  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<TextBlock> queue_;
  std::vector<TextStorage> free_;
  size_t given_ = 0;
  size_t writtenAtOnce_ = 0;  // blocks, before the thread
  bool writing_ = false;
  bool stop_ = false;
  bool failed_ = false;
  std::exception_ptr failure_;           // of a write, until it is thrown
  std::optional<ProcessorSplit> split_;  // set before the thread starts
  std::thread thread_;
};

enum class Mode { Random, Input, Output, Binary, Append };

// One open file. Records are written strictly one after the other from the
// start, so a file open for records is a stream of bytes behind a buffer.
// The members end from the buffer to the sink: the writer's thread ends
// before the sink goes.
struct OpenFile {
  Mode mode = Mode::Random;
  int32_t recordLength = 1;
  // Zero bytes behind each character: a record longer than the character it
  // holds is filled up with them; binary files and the report file have
  // records of one byte.
  size_t padding = 0;
  std::unique_ptr<ByteSink> sink;
  std::unique_ptr<BlockWriter> writer;
  TextBuffer buffer;
};

constexpr int32_t kDefaultRecordLength = 128;
constexpr off_t kBigDeletedFile = off_t{16} << 20;  // bytes; a smaller one is freed at once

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
LastWritten lastWritten;
LastWritten& Last() {
  return lastWritten;
}

OpenFile* Find(int32_t fileNumber) {
  LastWritten& last = Last();
  if (last.number == fileNumber) [[likely]]
    return last.file;
  const auto found = Table().find(fileNumber);
  if (found == Table().end()) return nullptr;
  last = {fileNumber, &found->second};
  return last.file;
}

void Flush(OpenFile& file) {
  file.buffer.Flush();
}

// A file open for records, by number; throws StdError for one that is not.
OpenFile& RecordFile(int32_t fileNumber) {
  OpenFile* const open = Find(fileNumber);
  if (open == nullptr) throw StdError(kBadFileNumber, "Dateinummer ist nicht geöffnet");
  if (open->mode != Mode::Random && open->mode != Mode::Binary) {
    throw StdError(kBadFileMode, "Dateimodus unzulässig");
  }
  return *open;
}

int OpenDescriptor(const std::string& path, int flags, FileError::Action action) {
  const int descriptor = ::open(path.c_str(), flags | O_CLOEXEC, 0666);
  if (descriptor < 0) throw FileError(action, path, errno);
  return descriptor;
}

// Deletes the file at path, open as descriptor, and closes it. The last
// close frees the file's storage, which takes tens of milliseconds for a
// report of some hundred megabytes, as a second run on the same name finds
// it: a big file loses its name while it is held open, and is closed on a
// thread of its own, so that the run does not wait for it. A smaller one is
// closed first: a network file system may keep a deleted file that is still
// held open under a name of its own in the folder until it is closed.
void DeleteOpenFile(const std::string& path, int descriptor) {
  struct stat status {};
  const bool big = ::fstat(descriptor, &status) == 0 && status.st_size >= kBigDeletedFile;
  if (!big) ::close(descriptor);
  if (::unlink(path.c_str()) != 0) {
    const int error = errno;
    if (big) ::close(descriptor);
    throw FileError(FileError::Action::Delete, path, error);
  }
  if (!big) return;
  try {
    std::thread([descriptor] { ::close(descriptor); }).detach();
  } catch (const std::system_error&) {
    ::close(descriptor);  // no thread to be had
  }
}

void Insert(int32_t fileNumber, Mode mode, int32_t recordLength, std::unique_ptr<ByteSink> sink) {
  OpenFile file;
  file.mode = mode;
  file.recordLength = recordLength;
  file.padding =
      mode == Mode::Random && recordLength > 1 ? static_cast<size_t>(recordLength - 1) : 0;
  file.writer = std::make_unique<BlockWriter>(*sink);
  file.sink = std::move(sink);
  file.buffer = TextBuffer(*file.writer, kFileBlock, kLargestFileBlock);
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
  DeleteOpenFile(path, OpenDescriptor(path, O_RDWR | O_CREAT, FileError::Action::Create));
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
  OpenFile& file = RecordFile(fileNumber);
  if (file.padding == 0) [[likely]] {
    file.buffer.Append(text);
    return;
  }
  const std::string zeros(file.padding, '\0');
  for (const char c : text) {
    file.buffer.Append(std::string_view(&c, 1));
    file.buffer.Append(zeros);
  }
}

TextBuffer& RecordBuffer(uint8_t fileNumber) {
  OpenFile& file = RecordFile(fileNumber);
  if (file.padding != 0) throw StdError(kBadFileMode, "Dateimodus unzulässig");
  return file.buffer;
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
