// Lines of the report that pdflatex reads whole. TeX reads a line into a
// buffer of its own (200,000 bytes in TeX Live) and stops at a longer one,
// and a clause set of many literals is one line. So a line that would have
// more than kLongestLine bytes is broken at blanks its writer marks, blanks
// where TeX reads the line break that replaces one as the same blank: in a
// wrap of the notation, between two items of a list. A line of at most
// kLongestLine bytes is written as it is.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "support/report_file.hpp"

namespace quarnelle {

// The most bytes of a line, its line break not counted.
inline constexpr size_t kLongestLine = 10000;

// A part of a line: its text, and the offsets of the blanks in it that a
// line break may replace, less base (offsets into a longer text, of which
// text is the part from base on).
struct LinePart {
  std::string_view text;
  std::span<const size_t> breaks;
  size_t base = 0;
};

// The most parts of a line.
inline constexpr size_t kMostParts = 4;

// Writes the line that parts make, at most kMostParts of them, which may
// end in a line break, to out:
// as it is when it has at most kLongestLine bytes; otherwise each of its
// lines ends at the last marked blank that leaves it no longer, and a line
// break takes that blank's place. Where no marked blank comes early
// enough, the line ends at the first one after.
void PutLongLine(TextWriter& out, std::span<const LinePart> parts);

// The same line as a text.
std::string LongLineText(std::span<const LinePart> parts);

// A line written in small pieces, as TextWriter's Room and Advance take
// them, and broken as PutLongLine breaks a line, to out: it keeps a part
// of the line as long as kLongestLine and a few pieces, and writes each
// line once it knows where it ends. For a line of many literals, which it
// need not hold whole.
class LongLineWriter {
 public:
  // out must outlive the writer.
  explicit LongLineWriter(TextWriter& out);

  char* Room(size_t room);
  void Advance(const char* end);
  void Put(std::string_view text);
  // Marks the blank at blank, in the room taken last, as one that a line
  // break may take the place of.
  void Mark(const char* blank) { blanks_.push_back(static_cast<size_t>(blank - buffer_.data())); }
  // Writes the rest of the line; the writer can take the next one then.
  void End();

 private:
  // Writes the lines at the start of the buffer that it knows the ends of:
  // every one, at the end of the line, which ends at end.
  void WriteLines(bool atEnd);

  TextWriter& out_;
  std::string buffer_;          // of the line, from where it is not written yet
  size_t size_ = 0;             // of what stands in buffer_
  std::vector<size_t> blanks_;  // marked in buffer_, in order
};

}  // namespace quarnelle
