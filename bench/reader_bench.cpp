// Times the reader alone: the text of a file read into its clause sets, as
// the report run reads the formula box, with nothing written. It reads the
// text in rounds of at least 20 ms each (a short text several times a
// round) and prints the median over the rounds of the nanoseconds per
// input byte, then the number of formulas read.
//
//   quarnelle-reader-bench [--rounds N] INPUT

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "reader/typed_text.hpp"

namespace {

using Clock = std::chrono::steady_clock;

// One reading of text; the number of formulas read, so that the reading
// cannot be left out.
int32_t ReadOnce(std::string_view text) {
  const quarnelle::FormulaReading read = quarnelle::ReadTypedText(text);
  return read.refusal ? -1 : read.formulas.Count();
}

}  // namespace

int main(int argc, char** argv) {
  int rounds = 15;
  int first = 1;
  if (argc == 4 && std::string_view(argv[1]) == "--rounds") {
    rounds = std::max(1, std::atoi(argv[2]));
    first = 3;
  }
  if (argc != first + 1) {
    std::fprintf(stderr, "Aufruf: quarnelle-reader-bench [--rounds N] EINGABE\n");
    return 2;
  }
  std::ifstream in(argv[first], std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  const std::string text = bytes.str();
  if (!in || text.empty()) {
    std::fprintf(stderr, "quarnelle-reader-bench: %s lässt sich nicht lesen\n", argv[first]);
    return 1;
  }
  // As many readings a round as take 20 ms, judged by a first one.
  const Clock::time_point start = Clock::now();
  const int32_t formulas = ReadOnce(text);
  const double once = std::chrono::duration<double>(Clock::now() - start).count();
  const int each = std::max(1, static_cast<int>(0.02 / std::max(once, 1e-9)));
  std::vector<double> perByte;
  for (int round = 0; round < rounds; ++round) {
    const Clock::time_point begin = Clock::now();
    for (int k = 0; k < each; ++k) {
      if (ReadOnce(text) != formulas) return 1;
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    perByte.push_back(seconds * 1e9 / (static_cast<double>(text.size()) * each));
  }
  std::nth_element(perByte.begin(), perByte.begin() + rounds / 2, perByte.end());
  std::printf("%.3f %d\n", perByte[static_cast<size_t>(rounds / 2)], formulas);
  return 0;
}
