#include "report/long_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/report_file.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

// n letters.
std::string Xs(size_t n) {
  return std::string(n, 'x');
}

struct LongLineCase {
  const char* name;
  std::string text;
  std::vector<size_t> breaks;  // the marked blanks
  std::string written;
};

class LongLineTest : public ::testing::TestWithParam<LongLineCase> {};

TEST_P(LongLineTest, BreaksOnlyWhereTheLineIsTooLong) {
  const LinePart part{GetParam().text, GetParam().breaks};
  EXPECT_EQ(LongLineText({&part, 1}), GetParam().written);
  // The same through the report's writer.
  std::string report;
  StringSink sink(report);
  TextWriter out(sink);
  PutLongLine(out, {&part, 1});
  out.Flush();
  EXPECT_EQ(report, GetParam().written);
  // And written in pieces of a few bytes, the blanks marked as they come.
  for (const size_t piece : {size_t{1}, size_t{7}, size_t{4096}}) {
    std::string pieces;
    StringSink piecesSink(pieces);
    TextWriter piecesOut(piecesSink);
    LongLineWriter line(piecesOut);
    const std::string& text = GetParam().text;
    size_t mark = 0;
    for (size_t at = 0; at < text.size(); at += piece) {
      const size_t size = std::min(piece, text.size() - at);
      char* room = line.Room(size);
      std::copy_n(text.data() + at, size, room);
      for (; mark < GetParam().breaks.size() && GetParam().breaks[mark] < at + size; ++mark) {
        line.Mark(room + GetParam().breaks[mark] - at);
      }
      line.Advance(room + size);
    }
    line.End();
    piecesOut.Flush();
    EXPECT_EQ(pieces, GetParam().written) << "in pieces of " << piece;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, LongLineTest,
    ::testing::Values(
        LongLineCase{"AShortLineStaysAsItIs", "a b c\r\n", {1, 3}, "a b c\r\n"},
        LongLineCase{"ALineOfTheMostBytesStays",
                     Xs(5000) + " " + Xs(4999),
                     {5000},
                     Xs(5000) + " " + Xs(4999)},
        LongLineCase{"ItsOwnLineBreakDoesNotCount",
                     Xs(5000) + " " + Xs(4999) + "\r\n",
                     {5000},
                     Xs(5000) + " " + Xs(4999) + "\r\n"},
        LongLineCase{"OneByteMoreBreaksIt",
                     Xs(5000) + " " + Xs(5000) + "\r\n",
                     {5000},
                     Xs(5000) + "\r\n" + Xs(5000) + "\r\n"},
        // The line ends at the last marked blank that leaves it short
        // enough, not at a blank that is not marked.
        LongLineCase{"AtTheLastBlankThatFits",
                     Xs(3000) + " " + Xs(6999) + " " + Xs(5) + " " + Xs(4000),
                     {3000, 10000},
                     Xs(3000) + " " + Xs(6999) + "\r\n" + Xs(5) + " " + Xs(4000)},
        LongLineCase{"AtTheFirstBlankWhenNoneComesEarlyEnough",
                     Xs(12000) + " " + Xs(20) + " " + Xs(30),
                     {12000, 12021},
                     Xs(12000) + "\r\n" + Xs(20) + " " + Xs(30)},
        LongLineCase{
            "WithoutAMarkedBlankAsItIs", Xs(6000) + " " + Xs(6000), {}, Xs(6000) + " " + Xs(6000)},
        // Each line as full as it can be.
        LongLineCase{"ManyLines",
                     Xs(9999) + " " + Xs(9999) + " " + Xs(9999) + " " + Xs(10),
                     {9999, 19999, 29999},
                     Xs(9999) + "\r\n" + Xs(9999) + "\r\n" + Xs(9999) + "\r\n" + Xs(10)}),
    test::RowName());

// A line in parts, as the clause sets' writer gives one: the second part a
// piece of a longer text, whose marked blanks count from that text's start.
TEST(LongLine, PartsOfLongerTexts) {
  const std::string kept = "ab " + Xs(6000) + " " + Xs(3000);
  const std::vector<size_t> keptBreaks = {2, 6003};
  const std::vector<size_t> firstBreaks = {4000};
  const std::string first = Xs(4000) + " " + Xs(10);
  const LinePart parts[] = {
      {first, firstBreaks}, {std::string_view(kept).substr(2), {keptBreaks}, 2}, {"\r\n", {}}};
  EXPECT_EQ(LongLineText(parts),
            Xs(4000) + " " + Xs(10) + "\r\n" + Xs(6000) + " " + Xs(3000) + "\r\n");
}

}  // namespace
}  // namespace quarnelle
