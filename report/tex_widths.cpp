#include "report/tex_widths.hpp"

#include <array>

namespace quarnelle::tex {
namespace {

// The fonts' figures, as pdflatex (TeX Live 2022, Debian 12) measured them
// once in an article at 10 points: \fontcharwd and \fontcharic of each
// character of cmmi10 (the math italic of X and the letters), cmti10 (the
// text italic that \mathit sets a word in), cmr7 (an index's digits) and
// cmsy10, cmr10 and cmbx10 (the symbols above), the kerns from the width
// of a box of the two characters, the spaces from a box of \mskip; which
// pairs kern and which ligate is cmti10's lig/kern program as tftopl lists
// it. tests/report/tex_widths_test.cpp holds widths pdflatex gave for
// whole words and variables.
constexpr Width kUnderscore = 235930;  // "\_" in a word: a kern and a rule

struct Glyph {
  Width width;
  Width italic;  // the italic correction, behind a word's last character or a letter alone
};

// cmmi10, A to Z and a to z, and how much closer a comma stands after it.
constexpr std::array<Glyph, 52> kMathItalic{{
    {491521, 0},     {497096, 32881},  {468400, 46876}, {542583, 18205}, {483783, 37773},
    {421433, 91023}, {515276, 0},      {544768, 53246}, {288086, 51426}, {363406, 63033},
    {556601, 46876}, {446010, 0},      {635791, 71451}, {526563, 71451}, {499893, 18205},
    {420750, 91023}, {518098, 0},      {497608, 5063},  {401863, 37773}, {382976, 91023},
    {447465, 71451}, {382293, 145636}, {618951, 91023}, {542948, 51426}, {380473, 145636},
    {447375, 46876}, {346416, 0},      {281258, 0},     {283611, 0},     {341106, 0},
    {305153, 0},     {320855, 70543},  {312586, 23513}, {377591, 0},     {225780, 0},
    {269881, 37515}, {341183, 20631},  {195546, 12896}, {575415, 0},     {393370, 0},
    {317668, 0},     {329728, 0},      {292561, 23513}, {295671, 18205}, {307200, 0},
    {236658, 0},     {375166, 0},      {317668, 23513}, {469183, 17635}, {374556, 0},
    {321311, 23513}, {304775, 28823},
}};
constexpr std::array<Width, 52> kCommaKern{
    0,      0, -36409, 0, 0,      -72819, 0,      -36409, 0,       -72819,  -36409, 0,       -36409,
    -36409, 0, -72819, 0, 0,      -36409, -36409, -72819, -109227, -109227, -36409, -109227, -36409,
    0,      0, 0,      0, 0,      -36409, 0,      0,      0,       -36409,  0,      0,       0,
    0,      0, 0,      0, -36409, 0,      0,      0,      0,       0,       0,      0,       0};

// cmti10, A to Z, a to z and 0 to 9, then the ligatures ff, fi, fl, ffi
// and ffl.
constexpr std::array<Glyph, 67> kTextItalic{{
    {487148, 0},      {461298, 67220},  {468943, 95208},  {494793, 61621},  {444550, 78825},
    {427801, 87198},  {506991, 57161},  {487148, 107406}, {252676, 103583}, {344061, 91933},
    {503896, 95208},  {411053, 0},      {587636, 107406}, {487148, 107406}, {502440, 61621},
    {444550, 67220},  {502440, 61621},  {478046, 25350},  {368456, 78461},  {468943, 87198},
    {487148, 107406}, {487148, 120331}, {654628, 120331}, {487148, 103583}, {487148, 127030},
    {401951, 95208},  {334960, 50275},  {301463, 41368},  {301463, 37046},  {334960, 67721},
    {301463, 49243},  {200976, 138900}, {301463, 57981},  {334960, 50275},  {200976, 66778},
    {200976, 94813},  {301463, 70541},  {167480, 67721},  {535936, 50275},  {368456, 50275},
    {334960, 41368},  {334960, 41368},  {301463, 57981},  {276341, 70541},  {267968, 53793},
    {217723, 62168},  {351708, 50275},  {301463, 70541},  {435448, 70541},  {304013, 78916},
    {318211, 57981},  {267968, 80555},  {334960, 88838},  {334960, 88838},  {334960, 88838},
    {334960, 88838},  {334960, 88838},  {334960, 88838},  {334960, 88838},  {334960, 88838},
    {334960, 88838},  {334960, 88838},  {401951, 138900}, {368456, 67721},  {385203, 67721},
    {577806, 67721},  {586180, 67721},
}};
enum Ligature : int { kFF = 62, kFI, kFL, kFFI, kFFL };

// cmti10's kerns between letters: each left letter of a row kerns so
// against each right one.
struct KernRow {
  std::string_view lefts;
  std::string_view rights;
  Width kern;
};
constexpr KernRow kKerns[] = {
    {"ALR", "VW", -66992},
    {"FV", "A", -66992},
    {"ALR", "TY", -50244},
    {"PW", "A", -50244},
    {"FV", "aeoru", -50244},
    {"T", "Aaeoruy", -50244},
    {"Y", "Aaeoru", -50244},
    {"ALRbceopr", "acdegoq", -33497},
    {"AR", "CGOQUbhiklmnrtuvw", -16749},
    {"DO", "AVWXY", -16749},
    {"FKVX", "CGOQ", -16749},
    {"dlw", "l", 33496},
};

constexpr int MathItalicIndex(char c) {
  return c >= 'a' ? c - 'a' + 26 : c - 'A';
}

constexpr int TextItalicIndex(char c) {
  if (c >= 'a') return c - 'a' + 26;
  if (c >= 'A') return c - 'A';
  return c - '0' + 52;
}

// The kerns by pair, from the rows: the first row that holds a pair is its
// kern, as in the font's program.
using KernTable = std::array<std::array<Width, 62>, 62>;
constexpr KernTable MakeKernTable() {
  KernTable table{};
  for (const KernRow& row : kKerns) {
    for (const char left : row.lefts) {
      for (const char right : row.rights) {
        Width& kern = table[static_cast<size_t>(TextItalicIndex(left))]
                           [static_cast<size_t>(TextItalicIndex(right))];
        if (kern == 0) kern = row.kern;
      }
    }
  }
  return table;
}
constexpr KernTable kKernTable = MakeKernTable();

// A run of letters and digits in \mathit, as TeX sets it: from left to
// right, an f joins the f, i or l behind it and ff the i or l, other pairs
// kern, and the last character gets its italic correction.
Width RunWidth(std::string_view run) {
  Width width = 0;
  int current = TextItalicIndex(run[0]);
  for (size_t k = 1; k < run.size(); ++k) {
    const int next = TextItalicIndex(run[k]);
    if (current == TextItalicIndex('f') && (run[k] == 'f' || run[k] == 'i' || run[k] == 'l')) {
      current = run[k] == 'f' ? kFF : run[k] == 'i' ? kFI : kFL;
      continue;
    }
    if (current == kFF && (run[k] == 'i' || run[k] == 'l')) {
      current = run[k] == 'i' ? kFFI : kFFL;
      continue;
    }
    width += kTextItalic[static_cast<size_t>(current)].width;
    // The ligatures kern with no letter.
    if (current < kFF) width += kKernTable[static_cast<size_t>(current)][static_cast<size_t>(next)];
    current = next;
  }
  return width + kTextItalic[static_cast<size_t>(current)].width +
         kTextItalic[static_cast<size_t>(current)].italic;
}

}  // namespace

Width VariableWidth(const VariableName& name, bool beforeComma) {
  if (name.word.empty()) return IndexedWidth(static_cast<unsigned>(name.index));
  if (name.word.size() > 1) return WordWidth(name.word);
  const auto letter = static_cast<size_t>(MathItalicIndex(name.word[0]));
  if (name.index >= 0) {
    return kMathItalic[letter].width + IndexWidth(static_cast<unsigned>(name.index));
  }
  return kMathItalic[letter].width + kMathItalic[letter].italic +
         (beforeComma ? kCommaKern[letter] : 0);
}

Width WordWidth(std::string_view word) {
  Width width = 0;
  for (size_t start = 0; start <= word.size();) {
    size_t end = word.find('_', start);
    if (end == std::string_view::npos) end = word.size();
    if (end > start) width += RunWidth(word.substr(start, end - start));
    if (end < word.size()) width += kUnderscore;
    start = end + 1;
  }
  return width;
}

}  // namespace quarnelle::tex
