// A growable text that is written through a raw pointer: the notation of a
// large clause set is built piece by piece, and a std::string's checks on
// every small append would cost more than the copying itself. With a drain,
// the text is handed on in pieces of about a chunk as it grows, so that a
// long text never stands in memory whole.
#pragma once

#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

namespace quarnelle {

class TextBuffer {
 public:
  using Drain = std::function<void(std::string_view)>;
  // Twice the report file's buffer, so that the file writes the pieces of a
  // long notation as they come rather than copying them into its buffer.
  static constexpr size_t kChunk = 128 * 1024;

  TextBuffer() = default;
  explicit TextBuffer(Drain drain) : drain_(std::move(drain)) {}

  // A pointer behind the text with room for at least more characters. Write
  // there, then hand the new end to Commit.
  char* Reserve(size_t more) {
    if (drain_ && size_ != 0 && size_ + more > kChunk) Flush();
    if (capacity_ - size_ < more) Grow(more);
    return data_.get() + size_;
  }
  void Commit(const char* end) { size_ = static_cast<size_t>(end - data_.get()); }

  void Append(std::string_view text) {
    char* at = Reserve(text.size());
    std::memcpy(at, text.data(), text.size());
    size_ += text.size();
  }

  // Hands the text to the drain and empties it.
  void Flush() {
    if (size_ != 0) drain_(View());
    size_ = 0;
  }

  // Empties the text and keeps the room it had.
  void Clear() { size_ = 0; }

  std::string_view View() const { return {data_.get(), size_}; }
  std::string Text() const { return std::string(View()); }

 private:
  void Grow(size_t more) {
    // A drained text never holds much more than a chunk: its room is made
    // once, rather than through a series of copies that touch twice the memory.
    const size_t least = drain_ ? kChunk + more + 256 : size_ + more + 256;
    const size_t capacity = std::max(capacity_ * 2, least);
    std::unique_ptr<char[]> data(new char[capacity]);
    if (size_ != 0) std::memcpy(data.get(), data_.get(), size_);
    data_ = std::move(data);
    capacity_ = capacity;
  }

  Drain drain_;
  std::unique_ptr<char[]> data_;
  size_t size_ = 0;
  size_t capacity_ = 0;
};

}  // namespace quarnelle
