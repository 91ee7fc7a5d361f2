#include "report/long_lines.hpp"

#include <algorithm>
#include <array>
#include <cassert>

namespace quarnelle {
namespace {

// Puts the line of parts to out, a TextWriter or a string.
template <typename Out>
void PutTo(Out& out, std::span<const LinePart> parts) {
  size_t total = 0;
  for (const LinePart& part : parts) total += part.text.size();
  // The line break at its end, if it has one, is no part of its length.
  const LinePart* last = parts.empty() ? nullptr : &parts.back();
  const size_t end = last != nullptr && last->text.ends_with(STD::kLineBreak)
                         ? total - STD::kLineBreak.size()
                         : total;
  // Puts the bytes from..to of the line, across its parts.
  const auto put = [&out, parts](size_t from, size_t to) {
    size_t start = 0;
    for (const LinePart& part : parts) {
      const size_t stop = start + part.text.size();
      if (from < stop && to > start) {
        const size_t a = std::max(from, start) - start;
        const size_t b = std::min(to, stop) - start;
        out.append(part.text.substr(a, b - a));
      }
      start = stop;
    }
  };
  // The marked blanks, by where they stand in the line: the last up to
  // limit, and the first after it; kNone for none. A line has a few parts,
  // each with its breaks in order, so each is found by a binary search.
  constexpr size_t kNone = static_cast<size_t>(-1);
  std::array<size_t, kMostParts> starts{};  // of the parts in the line
  assert(parts.size() <= kMostParts);
  const size_t searched = std::min(parts.size(), kMostParts);
  for (size_t k = 1; k < searched; ++k) starts[k] = starts[k - 1] + parts[k - 1].text.size();
  const auto lastUpTo = [&](size_t limit) {
    for (size_t k = searched; k-- > 0;) {
      const LinePart& part = parts[k];
      if (starts[k] > limit) continue;
      const auto after =
          std::upper_bound(part.breaks.begin(), part.breaks.end(), limit - starts[k] + part.base);
      if (after != part.breaks.begin()) return starts[k] + *(after - 1) - part.base;
    }
    return kNone;
  };
  const auto firstAfter = [&](size_t limit) {
    for (size_t k = 0; k < searched; ++k) {
      const LinePart& part = parts[k];
      if (starts[k] + part.text.size() <= limit) continue;
      const size_t from = limit < starts[k] ? part.base : limit + 1 - starts[k] + part.base;
      const auto at = std::lower_bound(part.breaks.begin(), part.breaks.end(), from);
      if (at != part.breaks.end()) return starts[k] + *at - part.base;
    }
    return kNone;
  };
  size_t line = 0;  // where the line being written starts
  while (end - line > kLongestLine) {
    size_t blank = lastUpTo(line + kLongestLine);
    if (blank == kNone || blank <= line) blank = firstAfter(line + kLongestLine);
    if (blank == kNone || blank >= end) break;
    put(line, blank);
    out.append(STD::kLineBreak);
    line = blank + 1;
  }
  put(line, total);
}

// A TextWriter as PutTo writes to.
struct WriterOut {
  TextWriter& writer;
  void append(std::string_view text) { writer.Put(text); }
};

}  // namespace

void PutLongLine(TextWriter& out, std::span<const LinePart> parts) {
  WriterOut writer{out};
  PutTo(writer, parts);
}

std::string LongLineText(std::span<const LinePart> parts) {
  std::string text;
  PutTo(text, parts);
  return text;
}

LongLineWriter::LongLineWriter(TextWriter& out)
    : out_(out), buffer_(2 * kLongestLine + TextWriter::kMostRoom, '\0') {}

char* LongLineWriter::Room(size_t room) {
  assert(room <= TextWriter::kMostRoom);
  if (buffer_.size() - size_ < room) {
    WriteLines(false);
    // Without a marked blank early enough to end a line, the line is kept
    // until one comes.
    if (buffer_.size() - size_ < room) buffer_.resize(2 * buffer_.size());
  }
  return buffer_.data() + size_;
}

void LongLineWriter::Advance(const char* end) {
  size_ = static_cast<size_t>(end - buffer_.data());
}

void LongLineWriter::Put(std::string_view text) {
  char* at = Room(text.size());
  std::copy(text.begin(), text.end(), at);
  Advance(at + text.size());
}

void LongLineWriter::WriteLines(bool atEnd) {
  for (;;) {
    // The line is too long once it holds more than kLongestLine bytes
    // beside a line break of its own at its end, which may not have come
    // yet.
    size_t end = size_;
    if (atEnd && std::string_view(buffer_.data(), size_).ends_with(STD::kLineBreak)) {
      end -= STD::kLineBreak.size();
    }
    if (end <= kLongestLine + (atEnd ? 0 : STD::kLineBreak.size())) return;
    // The last marked blank that leaves the line short enough, else the
    // first after it.
    auto after = std::upper_bound(blanks_.begin(), blanks_.end(), kLongestLine);
    size_t blank = after != blanks_.begin() && *(after - 1) > 0 ? *(after - 1) : 0;
    if (blank == 0) {
      if (after == blanks_.end() || *after >= end) return;
      blank = *after++;
    }
    out_.Put(std::string_view(buffer_.data(), blank));
    out_.Put(STD::kLineBreak);
    const size_t from = blank + 1;
    std::copy(buffer_.begin() + static_cast<long>(from), buffer_.begin() + static_cast<long>(size_),
              buffer_.begin());
    size_ -= from;
    blanks_.erase(blanks_.begin(), after);
    for (size_t& at : blanks_) at -= from;
  }
}

void LongLineWriter::End() {
  WriteLines(true);
  out_.Put(std::string_view(buffer_.data(), size_));
  size_ = 0;
  blanks_.clear();
}

}  // namespace quarnelle
