// How wide pdflatex sets the pieces of the report's notation, in the
// report's fonts (Computer Modern at 10 points: math italic for X and the
// letters, text italic for a word in \mathit, the symbols, roman for the
// digits of an index in script size), so that the wrap can keep a line of
// the notation within the text width. Widths are in scaled points, as TeX
// counts them (65536 to the point), and add up exactly as TeX adds them.
//
// A line of math that TeX cannot break (the clause set breaks nowhere) fits
// when its width, with every glue shrunk as far as it goes, is at most the
// text width: so the widths here are those, and a space that shrinks to
// nothing (\: and the space around a connective) counts nothing.
#pragma once

#include <cstdint>
#include <string_view>

#include "clause/variable_names.hpp"

namespace quarnelle::tex {

using Width = int32_t;

inline constexpr Width kTextWidth = 29834876;  // \textwidth 16cm
inline constexpr Width kBrace = 327681;        // \{ and \}
inline constexpr Width kNegation = 436908;     // \neg
inline constexpr Width kConnective = 436908;   // \vee and \wedge
inline constexpr Width kComma = 182045;        // the comma of ",\:"
inline constexpr Width kAfterComma = 109224;   // the thin space TeX puts after a comma
inline constexpr Width kParenthesis = 254863;  // ( and )
inline constexpr Width kBoldZero = 376830;     // \mathbf{0}, the empty clause
inline constexpr Width kTopOrBottom = 509726;  // \top and \bot
inline constexpr Width kEmptySet = 327681;     // \emptyset
inline constexpr Width kDigit = 327681;        // 1 and 0
inline constexpr Width kArrow = 655361;        // \rightarrow and \leftarrow
inline constexpr Width kBesideArrow = 182040;  // the space on each side of an arrow

// "Die Klausel " in roman, its blank shrunk: the start of the sentence that
// names a clause of more than one positive literal, the clause after it.
inline constexpr Width kNotHornClauseLead = 3453388;

inline constexpr Width kX = 542948;           // X of cmmi10, before its index
inline constexpr Width kIndexDigit = 261235;  // a digit of an index, in cmr7
inline constexpr Width kScriptSpace = 32768;  // \scriptspace, behind an index

// The width of an index, 0 to 32768, and of X with the index magnitude:
// "X_{12}".
constexpr Width IndexWidth(unsigned magnitude) {
  const Width digits =
      1 + (magnitude >= 10) + (magnitude >= 100) + (magnitude >= 1000) + (magnitude >= 10000);
  return digits * kIndexDigit + kScriptSpace;
}
constexpr Width IndexedWidth(unsigned magnitude) {
  return kX + IndexWidth(magnitude);
}

// The width of the variable of name: X with an index (an empty word), a
// letter with or without one, or a word in \mathit. beforeComma: a comma follows it at once, which
// TeX moves closer to some letters (W, V, Y).
Width VariableWidth(const VariableName& name, bool beforeComma);

// The widest word, of 32 W, W being the widest character in \mathit.
inline constexpr Width kWidestWord = 21068427;

// The width of the word of a variable in \mathit, with the kerns and
// ligatures TeX sets in it and the underscores as "\_".
Width WordWidth(std::string_view word);

}  // namespace quarnelle::tex
