// A growable text written in pieces: a piece is room of a size the writer
// names, filled through the piece's own bounds (checked in debug builds
// where each text is put) and then closed. The notation of a large clause
// set is many small appends, and a std::string's checks and growth on each
// of them would cost more than the copying itself. With a drain, the text
// is handed on in whole blocks as it grows, so that a long text never
// stands in memory whole; the report file's buffer is one (report_file.hpp),
// and the notation writes into it straight.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <utility>

namespace quarnelle {

// Memory for text, and how much it holds.
struct TextStorage {
  std::unique_ptr<char[]> data;
  size_t capacity = 0;
};

// Where a drained text goes, storage and all, so that it can be written
// while the next text is made in other storage.
class TextDrain {
 public:
  virtual ~TextDrain() = default;
  // Storage of at least capacity characters for the text to go on in.
  virtual TextStorage Take(size_t capacity) = 0;
  // The first size characters of storage, to be written behind what was
  // given before. With last, the text is at its end: all of it is written
  // before Give returns. Throws FileError for a write that failed, once.
  virtual void Give(TextStorage storage, size_t size, bool last) = 0;
  // Whether the next Give writes before it returns: then Take after it can
  // hand back the storage just given.
  virtual bool WritesAtOnce() = 0;
};

class TextBuffer {
 public:
  TextBuffer() = default;
  // A text handed to drain in blocks of block characters, but for the last
  // piece that Flush hands on; after kBlocksAtASize blocks of a size, the
  // blocks are twice as long, up to largestBlock. A short text thus takes
  // little memory, and a long one is handed on in few long blocks, each of
  // which costs the drain a handover. The drain must outlive the buffer.
  TextBuffer(TextDrain& drain, size_t block, size_t largestBlock)
      : drain_(&drain), block_(block), largestBlock_(std::max(block, largestBlock)) {}
  static constexpr size_t kBlocksAtASize = 16;

  // Room behind the text, written front to back.
  class Piece {
   public:
    Piece() = default;  // no room at all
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
    // Puts the first length characters of word as it stands in memory,
    // storing all eight of them; as PutPadded.
    void PutWord(uint64_t word, size_t length) {
      assert(length <= sizeof word && sizeof word <= Left());
      std::memcpy(at_, &word, sizeof word);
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
    char* begin_ = nullptr;
    char* at_ = nullptr;
    char* end_ = nullptr;
  };

  // Room for room characters behind the text; Close puts what was written
  // there behind the text. No other call may come between the two. Throws
  // what the drain throws.
  Piece Open(size_t room) {
    if (storage_.capacity - size_ < room) MakeRoom(room);
    char* const at = storage_.data.get() + size_;
    return Piece(at, at + room);
  }
  void Close(const Piece& piece) {
    assert(piece.begin_ == storage_.data.get() + size_ &&
           piece.at_ <= storage_.data.get() + storage_.capacity);
    size_ += piece.Size();
  }

  // A long text goes on in parts no longer than the room behind a block,
  // so that a drained text never needs storage of its own for it.
  void Append(std::string_view text) {
    while (text.size() > kRoomBehindBlock) {
      AppendPart(text.substr(0, kRoomBehindBlock));
      text.remove_prefix(kRoomBehindBlock);
    }
    // A text without storage yet has no place to copy nothing to.
    if (!text.empty()) AppendPart(text);
  }

  // Hands the whole text to the drain, which has written it when Flush
  // returns, and empties it, also when the drain throws.
  void Flush() {
    const size_t size = size_;
    size_ = 0;
    if (size != 0) drain_->Give(std::move(storage_), size, true);
    storage_ = {};
  }

  // Empties the text and keeps the room it had.
  void Clear() { size_ = 0; }

  std::string_view View() const { return {storage_.data.get(), size_}; }
  std::string Text() const { return std::string(View()); }

 private:
  void AppendPart(std::string_view text) {
    Piece piece = Open(text.size());
    piece.Put(text);
    Close(piece);
  }

  void MakeRoom(size_t room) {
    if (drain_ == nullptr) {
      Grow(std::max(storage_.capacity * 2, size_ + room + 256));
      return;
    }
    // A drained text never holds much more than a block: the whole blocks
    // go to the drain, and the rest goes on in the storage it hands out. The text is
    // emptied when the drain throws, as in Flush. Every storage has the
    // same room behind its block, enough for any piece but a rare long one,
    // so that the drain can hand the storage it has written back for the
    // next block: fresh memory costs more than filling it.
    const size_t capacity = std::max(block_ + std::max(room, kRoomBehindBlock), storage_.capacity);
    if (size_ < block_) {
      Grow(capacity);
      return;
    }
    const size_t blocks = size_ / block_ * block_;
    const size_t rest = size_ - blocks;
    if (drain_->WritesAtOnce()) {
      // The rest behind the blocks is set aside while they go, so that the
      // drain hands the same storage back for the text to go on in: one
      // storage cycles where two would, each of them fresh memory.
      rest_.assign(storage_.data.get() + blocks, rest);
      size_ = 0;
      drain_->Give(std::exchange(storage_, {}), blocks, false);
      storage_ = drain_->Take(capacity);
      std::memcpy(storage_.data.get(), rest_.data(), rest);
    } else {
      // The next storage first, so that the text goes on while the blocks
      // given before are written.
      TextStorage next = drain_->Take(capacity);
      std::memcpy(next.data.get(), storage_.data.get() + blocks, rest);
      size_ = 0;
      drain_->Give(std::exchange(storage_, std::move(next)), blocks, false);
    }
    assert(storage_.capacity >= capacity);
    size_ = rest;
    blocksAtSize_ += blocks / block_;
    if (blocksAtSize_ >= kBlocksAtASize && block_ < largestBlock_) {
      block_ = std::min(2 * block_, largestBlock_);
      blocksAtSize_ = 0;
    }
  }

  void Grow(size_t capacity) {
    TextStorage bigger =
        drain_ ? drain_->Take(capacity)
               : TextStorage{std::make_unique_for_overwrite<char[]>(capacity), capacity};
    if (size_ != 0) std::memcpy(bigger.data.get(), storage_.data.get(), size_);
    storage_ = std::move(bigger);
  }

  static constexpr size_t kRoomBehindBlock = 16 * 1024;

  TextDrain* drain_ = nullptr;
  size_t block_ = 0;
  size_t largestBlock_ = 0;
  size_t blocksAtSize_ = 0;  // handed on since the blocks became as long as block_
  TextStorage storage_;
  size_t size_ = 0;
  std::string rest_;  // what follows the blocks handed on, while they go
};

}  // namespace quarnelle
