#include <gtest/gtest.h>

#include <string>

#include "batch_input.hpp"

namespace quarnelle {
namespace {

TEST(WithTextBoxLineEnds, LoneLineFeedsBecomeLineBreaks) {
  const struct {
    std::string in;
    std::string out;
  } cases[] = {
      {"", ""},         {"a\nb\n", "a\r\nb\r\n"}, {"a\r\nb", "a\r\nb"},   {"\n\n", "\r\n\r\n"},
      {"a\rb", "a\rb"}, {"a\r\r\nb", "a\r\r\nb"}, {"\r\n\n", "\r\n\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(WithTextBoxLineEnds(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace quarnelle
