/*
 * Checks an in-place conversion against a table: a line feed gains a carriage return unless one
 * already precedes it, and lone carriage returns stay.
 */
#include <gtest/gtest.h>

#include <string>

#include "batch_input.hpp"

namespace quarnelle {
namespace {

TEST(UseTextBoxLineEnds, LoneLineFeedsBecomeLineBreaks) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},
      {"a\nb\n", "a\r\nb\r\n"},
      {"a\r\nb", "a\r\nb"},
      {"\n\n", "\r\n\r\n"},
      {"a\rb", "a\rb"},
      {"a\r\r\nb", "a\r\r\nb"},
      {"\r\n\n", "\r\n\r\n"},
      {"\nab\r\ncd\n\ne", "\r\nab\r\ncd\r\n\r\ne"},
  };
  for (const auto& c : cases) {
    // The conversion changes its argument, so it works on a copy; the row is const, and its input
    // still labels a failure.
    std::string text = c.in;
    UseTextBoxLineEnds(text);
    EXPECT_EQ(text, c.out) << c.in;
  }
}

}  // namespace
}  // namespace quarnelle
