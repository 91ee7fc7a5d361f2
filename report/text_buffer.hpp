// A growable text that the notation writes in pieces: a piece is room of a
// size the writer names, filled through the piece's own bounds (checked in
// debug builds where each text is put) and then closed. The notation of a
// large clause set is many small appends, and a std::string's checks and
// growth on each of them would cost more than the copying itself. With a
// drain, the text is handed on in chunks as it grows, so that a long text
// never stands in memory whole.
#pragma once

#include <algorithm>
#include <cassert>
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

  // Room behind the text, written front to back.
  class Piece {
   public:
    void Put(std::string_view text) {
      assert(text.size() <= Left());
      std::memcpy(at_, text.data(), text.size());
      at_ += text.size();
    }
    void Put(char c) {
      assert(Left() >= 1);
      *at_++ = c;
    }
    // Puts the first length characters of text, copying all of its padded
    // characters, which must be readable there: a fixed-size copy is cheaper
    // than a call of memcpy for a short text. What stands behind length is
    // overwritten by the next Put.
    template <size_t padded>
    void PutPadded(const char* text, size_t length) {
      assert(length <= padded && padded <= Left());
      std::memcpy(at_, text, padded);
      at_ += length;
    }
    // The room left, and the text put into this piece since it held mark
    // characters.
    size_t Left() const { return static_cast<size_t>(end_ - at_); }
    size_t Size() const { return static_cast<size_t>(at_ - begin_); }
    std::string_view Since(size_t mark) const { return {begin_ + mark, Size() - mark}; }

   private:
    friend class TextBuffer;
    Piece(char* at, char* end) : begin_(at), at_(at), end_(end) {}
    char* begin_;
    char* at_;
    char* end_;
  };

  // Room for room characters behind the text; Close puts what was written
  // there behind the text. No other call may come between the two.
  Piece Open(size_t room) {
    if (drain_ && size_ != 0 && size_ + room > kChunk) Flush();
    if (capacity_ - size_ < room) Grow(room);
    char* const at = data_.get() + size_;
    return Piece(at, at + room);
  }
  void Close(const Piece& piece) {
    assert(piece.begin_ == data_.get() + size_ && piece.at_ <= data_.get() + capacity_);
    size_ += piece.Size();
  }

  void Append(std::string_view text) {
    Piece piece = Open(text.size());
    piece.Put(text);
    Close(piece);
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
  void Grow(size_t room) {
    // A drained text never holds much more than a chunk: its room is made
    // once, rather than through a series of copies that touch twice the memory.
    const size_t least = drain_ ? kChunk + room + 256 : size_ + room + 256;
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
