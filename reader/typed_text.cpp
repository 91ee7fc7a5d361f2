#include "reader/typed_text.hpp"

#include <algorithm>
#include <span>

#include "reader/messages.hpp"
#include "reader/tokenizer.hpp"
#include "reader/tree.hpp"
#include "support/std_text.hpp"

namespace quarnelle {
namespace {

using Kind = TokenKind;

// The digits of text from at to end as plain digits.
void PutPlainDigits(std::string& shown, std::string_view text, size_t at, size_t end) {
  while (at < end) {
    const Character c = CharacterAt(text, at);
    if (c.kind == Character::Kind::Digit) shown += static_cast<char>('0' + c.digit);
    at += c.length;
  }
}

// The box's line of a clause set, from the tokens read: the mark and name
// token by token, without the LaTeX skipped between them; the clauses with
// one blank after each comma, X for x and "-" for every negation, every
// digit plain and no comma at the end.
void PutClauseSetLine(std::string& shown, std::string_view text, const FormulaSpan& span,
                      std::span<const Token> pieces) {
  const size_t lineBegin = shown.size();
  bool prefixDone = false;
  size_t commas = 0;  // held back, until a token follows them
  for (const Token& token : pieces) {
    if (token.kind == Kind::Blank || token.kind == Kind::LineEnd) continue;
    if (token.begin >= span.end) break;
    if (token.begin < span.prefixEnd) {
      if (shown.size() != lineBegin && !token.Joined()) shown += ' ';
      shown.append(text.substr(token.begin, token.end - token.begin));
      continue;
    }
    if (!prefixDone) {
      prefixDone = true;
      if (span.prefixEnd != span.begin) shown += ' ';
    }
    if (token.kind == Kind::Comma || token.kind == Kind::Or) {  // ∨ in a clause is a comma
      ++commas;
      continue;
    }
    if (token.kind == Kind::Dot) continue;
    for (; commas > 0; --commas) shown += ", ";
    switch (token.kind) {
      case Kind::Not:
        shown += '-';
        break;
      case Kind::Number:
        PutPlainDigits(shown, text, token.begin, token.end);
        break;
      case Kind::Open:
        shown += '{';
        break;
      case Kind::Close:
        shown += '}';
        break;
      default: {
        if (IsIndexedX(token, text)) {
          if ((token.flags & Token::kSignedIndex) != 0) shown += '-';
          shown += 'X';
          PutPlainDigits(shown, text, token.NameEnd(), token.end);
          break;
        }
        // Names as typed, their digits plain.
        for (size_t at = token.begin; at < token.end;) {
          const Character c = CharacterAt(text, at);
          if (c.kind == Character::Kind::Digit) {
            shown += static_cast<char>('0' + c.digit);
          } else {
            shown.append(text.substr(at, c.length));
          }
          at += c.length;
        }
        break;
      }
    }
  }
}

// The box's line of a formula in formula notation: its lines with the
// LaTeX around it, as typed, joined by one blank and each run of blanks
// made one, but for what would read otherwise once the lines are joined: a
// final "\\" before a join, the spellings of lines without LaTeX in a
// formula that has a line with it, and the commas of a set closed by the
// formula's end behind its last token.
void PutFormulaLine(std::string& shown, std::string_view text, const FormulaSpan& span,
                    std::span<const Token> pieces) {
  std::vector<bool> latex{HoldsLatexCommand(text, span.lineStart)};
  for (const Token& piece : pieces) {
    if (piece.kind == Kind::LineEnd) latex.push_back(HoldsLatexCommand(text, piece.end));
  }
  const size_t lastLine = latex.size() - 1;
  const bool respell = lastLine > 0 && std::find(latex.begin(), latex.end(), true) != latex.end();
  const size_t lineBegin = shown.size();
  bool blank = false;
  size_t previous = span.lineStart;
  size_t line = 0;
  for (const Token& piece : pieces) {
    if (piece.kind == Kind::LineEnd) {
      blank = true;
      previous = piece.end;
      ++line;
      continue;
    }
    if (piece.begin != previous) blank = true;
    previous = piece.end;
    const bool finalBreak =
        piece.kind == Kind::Blank && piece.Row() != nullptr && piece.Row()->where == Where::LineEnd;
    if ((finalBreak && line != lastLine) ||
        (piece.kind == Kind::Comma && piece.begin >= span.end)) {
      continue;
    }
    if (blank && shown.size() != lineBegin) shown += ' ';
    blank = false;
    if (respell && !latex[line] && piece.Row() != nullptr &&
        piece.Row()->where == Where::PlainLines) {
      shown += piece.Row()->as;
    } else {
      shown.append(text.substr(piece.begin, piece.end - piece.begin));
    }
  }
}

}  // namespace

FormulaReading ReadTypedText(std::string_view typed, bool forTheBox) {
  FormulaReading reading;
  std::vector<Token> pieces;
  Tree tree(typed, reading.refusal);
  Grammar grammar(typed, tree, reading.refusal, forTheBox ? &pieces : nullptr);
  FormulaSet& set = reading.formulas;
  set.Reserve(typed.size());
  tree.Reserve(typed.size());
  FormulaRead read;
  int32_t shownLines = 0;
  bool endedInArrow = false;  // the formula read last: the box puts a blank line behind it
  while (grammar.ReadFormula(read)) {
    const bool formulaNotation = read.span.formulaNotation;
    if (formulaNotation) tree.DecideTrueAndFalse();
    if (!tree.NumberVariables(set) || !tree.PutClauses(read.root, set)) break;
    if (formulaNotation) tree.PutTyped(read.root, set);
    set.EndFormula(std::move(read.mark), std::move(read.name));
    if (!forTheBox) continue;
    FormulaSpan& span = read.span;
    const auto from = std::find_if(pieces.begin(), pieces.end(), [&span](const Token& piece) {
      return piece.begin >= span.lineStart;
    });
    const auto to = std::find_if(
        from, pieces.end(), [&span](const Token& piece) { return piece.begin >= span.lineEnd; });
    const std::span<const Token> ofFormula(pieces.data() + (from - pieces.begin()),
                                           static_cast<size_t>(to - from));
    if (!reading.shown.empty()) {
      // A formula that ends in an arrow is a goal only before a blank
      // line or one that stands on its own: so the box shows one behind it.
      reading.shown += STD::kLineBreak;
      if (endedInArrow) {
        reading.shown += STD::kLineBreak;
        ++shownLines;
      }
      ++shownLines;
    }
    span.shownLine = shownLines;
    endedInArrow = read.endsInArrow;
    if (formulaNotation) {
      PutFormulaLine(reading.shown, typed, span, ofFormula);
    } else {
      PutClauseSetLine(reading.shown, typed, span, ofFormula);
    }
    reading.spans.push_back(span);
    pieces.erase(pieces.begin(), to);
  }
  if (!reading.refusal && set.Count() == 0) {
    reading.refusal = Refusal{Refusal::Box::Formulas, 0, 0, messages::NoFormula()};
  }
  if (reading.refusal) {
    reading.spans.clear();
    reading.shown.clear();
  }
  return reading;
}

std::string ShownFormulas(const FormulaReading& read) {
  return read.refusal ? std::string() : read.shown;
}

std::string ShownFormulas(std::string_view typed) {
  return ShownFormulas(ReadTypedText(typed, true));
}

int32_t ShownLineOf(const FormulaReading& read, size_t at) {
  const std::vector<FormulaSpan>& spans = read.spans;
  if (read.refusal || spans.empty()) return 0;
  const auto holds = std::find_if(spans.begin(), spans.end(),
                                  [at](const FormulaSpan& span) { return at <= span.lineEnd; });
  return (holds == spans.end() ? spans.back() : *holds).shownLine;
}

bool OnlyBlanks(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const Character c = CharacterAt(text, at);
    if (c.kind != Character::Kind::Blank) return false;
    at += c.length;
  }
  return true;
}

}  // namespace quarnelle
