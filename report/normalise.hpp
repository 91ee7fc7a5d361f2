// The typed text as the run reads it: framed by line breaks, runs of line
// breaks halved, blanks dropped, one blank after each comma, x upper-cased.
// The formula lines are the texts between two consecutive line breaks.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quarnelle {

// The four find/replace pairs of the normalisation, in the order they apply:
// two line breaks become one, blanks go, a blank follows each comma, x
// becomes X.
std::vector<std::string> NormalisationPairs();

// NewLine + text + NewLine with the normalisation pairs applied.
std::string NormalisedText(std::string_view text);

// The normalised text as the text box shows it: without the two framing line
// breaks (empty when nothing is left between them).
std::string_view ShownText(std::string_view normalised);

// The formula lines of a normalised text, one after the other. Each Next
// finds the next line break from where the previous one ended, so walking all
// lines costs one pass over the text.
class FormulaLines {
 public:
  explicit FormulaLines(std::string_view normalised);

  // The number of formula lines: the line breaks in the text, minus one.
  int32_t Count() const { return count_; }

  // The next formula line; call it at most Count times.
  std::string_view Next();

 private:
  std::string_view text_;
  size_t at_;  // just behind the line break that opens the next line
  int32_t count_;
};

}  // namespace quarnelle
