/*
 * Builds the German sentences that refuse a typed text, and cuts out the pieces of that text they
 * quote. A piece is found by its byte offset with LiteralText, ClauseText or RestOfLine, put in
 * quotation marks by Quoted, and handed to a message function. At then joins the finished sentence
 * with the line and column of the offending byte. The message functions insert a parameter named
 * quoted as it stands, so it must already carry its marks; UnknownCharacter and
 * LiteralOutsideBraces take bare text and quote it themselves. Nothing here keeps state between
 * calls.
 */
#include "reader/messages.hpp"

#include <algorithm>
#include <cstdio>

#include "clause/limits.hpp"
#include "reader/tokenizer.hpp"
#include "support/shown_text.hpp"
#include "support/std_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle::messages {
namespace {

// "1 bis 32767", the indices there are.
std::string IndexRange() {
  return "1 bis " + STD::NumText(kLargestIndex);
}

// "32768.", the first number past a limit.
std::string PastLimit(int16_t limit) {
  // The sum is formed in double, which holds 32768 for a limit of 32767, one more than an int16_t
  // can. The dot makes the number a German ordinal, so the noun has to follow it: "die 32768.
  // Klausel".
  return STD::NumText(static_cast<double>(limit) + 1) + ".";
}

}  // namespace

// Walks the text from its start to at, counting line breaks and remembering where the last line
// began. For "p\n{q" and at 3, the break at byte 1 sets lineStart to 2 and line to 2; one
// character lies between 2 and 3, so the column is 2. The offset must not lie inside a line break,
// since lineStart would then pass it and the subtraction below would wrap.
Refusal At(std::string_view text, size_t at, std::string explanation) {
  int32_t line = 1;
  size_t lineStart = 0;
  for (size_t k = 0; k < at;) {
    // LineBreakAt gives the length of the break in bytes, 0 for none. Stepping over the whole
    // break counts one of several bytes as a single line.
    if (const size_t lineBreak = LineBreakAt(text, k)) {
      k += lineBreak;
      lineStart = k;
      ++line;
    } else {
      ++k;
    }
  }
  // Characters are counted, not bytes: in "¬p" the p stands at byte 2 but in column 2, because ¬
  // takes two bytes.
  const auto column = utf8::CountCharacters(text.substr(lineStart, at - lineStart)) + 1;
  return Refusal{Refusal::Box::Formulas, line, static_cast<int32_t>(column),
                 std::move(explanation)};
}

std::string Shown(std::string_view piece) {
  // Blanks and line breaks as one space, none at the ends; the rest as
  // support/shown_text.hpp shows outside text. No more is looked at than
  // the cut shows, so that a piece of any length is quoted at once.
  std::string plain;
  // A blank is only noted here and written when another character follows, which is why none is
  // left at the end.
  bool blank = false;
  size_t characters = 0;
  // The test is <= so that a longer piece yields at least one character past the limit. Without
  // that surplus the final cut could not tell a piece of exactly kShownCharacters characters from
  // a longer one.
  for (size_t at = 0; at < piece.size() && characters <= kShownCharacters;) {
    const Character c = CharacterAt(piece, at);
    if (c.kind == Character::Kind::Blank || c.kind == Character::Kind::LineEnd) {
      // While plain is empty the blank is forgotten, which drops leading ones; a run of them sets
      // the same flag again and so gives one space. " p  \n q " becomes "p q".
      blank = !plain.empty();
    } else {
      if (blank) {
        plain += ' ';
        ++characters;
      }
      blank = false;
      plain.append(piece.substr(at, c.length));
      ++characters;
    }
    // The loop relies on a length of at least 1 for whatever stands at this place, malformed bytes
    // included.
    at += c.length;
  }
  // The qualified name calls the function of support/shown_text.hpp, not this one. It replaces
  // control characters and makes the cut, after the blanks have been joined.
  return quarnelle::Shown(plain, Cut::KeepStart);
}

// The marks are added after the cut, so a shortened piece still gets its closing one.
std::string Quoted(std::string_view piece) {
  return "„" + Shown(piece) + "“";
}

// Reads the literal again with a tokenizer of its own, started at at, so the caller's reading
// position stays untouched. For "-p, q" the sign is read first, then p, and the result is "-p",
// with any blanks between the two kept.
std::string_view LiteralText(std::string_view text, size_t at) {
  Tokenizer tokens(text, at, at);
  Token token;
  tokens.Read(token);
  if (token.kind == TokenKind::Not) tokens.Read(token);
  // A sign with nothing behind it on its line gives an empty piece, not the sign alone.
  if (token.kind == TokenKind::End || token.kind == TokenKind::LineEnd) return text.substr(at, 0);
  return text.substr(at, token.end - at);
}

// A message quotes no more than the first kShownCharacters characters of
// a piece: so much is looked for, at most, of the line.
constexpr size_t kMostQuotedBytes = 4096;

// Gives "{p, q}" for "{p, q}, {r}" at 0. If the line ends first, the piece stops before the break
// and has no closing brace. Comparing single bytes with '}' is enough, since no byte of a longer
// UTF-8 character equals an ASCII one.
std::string_view ClauseText(std::string_view text, size_t at) {
  const size_t most = std::min(text.size(), at + kMostQuotedBytes);
  size_t end = at;
  while (end < most && LineBreakAt(text, end) == 0 && text[end] != '}') ++end;
  // The bound is the size of the text, not most, so a brace standing exactly where the search
  // stopped is still taken.
  if (end < text.size() && text[end] == '}') ++end;
  return text.substr(at, end - at);
}

// Works as ClauseText does but runs past braces. The break itself is left out, so an offset on a
// line break gives an empty piece.
std::string_view RestOfLine(std::string_view text, size_t at) {
  const size_t most = std::min(text.size(), at + kMostQuotedBytes);
  size_t end = at;
  while (end < most && LineBreakAt(text, end) == 0) ++end;
  return text.substr(at, end - at);
}

// --- Characters, words and numbers --------------------------------------------

std::string UnknownCharacter(std::string_view text, size_t at) {
  const Character c = CharacterAt(text, at);
  const char32_t code = c.code;
  // One character needs no cut. The Quoted of this namespace would not do, as it drops blanks and
  // would show such a character as empty marks.
  const std::string quoted = quarnelle::Quoted(text.substr(at, c.length), Cut::None);
  // Latin letters with diacritics and the Greek block get the message on variable names, as ä
  // (U+00E4) does. U+00D7 and U+00F7 are the signs × and ÷ inside the Latin range and are left to
  // the general message at the end.
  const bool letter = (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
                      (code >= 0x370 && code <= 0x3FF);
  if (letter) {
    return quoted +
           " gehört zu keiner Variablen: Eine Variable besteht aus den Buchstaben a bis z und "
           "A bis Z, Ziffern und _, z. B. p, q1, x3 oder regen.";
  }
  if (code == U';') {
    return quoted +
           " trennt hier nichts: Literale und Klauseln werden durch Kommas getrennt, "
           "z. B. {x1, -x2}, {x3}.";
  }
  if (code == U'_') {
    return quoted +
           " steht hier ohne Buchstaben davor: Ein Index folgt einem Buchstaben, z. B. p_1.";
  }
  return quoted +
         " gehört nicht zur Schreibweise der Quarnellen: Erlaubt sind Klauselmengen wie "
         "{x1, -x2}, {p} und Formeln wie (p ∧ q → r) ∧ (¬p ∨ q) mit den Junktoren ∧, ∨, → "
         "und ¬.";
}

std::string UnknownCommand(const std::string& quoted) {
  return quoted +
         " gehört nicht zur Schreibweise: Aus LaTeX werden \\neg, \\land, \\lor, \\to, \\top, "
         "\\bot, \\{ \\} und \\text{…} gelesen.";
}

// The sign is passed bare and gets its marks here, unlike the command before it.
std::string CommandWithoutItsSign(const std::string& quoted, std::string_view sign) {
  return quoted + " steht ohne „" + std::string(sign) +
         "“ dahinter, mit dem es gelesen wird, z. B. " + "\\set{p, q} für die Menge {p, q}.";
}

std::string GreekOnlyAsAName(const std::string& quoted) {
  return quoted +
         " steht nur als Name einer Quarnelle am Anfang der Zeile, z. B. \\varphi_1 = p ∧ q; "
         "eine Variable besteht aus den Buchstaben a bis z und A bis Z, Ziffern und _.";
}

std::string NoUtf8(unsigned char byte) {
  // "0xE4" needs five bytes with its terminator. The byte is shown as a number because the raw
  // byte would make the message itself invalid UTF-8.
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "Das Byte " + std::string(hex) +
         " gehört zu keinem UTF-8-Zeichen: Die Eingabe muss ein UTF-8-Text sein.";
}

std::string IndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index muss zwischen 1 und " + STD::NumText(kLargestIndex) + " liegen.";
}

// The lower bound is 0 here and 1 in IndexOutOfRange. Both are written into the sentences by hand;
// only the upper bound follows kLargestIndex.
std::string NameIndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index eines Buchstabens muss zwischen 0 und " +
         STD::NumText(kLargestIndex) + " liegen.";
}

std::string WordTooLong(const std::string& quoted) {
  return quoted + ": Ein Variablenname hat höchstens " +
         STD::NumText(static_cast<double>(kLongestWord)) + " Zeichen.";
}

std::string Reserved(const std::string& quoted) {
  return quoted +
         " ist ein Schlüsselwort (für einen Junktor oder eine Konstante) und kein "
         "Variablenname.";
}

std::string DotInside(const std::string& quoted) {
  return quoted + " gehört nicht in einen Index: Der Index ist eine ganze Zahl von " +
         IndexRange() + "; ein Punkt steht nur am Ende einer Quarnelle.";
}

// --- Names and marks -------------------------------------------------------------

std::string MissingFormulaAfter(const std::string& quoted) {
  return "Nach " + quoted + " fehlt die Quarnelle.";
}

// The name comes bare because it is built into the example: F gives "F = (p → q)". Both
// corrections are offered, as the colon may have been meant to end a name or a mark.
std::string ColonAfterAName(const std::string& quoted, std::string_view name) {
  return quoted + ": Der Name einer Quarnelle steht vor „=“, z. B. " + std::string(name) +
         " = (p → q); eine Marke endet mit „)“ oder „.“, z. B. a) (p → q).";
}

std::string NameInLowerCase(const std::string& quoted) {
  return quoted +
         ": Der Name einer Quarnelle beginnt mit einem Großbuchstaben, z. B. F = …; eine "
         "Äquivalenz gehört nicht zur Schreibweise.";
}

std::string NameNotAtStart(const std::string& quoted) {
  return quoted +
         " steht mitten in der Quarnelle: Ein Name mit „=“ steht nur am Anfang der Zeile, "
         "z. B. F = p ∧ q.";
}

// --- The clause-set notation -------------------------------------------------------

std::string MissingComma(const std::string& quoted) {
  return "Vor " + quoted +
         " fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. B. "
         "{x1, -x2}.";
}

// The leading space lets this sentence be appended to another message; it does not stand alone.
std::string NameIndexApart() {
  return " Der Index eines Buchstabens steht ohne Leerzeichen dahinter, z. B. p1.";
}

std::string MissingVariable(const std::string& quoted) {
  return "Nach " + quoted + " fehlt die Variable, z. B. -x3 oder ¬p.";
}

std::string SecondSign(const std::string& quoted) {
  return quoted +
         ": Ein Literal hat höchstens ein Vorzeichen; „-“ und „¬“ bedeuten beide "
         "„nicht“.";
}

std::string BraceInsideClause() {
  return "„{“ steht in einer Klausel: Eine Klausel endet mit „}“, bevor die nächste mit „{“ "
         "beginnt.";
}

std::string UnmatchedClose() {
  return "„}“: Zu dieser schließenden Klammer gehört keine öffnende „{“.";
}

// The counterpart of UnmatchedClose for a brace that does have its „{“, but on an earlier line.
std::string SetOverLines() {
  return "„}“ schließt eine Klauselmenge, deren „{“ auf einer früheren Zeile steht: Eine "
         "Quarnelle steht auf einer Zeile und geht nur nach einem Komma, nach ∧ oder ∨ auf der "
         "nächsten weiter; schreiben Sie die Klauselmenge auf eine Zeile, z. B. {{p}, {¬p, q}}.";
}

std::string ClauseLabel(const std::string& quoted, const std::string& clauses) {
  return quoted +
         " benennt eine Klausel: Namen von Klauseln werden nicht gelesen, nur ein Name der "
         "ganzen Quarnelle am Anfang der Zeile; ohne sie lautet die Klauselmenge " +
         clauses + ".";
}

// Takes the literal unquoted because it is used twice, once as the offending text and once inside
// the suggested clause: p gives „p“ and „{p}“. Both uses pass through Shown, so a long literal is
// cut alike in each.
std::string LiteralOutsideBraces(std::string_view literal) {
  return Quoted(literal) +
         " steht neben Klauseln, aber außerhalb der geschweiften Klammern: Schreiben Sie "
         "die Klausel „{" +
         Shown(literal) + "}“; in der Formelschreibweise verbindet ∧ die Klauseln, z. B. " +
         "(¬p ∨ q) ∧ p.";
}

std::string LiteralInSet(const std::string& quoted) {
  return quoted +
         " steht in den Mengenklammern, aber in keiner Klausel: Innerhalb von "
         "„{{ … }}“ steht jedes Literal in einer Klausel, z. B. {{x1}, {x3}}.";
}

std::string TextAfterSet(const std::string& quoted) {
  return quoted +
         " folgt auf die schließende „}“ der Klauselmenge; danach darf nur noch ein "
         "Komma stehen.";
}

std::string CommasOnly() {
  return "Die Zeile enthält nur Kommas und keine Klausel.";
}

std::string NotInAClause(const std::string& quoted) {
  return quoted +
         " steht in einer Klausel: Eine Klausel besteht aus Literalen, getrennt durch Kommas, "
         "z. B. {¬p, q}.";
}

std::string FormulaTokenInClauseSet(const std::string& quoted) {
  return quoted +
         " gehört zur Formelschreibweise, die Quarnelle ist aber eine Klauselmenge (Kommas "
         "zwischen den Klauseln): Eine Klauselmenge besteht aus Klauseln von Literalen, z. B. "
         "{¬p, q}, {p}; dieselbe Quarnelle als Formel ist (¬p ∨ q) ∧ p, ohne Kommas.";
}

// --- The formula notation ------------------------------------------------------------

std::string BareNumber(const std::string& quoted, std::string_view digits) {
  return quoted +
         " ist keine Variable: In einer Formel stehen 1 und 0 für wahr und falsch; "
         "schreiben Sie x" +
         std::string(digits) + ".";
}

std::string MissingOperand(const std::string& quoted) {
  return "Nach " + quoted + " fehlt ein Literal, eine Konstante oder eine Klammer.";
}

// The quoted text stands behind the gap here, while in MissingOperand it stands before it. A
// caller that mixes them up points the user to the wrong side.
std::string MissingOperandAtStart(const std::string& quoted) {
  return "Vor " + quoted + " fehlt ein Literal, eine Konstante oder eine Klammer.";
}

std::string EndsAfter(const std::string& quoted) {
  return "Nach " + quoted +
         " endet die Quarnelle: Es fehlt, was der Junktor verbindet; eine Quarnelle geht nur "
         "nach ∧, ∨, einem Komma oder in offenen Klammern auf der nächsten Zeile weiter.";
}

std::string MissingConnective(const std::string& quoted) {
  return "Vor " + quoted + " fehlt ein Junktor: ∧, ∨ oder →, z. B. p ∧ q.";
}

std::string OpenParenthesis() {
  return "„(“: Diese Klammer wird nicht geschlossen.";
}

std::string UnmatchedParenthesis() {
  return "„)“: Zu dieser Klammer gehört keine öffnende „(“.";
}

std::string ArrowsChained(const std::string& quoted) {
  return quoted +
         ": Pfeile lassen sich nicht aneinanderreihen; setzen Sie Klammern, z. B. "
         "(p → q) ∧ (q → r).";
}

// The side the arrow points to decides which constant is offered. "D ←" lacks its premise, and an
// empty one holds, hence ⊤; "p →" lacks its conclusion, and an empty one fails, hence ⊥.
std::string ArrowAtALineEnd(const std::string& quoted, bool leftward) {
  return quoted +
         " am Ende der Zeile ist hier mehrdeutig: Die nächste Zeile kann eine eigene Quarnelle "
         "sein oder fortsetzen, was hinter dem Pfeil fehlt. Schreiben Sie es auf dieselbe Zeile "
         "(oder brechen Sie nach ∧ um), oder " +
         std::string(leftward ? "⊤ für eine leere Prämisse" : "⊥ für eine leere Folgerung") +
         "; ein Ziel steht vor einer Leerzeile.";
}

std::string CommaOutsideBraces() {
  return "„,“ steht außerhalb der geschweiften Klammern: In der Formelschreibweise verbindet ∧ "
         "die Teile, z. B. (p ∨ q) ∧ r.";
}

std::string SemicolonInAFormula() {
  return "„;“ wird nicht gelesen: Verbinden Sie die Teile einer Quarnelle mit ∧, z. B. "
         "(p → q) ∧ (q → r), oder schreiben Sie jede Quarnelle auf eine eigene Zeile.";
}

std::string WrappedBeforeConnective(const std::string& quoted) {
  return quoted +
         " beginnt die Zeile, aber die Zeile davor hat die Quarnelle beendet: Eine Quarnelle "
         "geht nach ∧ oder ∨ am Ende einer Zeile auf der nächsten weiter, nicht vor ihnen.";
}

std::string RemarkBehindTheFormula(const std::string& quoted) {
  return quoted +
         " steht hinter der Quarnelle und gehört nicht zu ihr: Eine Bemerkung hat in der Zeile "
         "keinen Platz; soll es ein Teil der Quarnelle sein, fehlt davor ein Junktor wie ∧.";
}

// The quoted parenthesis is the first one past the limit: with deepest 100 it is called the 101st.
// The limit comes from the caller, so the same sentence serves any depth.
std::string TooDeep(const std::string& quoted, int16_t deepest) {
  return quoted + " ist die " + PastLimit(deepest) +
         " ineinander geschachtelte Klammer; eine Quarnelle schachtelt höchstens " +
         STD::NumText(deepest) + ".";
}

std::string NegatedParenthesis(const std::string& quoted) {
  return quoted +
         ": Eine Klammer lässt sich nicht verneinen; die Formel ist dann weder in konjunktiver "
         "Normalform noch in Implikationsform.";
}

std::string NegatedSet(const std::string& quoted) {
  return quoted +
         ": Eine verneinte Menge ist nicht in Normalform; eine Verneinung steht nur vor einer "
         "Variablen, z. B. {¬p}, {¬q} oder {¬p, ¬q}.";
}

// The reason is set in parentheses in mid-sentence, so it must be a fragment without a full stop.
std::string NotHornShape(const std::string& quoted, std::string_view why) {
  return quoted + ": Die Formel ist weder in konjunktiver Normalform noch in Implikationsform (" +
         std::string(why) + ").";
}

// --- The limits -------------------------------------------------------------------------

std::string TooManyClauses(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kMostClauses) +
         " Klausel der Quarnelle; eine Quarnelle hat höchstens " + STD::NumText(kMostClauses) +
         " Klauseln.";
}

// The sentence speaks of different literals, so it fits only a count that leaves out repeated
// ones.
std::string TooManyLiterals(const std::string& quoted) {
  return quoted + " ist das " + PastLimit(kMostLiterals) +
         " verschiedene Literal der Klausel; eine Klausel hat höchstens " +
         STD::NumText(kMostLiterals) + ".";
}

// kLargestIndex serves here as the greatest number of different variables, besides being the
// greatest index in the messages above.
std::string TooManyVariables(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kLargestIndex) +
         " verschiedene Variable der Quarnelle; eine Quarnelle hat höchstens " +
         STD::NumText(kLargestIndex) + ".";
}

// Quotes nothing, as there is no offending text. The examples show both notations, clause sets and
// a formula, and have to stay readable input if the notation changes.
std::string NoFormula() {
  return "Die Eingabe enthält keine Quarnelle. Bitte geben Sie je Zeile eine Quarnelle ein, "
         "z. B. {x1}, {-x1, x2} oder (p → q) ∧ p.";
}

}  // namespace quarnelle::messages
