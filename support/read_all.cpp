#include "support/read_all.hpp"

#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>

namespace quarnelle {

InputRead ReadAll(int descriptor, size_t most) {
  InputRead read;
  std::string& text = read.bytes;
  // A regular file is read into memory of its size, with one byte more to
  // find its end in the same read.
  struct stat status {};
  if (::fstat(descriptor, &status) == 0 && S_ISREG(status.st_mode)) {
    if (static_cast<uintmax_t>(status.st_size) > most) {
      read.tooLarge = true;
      return read;
    }
    text.resize(static_cast<size_t>(status.st_size) + 1);
  }
  constexpr size_t kBlock = 1 << 16;
  size_t filled = 0;
  for (;;) {
    if (filled > most) {
      read.tooLarge = true;
      text = {};
      return read;
    }
    if (text.size() == filled)
      text.resize(std::min(std::max(2 * filled, filled + kBlock), most + 1));
    const ssize_t got = ::read(descriptor, text.data() + filled, text.size() - filled);
    if (got < 0) {
      if (errno == EINTR) continue;
      if (errno == EAGAIN || errno == EWOULDBLOCK) {
        // An end or an error shows in the next read.
        pollfd ready{descriptor, POLLIN, 0};
        if (::poll(&ready, 1, -1) >= 0 || errno == EINTR) continue;
      }
      read.error = errno;
      text = {};
      return read;
    }
    if (got == 0) break;
    filled += static_cast<size_t>(got);
  }
  text.resize(filled);
  return read;
}

}  // namespace quarnelle
