// What a refusal of the typed text says: every sentence of the reader's
// messages, in one place, and the pieces of the text they quote. Each
// message names the offending text, quoted, and what was expected there.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "reader/refusal.hpp"

namespace quarnelle::messages {

// The refusal at byte at of text: its line and character as the user
// counts them (every line, empty ones included, and every character from 1).
Refusal At(std::string_view text, size_t at, std::string explanation);

// --- What the messages quote -------------------------------------------------

// A piece of the text in quotation marks, „…“: its blanks and line breaks
// as one space, none at its ends, then as support/shown_text.hpp shows
// outside text: control and format characters as their codes, cut after
// kShownCharacters characters.
std::string Quoted(std::string_view piece);
// The piece as Quoted shows it, without the quotation marks.
std::string Shown(std::string_view piece);
// A literal from at on: its negation and its word or digits.
std::string_view LiteralText(std::string_view text, size_t at);
// From at to a "}" or the end of the line.
std::string_view ClauseText(std::string_view text, size_t at);
// From at to the end of the line.
std::string_view RestOfLine(std::string_view text, size_t at);

// --- The messages ------------------------------------------------------------

// Characters, words and numbers.
std::string UnknownCharacter(std::string_view text, size_t at);
std::string UnknownCommand(const std::string& quoted);
std::string CommandWithoutItsSign(const std::string& quoted, std::string_view sign);
std::string GreekOnlyAsAName(const std::string& quoted);
std::string NoUtf8(unsigned char byte);
std::string IndexOutOfRange(const std::string& quoted);
std::string NameIndexOutOfRange(const std::string& quoted);
std::string WordTooLong(const std::string& quoted);
std::string Reserved(const std::string& quoted);
std::string DotInside(const std::string& quoted);

// Names and marks.
std::string MissingFormulaAfter(const std::string& quoted);
std::string ColonAfterAName(const std::string& quoted, std::string_view name);
std::string NameInLowerCase(const std::string& quoted);
std::string NameNotAtStart(const std::string& quoted);

// The clause-set notation.
std::string MissingComma(const std::string& quoted);
std::string NameIndexApart();
std::string MissingVariable(const std::string& quoted);
std::string SecondSign(const std::string& quoted);
std::string BraceInsideClause();
std::string UnmatchedClose();
std::string SetOverLines();
std::string ClauseLabel(const std::string& quoted, const std::string& clauses);
std::string LiteralOutsideBraces(std::string_view literal);
std::string LiteralInSet(const std::string& quoted);
std::string TextAfterSet(const std::string& quoted);
std::string CommasOnly();
std::string NotInAClause(const std::string& quoted);
std::string FormulaTokenInClauseSet(const std::string& quoted);

// The formula notation.
std::string BareNumber(const std::string& quoted, std::string_view digits);
std::string MissingOperand(const std::string& quoted);
std::string MissingOperandAtStart(const std::string& quoted);
std::string EndsAfter(const std::string& quoted);
std::string MissingConnective(const std::string& quoted);
std::string OpenParenthesis();
std::string UnmatchedParenthesis();
std::string ArrowsChained(const std::string& quoted);
std::string ArrowAtALineEnd(const std::string& quoted, bool leftward);
std::string CommaOutsideBraces();
std::string SemicolonInAFormula();
std::string WrappedBeforeConnective(const std::string& quoted);
std::string RemarkBehindTheFormula(const std::string& quoted);
std::string TooDeep(const std::string& quoted, int16_t deepest);
std::string NegatedParenthesis(const std::string& quoted);
std::string NegatedSet(const std::string& quoted);
std::string NotHornShape(const std::string& quoted, std::string_view why);

// The limits of a formula, and a text without any.
std::string TooManyClauses(const std::string& quoted);
std::string TooManyLiterals(const std::string& quoted);
std::string TooManyVariables(const std::string& quoted);
std::string NoFormula();

}  // namespace quarnelle::messages
