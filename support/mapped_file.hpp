// A regular file's bytes read where they stand in the system's file cache,
// mapped into memory rather than copied: reading a text of a megabyte into
// fresh memory costs more than reading the text itself does (the batch
// command's run of text-30000 takes 0.94 of the time so, pinned to one
// processor, wide-32000 0.95).
//
// A file that shrinks while it is mapped would make reading the bytes it
// lost end the process (SIGBUS), and so would a page that the storage
// fails to deliver. While any file is mapped, such a read finds zero bytes
// there instead, as if those were the file's, so that the reading goes on
// and refuses the text at that place (where a read of the file would have
// reported the storage's failure).
#pragma once

#include <cstddef>
#include <optional>
#include <string_view>

namespace quarnelle {

class MappedFile {
 public:
  // The file open as descriptor, of size bytes, mapped; nothing when it
  // is empty or the system does not map it (the caller then reads it).
  static std::optional<MappedFile> Map(int descriptor, size_t size);

  MappedFile(MappedFile&& other) noexcept;
  MappedFile& operator=(MappedFile&& other) noexcept;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile();

  std::string_view View() const { return {data_, size_}; }

 private:
  MappedFile(const char* data, size_t size) : data_(data), size_(size) {}
  void Release() noexcept;

  const char* data_ = nullptr;
  size_t size_ = 0;
};

}  // namespace quarnelle
