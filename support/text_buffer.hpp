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
#include <vector>

namespace quarnelle {

// Memory for text, and how much it holds.
struct TextStorage {
  std::unique_ptr<char[]> data;
  size_t capacity = 0;
};

// A text that its owner never changes again, which a buffer with a drain
// hands on where it stands instead of copying it; owner keeps it there
// until it is written.
struct SharedText {
  std::string_view text;
  std::shared_ptr<const void> owner;
};

// A part of a drained text: the first size characters of storage, with
// shared texts among them, each in front of the character at its place.
struct TextBlock {
  struct Shared {
    size_t at;
    SharedText text;
  };
  TextStorage storage;
  size_t size = 0;
  std::vector<Shared> shared;

  // The block's text in order, storage and shared texts in turn.
  std::vector<std::string_view> Parts() const {
    std::vector<std::string_view> parts;
    size_t from = 0;
    for (const Shared& piece : shared) {
      if (piece.at > from) parts.emplace_back(storage.data.get() + from, piece.at - from);
      parts.push_back(piece.text.text);
      from = piece.at;
    }
    if (size > from) parts.emplace_back(storage.data.get() + from, size - from);
    return parts;
  }
};

// Where a drained text goes, storage and all, so that it can be written
// while the next text is made in other storage.
class TextDrain {
 public:
  virtual ~TextDrain() = default;
  // Storage of at least capacity characters for the text to go on in.
  virtual TextStorage Take(size_t capacity) = 0;
  // A block, to be written behind what was given before. With last, the
  // text is at its end: all of it is written before Give returns. Throws
  // FileError for a write that failed, once.
  virtual void Give(TextBlock block, bool last) = 0;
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

  // Appends text, which owner never changes again. With a drain, a text
  // of kLeastShared characters or more is not copied: the drain writes it
  // from where it stands. A chain's clause sets are copies of a few lines,
  // each of them written many times, and those few stay in the writing
  // core's cache where copies of them would each be fresh memory there.
  void AppendShared(std::string_view text, std::shared_ptr<const void> owner) {
    if (drain_ == nullptr || text.size() < kLeastShared) {
      Append(text);
      return;
    }
    shared_.push_back({size_, {text, std::move(owner)}});
    sharedSize_ += text.size();
    if (Length() >= block_) HandOn(std::max(block_ + kRoomBehindBlock, storage_.capacity));
  }
  // Below that, copying costs less than a part of its own in the write.
  static constexpr size_t kLeastShared = 4096;

  // Hands the whole text to the drain, which has written it when Flush
  // returns, and empties it, also when the drain throws.
  void Flush() {
    TextBlock block{std::exchange(storage_, {}), std::exchange(size_, 0),
                    std::exchange(shared_, {})};
    sharedSize_ = 0;
    if (block.size != 0 || !block.shared.empty()) drain_->Give(std::move(block), true);
  }

  // Empties the text and keeps the room it had.
  void Clear() {
    size_ = 0;
    shared_.clear();
    sharedSize_ = 0;
  }

  // The text; not of a drained text that holds shared texts.
  std::string_view View() const {
    assert(shared_.empty());
    return {storage_.data.get(), size_};
  }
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
    if (Length() < block_) {
      Grow(capacity);
      return;
    }
    HandOn(capacity);
  }

  // The characters of the text, its own and the shared ones.
  size_t Length() const { return size_ + sharedSize_; }

  // Gives the drain the whole blocks of the text, and goes on with the
  // rest in storage of capacity characters.
  void HandOn(size_t capacity) {
    const size_t blocks = Length() / block_ * block_;
    TextBlock given;
    std::vector<TextBlock::Shared> restShared;
    given.size = SplitShared(blocks, given.shared, restShared);
    const size_t rest = size_ - given.size;
    size_ = 0;
    sharedSize_ = 0;
    if (drain_->WritesAtOnce()) {
      // The rest behind the blocks is set aside while they go, so that the
      // drain hands the same storage back for the text to go on in: one
      // storage cycles where two would, each of them fresh memory.
      rest_.assign(storage_.data.get() + given.size, rest);
      given.storage = std::exchange(storage_, {});
      drain_->Give(std::move(given), false);
      storage_ = drain_->Take(capacity);
      if (rest != 0) std::memcpy(storage_.data.get(), rest_.data(), rest);
    } else {
      // The next storage first, so that the text goes on while the blocks
      // given before are written.
      TextStorage next = drain_->Take(capacity);
      if (rest != 0) std::memcpy(next.data.get(), storage_.data.get() + given.size, rest);
      given.storage = std::exchange(storage_, std::move(next));
      drain_->Give(std::move(given), false);
    }
    assert(storage_.capacity >= capacity);
    size_ = rest;
    sharedSize_ = RestSharedSize(restShared);
    shared_ = std::move(restShared);
    blocksAtSize_ += blocks / block_;
    if (blocksAtSize_ >= kBlocksAtASize && block_ < largestBlock_) {
      block_ = std::min(2 * block_, largestBlock_);
      blocksAtSize_ = 0;
    }
  }

  // Splits the text after its first length characters: moves the shared
  // texts in front of that place to before (one cut in two if need be), and
  // those behind it to after, placed among the own characters behind it.
  // Returns how many own characters stand in front of the place.
  size_t SplitShared(size_t length, std::vector<TextBlock::Shared>& before,
                     std::vector<TextBlock::Shared>& after) {
    size_t own = 0;  // own characters passed
    size_t k = 0;    // shared texts passed
    for (;;) {
      const size_t ownUntil = k < shared_.size() ? shared_[k].at : size_;
      if (length <= ownUntil - own) {
        own += length;
        break;
      }
      length -= ownUntil - own;
      own = ownUntil;
      const std::string_view text = shared_[k].text.text;
      if (length < text.size()) {
        before.push_back({own, {text.substr(0, length), shared_[k].text.owner}});
        shared_[k].text.text.remove_prefix(length);
        break;
      }
      length -= text.size();
      before.push_back(std::move(shared_[k++]));
    }
    for (; k < shared_.size(); ++k) {
      after.push_back({shared_[k].at - own, std::move(shared_[k].text)});
    }
    shared_.clear();
    return own;
  }

  static size_t RestSharedSize(const std::vector<TextBlock::Shared>& shared) {
    size_t size = 0;
    for (const TextBlock::Shared& piece : shared) size += piece.text.text.size();
    return size;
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
  size_t size_ = 0;                        // own characters in storage_
  std::vector<TextBlock::Shared> shared_;  // texts among them, placed by own characters
  size_t sharedSize_ = 0;                  // characters of the shared texts
  std::string rest_;                       // what follows the blocks handed on, while they go
};

}  // namespace quarnelle
