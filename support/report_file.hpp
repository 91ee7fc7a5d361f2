// Where the report's bytes go, and the writer that takes them there.
//
// The report run creates its target (a file on disk, standard output for
// the batch command, memory for the tests) as a ByteSink and writes through
// one TextWriter in front of it, which it hands down to every piece that
// writes: nothing looks the report up anywhere. A report file is written
// aside and takes its name only when the run commits it, so that a run that
// fails, is refused or is ended by a signal leaves a former report as it
// was.
#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "support/removal_on_signal.hpp"
#include "support/std_text.hpp"

namespace quarnelle {

// Where the bytes of a report go.
class ByteSink {
 public:
  virtual ~ByteSink() = default;
  // Writes all of data or throws FileError; on a throw, a prefix of data may
  // have been written.
  virtual void Write(std::string_view data) = 0;
  // Ends the writing and makes what was written the report; throws
  // FileError when the system reports a failure. A sink destroyed without
  // a Commit that returned leaves its target as its FileError says: a
  // report file as it was before, a descriptor with what reached it.
  virtual void Commit() {}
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

// A sink over an open file descriptor that it does not own (standard
// output). Its failures leave FileError::Left::Part.
std::unique_ptr<ByteSink> DescriptorSink(int descriptor, std::string name);

// Starts the report file at path. Its bytes go to a new file in the same
// folder under a temporary name (kTemporaryPrefix and a few random
// letters), created as the report would be: its owner, group and mode are
// those the system gives a new file there. Commit puts the file's bytes on
// the disk and renames it to path in one step, replacing a former file of
// that name, or a symbolic link of that name itself and never its target.
// Until then path stays as it was; a sink destroyed without Commit removes
// its temporary file, and so does a handled signal
// (support/removal_on_signal.hpp). Throws FileError::Action::Create when
// path names a folder or the temporary file cannot be created; later
// failures throw Write, Close or Replace. All leave FileError::Left::Former.
std::unique_ptr<ByteSink> CreateReportFile(const std::string& path);

inline constexpr std::string_view kTemporaryPrefix = ".quarnelle-";

// A name for a new temporary file or folder beside path, in the folder that
// path names up to its last "/": kTemporaryPrefix and random letters, which
// nobody can guess beforehand. It may stand already; then draw another.
std::string TemporaryNameBeside(const std::string& path);

// Makes a file or folder beside path under a temporary name: draws the
// name, registers it to be removed by a handled signal, with the signals
// held off until it is made, and calls make with it, which makes it and
// returns 0 or the system's error number; a name that stands already
// (EEXIST) is drawn anew, a hundred times at most. The name and its
// registration, for as long as it stands; or no name and the error.
struct MadeBeside {
  std::string name;
  std::unique_ptr<RemovedOnSignal> removal;
  int error = 0;
};
MadeBeside MakeBeside(const std::string& path, RemovedOnSignal::Kind kind,
                      const std::function<int(const std::string& name)>& make);

// A text written in small pieces and handed to a sink in whole blocks of
// kBlock bytes, but for the last, which Flush writes. The notation of a large
// clause set is many appends of a few bytes each, so a piece that fits is
// one comparison and one copy.
class TextWriter {
 public:
  static constexpr size_t kBlock = 256 * 1024;
  // The most that Room may be asked for.
  static constexpr size_t kMostRoom = 4096;

  // The sink must outlive the writer.
  explicit TextWriter(ByteSink& sink);

  void Put(std::string_view text) {
    if (text.size() > kCapacity - size_) [[unlikely]] {
      PutLong(text);
      return;
    }
    std::memcpy(data_.get() + size_, text.data(), text.size());
    size_ += text.size();
  }
  void Put(char c) { Put(std::string_view(&c, 1)); }
  // text and a line break, as PutLine of the file routines writes it.
  void PutLine(std::string_view text) {
    Put(text);
    Put(STD::kLineBreak);
  }

  // Room for at least room bytes (at most kMostRoom) behind the text, to be
  // written front to back and ended by Advance with where the writing
  // stopped; nothing else may come between the two. For a writer that puts
  // many short pieces, such as the literals of a clause set, in one place.
  char* Room(size_t room) {
    assert(room <= kMostRoom);
    if (room > kCapacity - size_) [[unlikely]]
      WriteBlock();
    return data_.get() + size_;
  }
  void Advance(const char* end) {
    assert(end >= data_.get() + size_ && end <= data_.get() + kCapacity);
    size_ = static_cast<size_t>(end - data_.get());
  }

  // Hands everything written so far to the sink. Once a write has failed,
  // nothing more is written: the failure was thrown, and a report ends there.
  void Flush();

  // The bytes put so far.
  size_t Written() const { return handedOn_ + size_; }

 private:
  // A block and room for one piece behind it: a block is written whole, and
  // what stands behind it moves to the front.
  static constexpr size_t kCapacity = kBlock + kMostRoom;
  void PutLong(std::string_view text);
  void WriteBlock();

  ByteSink& sink_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t handedOn_ = 0;  // to the sink, or dropped after a failure
  bool failed_ = false;
};

}  // namespace quarnelle
