#include "batch_input.hpp"

namespace quarnelle {

std::string WithTextBoxLineEnds(std::string_view text) {
  std::string result;
  result.reserve(text.size() + text.size() / 16);
  size_t from = 0;
  for (size_t feed = text.find('\n'); feed != std::string_view::npos;
       feed = text.find('\n', feed + 1)) {
    result.append(text, from, feed - from);
    if (feed == 0 || text[feed - 1] != '\r') result.push_back('\r');
    from = feed;
  }
  result.append(text, from, std::string_view::npos);
  return result;
}

}  // namespace quarnelle
