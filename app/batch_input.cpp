#include "batch_input.hpp"

#include <algorithm>

namespace quarnelle {

void UseTextBoxLineEnds(std::string& text) {
  size_t lone = 0;
  for (size_t feed = text.find('\n'); feed != std::string::npos; feed = text.find('\n', feed + 1))
    lone += feed == 0 || text[feed - 1] != '\r';
  if (lone == 0) return;
  // Moved from the back, each piece once: the text grows by one CR per lone LF.
  size_t from = text.size();
  text.resize(from + lone);
  size_t to = text.size();
  while (lone != 0) {
    const size_t feed = text.rfind('\n', from - 1);
    const size_t piece = from - feed;  // the LF and what follows it up to from
    to -= piece;
    std::copy_backward(text.begin() + static_cast<long>(feed),
                       text.begin() + static_cast<long>(from),
                       text.begin() + static_cast<long>(to + piece));
    from = feed;
    if (feed == 0 || text[feed - 1] != '\r') {
      text[--to] = '\r';
      --lone;
    }
  }
}

}  // namespace quarnelle
