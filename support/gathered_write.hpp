// Writing a text that stands in several places at once, the way a report
// block holds its own characters and the shared texts among them
// (text_buffer.hpp): each call of the system hands it as many parts as one
// call takes, and a call that writes less goes on where it stopped.
#pragma once

#include <sys/uio.h>

#include <array>
#include <cerrno>
#include <cstddef>
#include <span>
#include <string_view>

namespace quarnelle {

// Writes all of parts, one after the other, through writev, called as
// ::writev is without its descriptor: it returns how many characters it
// wrote, or -1 with errno set. Returns false with errno set when it fails
// for another reason than EINTR, after a prefix may have been written.
template <class Writev>
bool WriteGathered(std::span<const std::string_view> parts, Writev writev) {
  constexpr size_t kMostVectors = 64;  // a few blocks' worth of parts per call
  size_t part = 0;                     // the first part not written whole
  size_t written = 0;                  // of it
  for (;;) {
    std::array<iovec, kMostVectors> vectors;
    int count = 0;
    for (size_t k = part; k < parts.size() && static_cast<size_t>(count) < kMostVectors; ++k) {
      const size_t from = k == part ? written : 0;
      if (parts[k].size() == from) continue;
      vectors[static_cast<size_t>(count++)] = {const_cast<char*>(parts[k].data() + from),
                                               parts[k].size() - from};
    }
    if (count == 0) return true;
    const auto done = writev(static_cast<const iovec*>(vectors.data()), count);
    if (done < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    // Past the parts written whole, and into the one written in part.
    auto left = static_cast<size_t>(done);
    while (part < parts.size() && left >= parts[part].size() - written) {
      left -= parts[part].size() - written;
      written = 0;
      ++part;
    }
    written += left;
  }
}

}  // namespace quarnelle
