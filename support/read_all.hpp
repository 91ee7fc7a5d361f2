// Reading an input to its end, as the batch command reads its file or
// standard input, up to a limit: an input of unbounded size (a program
// that never stops writing) is refused once it passes the limit, instead of
// taking all the memory there is.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quarnelle {

// The largest input read, of the batch command and of the window's formula
// files: far more than a course's formula sets or the benchmark's largest
// workload. An input without end, such as a program that never stops
// writing, is refused there instead of taking all memory.
inline constexpr size_t kMostInputBytes = size_t{1} << 30;
inline constexpr std::string_view kMostInputShown = "1 GiB";

struct InputRead {
  std::string bytes;      // all of the input, unless one of the two below
  int error = 0;          // the system's error number when reading failed
  bool tooLarge = false;  // more than the limit
};

// Reads descriptor to its end, at most most bytes. A regular file is read
// into memory of its size at once, and refused by its size before it is
// read; other input is read in growing blocks, and a descriptor that
// another program made non-blocking is waited for until it gives more.
// Throws std::bad_alloc when memory runs out.
InputRead ReadAll(int descriptor, size_t most);

}  // namespace quarnelle
