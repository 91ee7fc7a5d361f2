#include "reader/formula_reader.hpp"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <unordered_map>

#include "clause/limits.hpp"
#include "reader/formula_tokens.hpp"
#include "support/std_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

FormulaSet::Formula FormulaSet::At(int32_t index) const {
  const auto i = static_cast<size_t>(index);
  const Ends& ends = formulas_[i];
  const size_t firstClause = i == 0 ? 0 : formulas_[i - 1].clauses;
  const size_t firstName = i == 0 ? 0 : formulas_[i - 1].names;
  const size_t firstTyped = i == 0 ? 0 : formulas_[i - 1].typed;
  Formula formula;
  formula.literals_ = literals_.data();
  formula.first_ = firstClause == 0 ? 0 : clauseEnds_[firstClause - 1];
  formula.clauses_ = std::span(clauseEnds_).subspan(firstClause, ends.clauses - firstClause);
  formula.names_ = std::span(names_).subspan(firstName, ends.names - firstName);
  formula.typed_ = std::span(typed_).subspan(firstTyped, ends.typed - firstTyped);
  if (ends.heading >= 0) {
    const Heading& heading = headings_[static_cast<size_t>(ends.heading)];
    formula.mark_ = heading.mark;
    formula.name_ = heading.name ? &*heading.name : nullptr;
  }
  return formula;
}

bool FormulaSet::AnyHeading() const {
  return !headings_.empty();
}

namespace {

using Kind = TokenKind;

constexpr size_t kQuotedCharacters = 40;  // a longer piece is cut in a message
constexpr int16_t kDeepestNesting = 100;  // parentheses and braces inside each other

// The reserved words, in any case: connectives and constants.
enum class Keyword : uint8_t { None, And, Or, Not, True, False };

Keyword KeywordOf(std::string_view word) {
  // Most words are variables of one or two characters: they are told apart
  // by their length before any comparison.
  if (word.size() < 2 || word.size() > 6) return Keyword::None;
  const auto is = [word](std::string_view keyword) {
    return word.size() == keyword.size() &&
           std::equal(word.begin(), word.end(), keyword.begin(),
                      [](char c, char k) { return (c | 0x20) == k; });
  };
  if (is("and") || is("und")) return Keyword::And;
  if (is("or") || is("oder")) return Keyword::Or;
  if (is("not") || is("nicht")) return Keyword::Not;
  if (is("true") || is("wahr")) return Keyword::True;
  if (is("false") || is("falsch")) return Keyword::False;
  return Keyword::None;
}

// What the messages say.

std::string Quoted(std::string_view piece);

// "1 bis 32767", the indices there are.
std::string IndexRange() {
  return "1 bis " + STD::NumText(kLargestIndex);
}
// "32768.", the first number past a limit.
std::string PastLimit(int16_t limit) {
  return STD::NumText(static_cast<double>(limit) + 1) + ".";
}

std::string UnknownCharacter(char32_t code, const std::string& quoted) {
  const auto among = [code](std::u32string_view codes) {
    return codes.find(code) != std::u32string_view::npos;
  };
  const bool letter = (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
                      (code >= 0x370 && code <= 0x3FF);
  if (letter) {
    return quoted +
           " gehört zu keiner Variablen: Eine Variable besteht aus den Buchstaben a bis z und "
           "A bis Z, Ziffern und _, z. B. p, q1, x3 oder regen.";
  }
  if (among(U";")) {
    return quoted +
           " trennt hier nichts: Literale und Klauseln werden durch Kommas getrennt, "
           "z. B. {x1, -x2}, {x3}.";
  }
  if (among(U"_")) {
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

std::string IndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index muss zwischen 1 und " + STD::NumText(kLargestIndex) + " liegen.";
}

std::string MissingComma(const std::string& quoted) {
  return "Vor " + quoted +
         " fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. B. "
         "{x1, -x2}.";
}

std::string NameIndexApart() {
  return " Der Index eines Buchstabens steht ohne Leerzeichen dahinter, z. B. p1.";
}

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

std::string TooManyVariables(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kLargestIndex) +
         " verschiedene Variable der Quarnelle; eine Quarnelle hat höchstens " +
         STD::NumText(kLargestIndex) + ".";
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

std::string ShownPiece(std::string_view piece);

std::string LiteralOutsideBraces(std::string_view literal) {
  return Quoted(literal) +
         " steht neben Klauseln, aber außerhalb der geschweiften Klammern: Schreiben Sie "
         "die Klausel „{" +
         ShownPiece(literal) + "}“; in der Formelschreibweise verbindet ∧ die Klauseln, z. B. " +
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

std::string DotInside(const std::string& quoted) {
  return quoted + " gehört nicht in einen Index: Der Index ist eine ganze Zahl von " +
         IndexRange() + "; ein Punkt steht nur am Ende einer Quarnelle.";
}

std::string NoUtf8(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "Das Byte " + std::string(hex) +
         " gehört zu keinem UTF-8-Zeichen: Die Eingabe muss ein UTF-8-Text sein.";
}

std::string TooManyClauses(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kMostClauses) +
         " Klausel der Quarnelle; eine Quarnelle hat höchstens " + STD::NumText(kMostClauses) +
         " Klauseln.";
}

std::string TooManyLiterals(const std::string& quoted) {
  return quoted + " ist das " + PastLimit(kMostLiterals) +
         " verschiedene Literal der Klausel; eine Klausel hat höchstens " +
         STD::NumText(kMostLiterals) + ".";
}

std::string NoFormula() {
  return "Die Eingabe enthält keine Quarnelle. Bitte geben Sie je Zeile eine Quarnelle ein, "
         "z. B. {x1}, {-x1, x2} oder (p → q) ∧ p.";
}

std::string MissingFormulaAfter(const std::string& quoted) {
  return "Nach " + quoted + " fehlt die Quarnelle.";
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

std::string BareNumber(const std::string& quoted, std::string_view digits) {
  return quoted +
         " ist keine Variable: In einer Formel stehen 1 und 0 für wahr und falsch; "
         "schreiben Sie x" +
         std::string(digits) + ".";
}

std::string MissingOperand(const std::string& quoted) {
  return "Nach " + quoted + " fehlt ein Literal, eine Konstante oder eine Klammer.";
}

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

std::string CommaOutsideBraces() {
  return "„,“ steht außerhalb der geschweiften Klammern: In der Formelschreibweise verbindet ∧ "
         "die Teile, z. B. (p ∨ q) ∧ r.";
}

std::string TooDeep(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kDeepestNesting) +
         " ineinander geschachtelte Klammer; eine Quarnelle schachtelt höchstens " +
         STD::NumText(kDeepestNesting) + ".";
}

std::string NegatedParenthesis(const std::string& quoted) {
  return quoted +
         ": Eine Klammer lässt sich nicht verneinen; die Formel ist dann weder in konjunktiver "
         "Normalform noch in Implikationsform.";
}

std::string NotHornShape(const std::string& quoted, std::string_view why) {
  return quoted + ": Die Formel ist weder in konjunktiver Normalform noch in Implikationsform (" +
         std::string(why) + ").";
}

// A character as a message shows it: control characters by their code.
std::string Shown(const Character& c, std::string_view text) {
  if (c.code < 0x20 || (c.code >= 0x7F && c.code < 0xA0)) {
    char code[16];
    std::snprintf(code, sizeof code, "U+%04X", static_cast<unsigned>(c.code));
    return code;
  }
  return std::string(text);
}

// A piece of the line as a message shows it: its blanks as spaces, those at
// its ends dropped, and cut after kQuotedCharacters characters.
std::string ShownPiece(std::string_view piece) {
  std::string shown;
  size_t characters = 0;
  size_t kept = 0;  // the length of shown without blanks at its end
  for (size_t at = 0; at < piece.size();) {
    const Character c = CharacterAt(piece, at);
    if (c.kind == Character::Kind::Blank || c.kind == Character::Kind::LineEnd) {
      if (!shown.empty()) shown += ' ';
    } else {
      if (characters == kQuotedCharacters) {
        shown.resize(kept);
        shown += "…";
        kept = shown.size();
        break;
      }
      shown += Shown(c, piece.substr(at, c.length));
      kept = shown.size();
    }
    ++characters;
    at += c.length;
  }
  shown.resize(kept);
  return shown;
}

// The piece in quotation marks.
std::string Quoted(std::string_view piece) {
  return "„" + ShownPiece(piece) + "“";
}

// A word's letters as they name a variable: "\_" is "_".
std::string WordOf(std::string_view letters) {
  std::string word;
  word.reserve(letters.size());
  for (size_t k = 0; k < letters.size(); ++k) {
    if (letters[k] == '\\' && k + 1 < letters.size() && letters[k + 1] == '_') continue;
    word += letters[k];
  }
  return word;
}

// Whether a token makes a line one of the formula notation.
bool MakesFormulaNotation(const Token& token, std::string_view text) {
  switch (token.kind) {
    case Kind::And:
    case Kind::Or:
    case Kind::Implies:
    case Kind::ImpliedBy:
    case Kind::Iff:
    case Kind::LParen:
    case Kind::RParen:
    case Kind::True:
    case Kind::False:
    case Kind::EmptySet:
      return true;
    case Kind::Word: {
      if (token.index >= 0) return false;
      const Keyword keyword =
          KeywordOf(text.substr(token.nameBegin, token.nameEnd - token.nameBegin));
      return keyword == Keyword::And || keyword == Keyword::Or;
    }
    default:
      return false;
  }
}

struct VariableHash {
  size_t operator()(const VariableName& name) const {
    return std::hash<std::string>()(name.word) * 31 + static_cast<size_t>(name.index + 1);
  }
};

}  // namespace

// Reads a text formula by formula: the mark and name before a formula, then
// the formula in clause-set notation, or, when a token of the formula
// notation comes up, the formula again in that notation. The first place
// that leaves the notation ends the reading with the refusal that names it.
class FormulaReader {
 public:
  // With keepSpans, reading.spans gets the span of each formula read.
  FormulaReader(std::string_view text, FormulaReading& reading, bool keepSpans)
      : text_(text),
        set_(reading.formulas),
        refusal_(reading.refusal),
        spans_(keepSpans ? &reading.spans : nullptr) {}

  void Read() {
    // Each literal takes a character and each clause two at least: room
    // made at once for the most there can be is never copied, and what is
    // never filled costs no memory.
    set_.literals_.reserve(text_.size() / 2 + 1);
    set_.clauseEnds_.reserve(text_.size() / 2 + 1);
    Tokenizer tokens(text_);
    tokens_ = &tokens;
    size_t lineStart = 0;
    for (;;) {
      const Token& next = tokens.Peek();
      if (next.kind == Kind::End) break;
      if (next.kind == Kind::LineEnd) {
        lineStart = tokens.Next().end;
        continue;
      }
      if (!ReadFormula(lineStart)) return;
      lineStart = tokens.Peek().kind == Kind::LineEnd ? tokens.Next().end : text_.size();
    }
    if (set_.formulas_.empty()) {
      refusal_ = Refusal{Refusal::Box::Formulas, 0, 0, NoFormula()};
    }
  }

 private:
  // --- A formula -----------------------------------------------------------

  // Reads one formula from its first token to its end, which it leaves for
  // the caller to take; false when the text is refused.
  bool ReadFormula(size_t lineStart) {
    FormulaSpan span{lineStart, tokens_->Peek().begin, 0, 0, 0, false};
    formulaBegin_ = span.begin;
    FormulaSet::Heading heading;
    if (!ReadPrefix(heading)) return false;
    span.prefixEnd = prefixEnd_;
    const Tokenizer afterPrefix = *tokens_;
    const size_t literals = set_.literals_.size();
    const size_t clauses = set_.clauseEnds_.size();
    const size_t names = set_.names_.size();
    StartFormula();
    toFormulaNotation_ = false;
    clauseSetNotation_ = true;
    bool read = ReadClauseSet();
    clauseSetNotation_ = false;
    if (!read && toFormulaNotation_) {
      // Read again from the start, in the other notation.
      *tokens_ = afterPrefix;
      set_.literals_.resize(literals);
      set_.clauseEnds_.resize(clauses);
      set_.names_.resize(names);
      StartFormula();
      span.formulaNotation = true;
      read = ReadFormulaNotation();
    }
    if (!read) return false;
    span.end = formulaEnd_;
    span.lineEnd = tokens_->Peek().begin;
    if (spans_ != nullptr) spans_->push_back(span);
    int32_t headingIndex = -1;
    if (!heading.mark.empty() || heading.name) {
      headingIndex = static_cast<int32_t>(set_.headings_.size());
      set_.headings_.push_back(std::move(heading));
    }
    set_.formulas_.push_back(FormulaSet::Ends{set_.clauseEnds_.size(), set_.names_.size(),
                                              set_.typed_.size(), headingIndex});
    return true;
  }

  void StartFormula() {
    clausesInFormula_ = 0;
    formulaLiterals_ = set_.literals_.size();
    formulaNames_ = set_.names_.size();
    if (named_) codes_.clear();
    named_ = false;
    continues_ = false;
    parenDepth_ = 0;
  }

  // The mark ("a)", "(a)", "1.", "3a)") and the name ("F =") a formula may
  // begin with.
  bool ReadPrefix(FormulaSet::Heading& heading) {
    prefixEnd_ = formulaBegin_;
    const Kind first = tokens_->Peek().kind;
    if (first != Kind::LParen && first != Kind::Number && first != Kind::Word) return true;
    Tokenizer probe = *tokens_;
    if (std::string mark = Mark(probe); !mark.empty()) {
      heading.mark = std::move(mark);
      prefixEnd_ = probe.Peek().begin;
      *tokens_ = probe;
    }
    probe = *tokens_;
    const Token word = probe.Next();
    if (word.kind == Kind::Word) {
      int32_t index = word.index >= 0 ? word.value : -1;
      Token equals = probe.Next();
      if (equals.kind == Kind::Number && word.index < 0 && word.nameEnd - word.nameBegin == 1) {
        // "F 3 ≡": the index apart from its letter.
        index = equals.value;
        equals = probe.Next();
      }
      if (equals.kind == Kind::Equals) {
        const char letter = text_[word.nameBegin];
        if (letter < 'A' || letter > 'Z') {
          return Refuse(word.begin, NameInLowerCase(Quoted(Between(word.begin, equals.end))));
        }
        if (index > kLargestIndex) {
          return Refuse(word.begin, NameIndexOutOfRange(Quoted(Between(word.begin, equals.end))));
        }
        VariableName name{WordOf(Letters(word)), static_cast<int16_t>(index)};
        if (name.word.size() > kLongestWord) {
          return Refuse(word.begin, WordTooLong(Quoted(Between(word.begin, word.end))));
        }
        heading.name = std::move(name);
        *tokens_ = probe;
        prefixEnd_ = equals.end;
      }
    }
    const Token& behind = tokens_->Peek();
    if (prefixEnd_ != formulaBegin_ && Ends(behind)) {
      return Refuse(behind.begin, MissingFormulaAfter(Quoted(Between(formulaBegin_, prefixEnd_))));
    }
    return true;
  }

  // The enumeration mark that begins at probe's next token, with probe
  // behind it: "(" when it has one, then its digits and letters as typed
  // (ASCII only, so that it goes into the heading as it stands) and its
  // ")" or "."; empty for none.
  std::string Mark(Tokenizer& probe) const {
    const auto ascii = [this](const Token& token, bool letters) {
      return std::all_of(text_.begin() + static_cast<long>(token.begin),
                         text_.begin() + static_cast<long>(token.end), [letters](char c) {
                           return letters ? (c | 0x20) >= 'a' && (c | 0x20) <= 'z'
                                          : c >= '0' && c <= '9';
                         });
    };
    const auto shortLetters = [&ascii](const Token& token) {
      return token.kind == Kind::Word && token.index < 0 && token.end - token.begin <= 4 &&
             ascii(token, true);
    };
    Token token = probe.Next();
    const bool parenthesised = token.kind == Kind::LParen;
    if (parenthesised) token = probe.Next();
    const size_t begin = token.begin;
    const std::string open = parenthesised ? "(" : "";
    if (token.kind == Kind::Number && token.end - token.begin <= 3 && ascii(token, false)) {
      const Token& behind = probe.Peek();
      if (!parenthesised && behind.kind == Kind::Dot && behind.joined) {
        // "1." with a blank behind: "1.5" is no mark.
        const size_t end = probe.Next().end;
        if (probe.Peek().joined) return {};
        return std::string(Between(begin, end));
      }
      if (behind.kind == Kind::Word && behind.joined && shortLetters(behind)) token = probe.Next();
    } else if (!shortLetters(token)) {
      return {};
    }
    const Token close = probe.Next();
    if (close.kind != Kind::RParen || !close.joined) return {};
    if (parenthesised) {
      // "(a)" is a mark only where a formula follows and no connective:
      // "(a) ∧ b" and "(q)" alone are formulas.
      const Token& behind = probe.Peek();
      if (Connective(behind) || behind.kind == Kind::Implies || behind.kind == Kind::ImpliedBy ||
          behind.kind == Kind::Iff || Ends(behind) || behind.kind == Kind::Dot) {
        return {};
      }
    }
    return open + std::string(Between(begin, close.end));
  }

  // --- Formulas go on over lines ----------------------------------------------

  // The next token of the formula: a line break is a blank where the
  // formula goes on (continues_ or an open parenthesis) and the next line
  // is not blank; otherwise it ends the formula.
  const Token& Peek() {
    const Token& token = tokens_->Peek();
    if (token.kind != Kind::LineEnd || !(continues_ || parenDepth_ > 0)) return token;
    return PeekOnTheNextLine();
  }
  const Token& PeekOnTheNextLine() {
    for (;;) {
      const Token& token = tokens_->Peek();
      if (token.kind != Kind::LineEnd) return token;
      Tokenizer probe = *tokens_;
      probe.Next();
      const Kind next = probe.Peek().kind;
      if (next == Kind::LineEnd || next == Kind::End) return token;
      tokens_->Next();
    }
  }
  // Takes the next token of the formula; a caller that takes a connective
  // or a comma sets continues_ afterwards.
  const Token& Take() {
    Peek();
    continues_ = false;
    afterConnective_ = false;
    return tokens_->Next();
  }
  // Notes the connective taken last, for the message when what it joins
  // is missing; the formula goes on on the next line behind it.
  void TookConnective(const Token& token) {
    afterConnective_ = true;
    continues_ =
        token.kind != Kind::Implies && token.kind != Kind::ImpliedBy && token.kind != Kind::Not;
    connectiveBegin_ = token.begin;
    connectiveEnd_ = token.end;
  }
  static bool Ends(const Token& token) {
    return token.kind == Kind::LineEnd || token.kind == Kind::End;
  }
  // The formula's end is where its last token ends.
  void EndFormulaAt(size_t end) { formulaEnd_ = end; }

  // --- The clause-set notation --------------------------------------------------

  // Clauses in braces, or a set of them in outer braces, or literals without
  // braces as one clause.
  bool ReadClauseSet() {
    const Token& first = Peek();
    if (first.kind == Kind::Open) {
      Tokenizer probe = *tokens_;
      probe.Next();
      if (probe.Peek().kind == Kind::Open) {
        Take();
        return ReadOuterSet();
      }
    }
    return ReadClauses();
  }

  bool ReadClauses() {
    bool braced = false;  // a clause in braces was read
    size_t lastEnd = Peek().begin;
    for (;;) {
      const Token& token = Peek();
      switch (token.kind) {
        case Kind::LineEnd:
        case Kind::End:
          EndFormulaAt(lastEnd);
          return clausesInFormula_ > 0 || Refuse(formulaBegin_, CommasOnly());
        case Kind::Comma:
          lastEnd = Take().end;
          continues_ = true;
          break;
        case Kind::Open: {
          const Token open = Take();
          if (!ReadClause(open, false)) return false;
          braced = true;
          lastEnd = clauseEnd_;
          break;
        }
        case Kind::Close:
          return Refuse(token.begin, UnmatchedClose());
        case Kind::Dot: {
          const size_t at = token.begin;
          if (!FinalDot()) return Refuse(at, DotInside(Quoted(".")));
          lastEnd = formulaEnd_;
          break;
        }
        case Kind::Not:
        case Kind::Word:
        case Kind::Number: {
          if (TriggerWord(token)) return ToFormulaNotation();
          // Literals without braces are one clause, on a line without braces.
          if (braced || BraceFollows()) {
            return Refuse(token.begin, LiteralOutsideBraces(LiteralText(token.begin)));
          }
          const Token first = token;
          if (!ReadClause(first, true)) return false;
          lastEnd = clauseEnd_;
          break;
        }
        default:
          return NotClauseSetToken(token);
      }
    }
  }

  // A token that leaves the clause-set notation: one of the formula
  // notation makes the formula one of it, anything else is refused.
  bool NotClauseSetToken(const Token& token) {
    if (MakesFormulaNotation(token, text_)) return ToFormulaNotation();
    if (token.kind == Kind::Equals) {
      return Refuse(token.begin, NameNotAtStart(Quoted(Between(token.begin, token.end))));
    }
    return RefuseToken(token);
  }

  bool ToFormulaNotation() {
    toFormulaNotation_ = true;
    return false;
  }

  // Whether a word is "and" or "or" (and their German words): the formula
  // is one of the formula notation.
  bool TriggerWord(const Token& token) const {
    return token.kind == Kind::Word && MakesFormulaNotation(token, text_);
  }

  // Whether a "{" follows in the formula, from the next token on. The
  // formula goes on on the next line behind a comma or a connective, a v
  // behind a literal included, as it does when it is read: the same
  // formula on one line and on two is read alike.
  bool BraceFollows() {
    Tokenizer probe = *tokens_;
    bool continues = false;
    bool afterLiteral = false;
    for (;;) {
      const Token& token = probe.Next();
      if (token.kind == Kind::Open) return true;
      if (token.kind == Kind::End) return false;
      if (token.kind == Kind::LineEnd) {
        if (!continues) return false;
        const Kind next = probe.Peek().kind;
        if (next == Kind::LineEnd || next == Kind::End) return false;
        continue;
      }
      const bool connective = IsVee(token) ? afterLiteral : Connective(token);
      continues = token.kind == Kind::Comma || connective;
      afterLiteral = !connective && (token.kind == Kind::Word || token.kind == Kind::Number);
    }
  }

  // A "." behind which the formula ends is dropped; false for any other.
  bool FinalDot() {
    const Token dot = Take();
    if (!Ends(Peek())) return false;
    EndFormulaAt(dot.end);
    return true;
  }

  // "{", clauses, "}" and nothing but commas behind; the line's end closes
  // the set too. The set's "{" is read.
  bool ReadOuterSet() {
    size_t lastEnd = Peek().begin;
    for (;;) {
      const Token& token = Peek();
      switch (token.kind) {
        case Kind::LineEnd:
        case Kind::End:
          EndFormulaAt(lastEnd);
          return true;
        case Kind::Comma:
          lastEnd = Take().end;
          continues_ = true;
          break;
        case Kind::Open: {
          const Token open = Take();
          if (!ReadClause(open, false)) return false;
          lastEnd = clauseEnd_;
          break;
        }
        case Kind::Close:
          lastEnd = Take().end;
          return AfterOuterSet(lastEnd);
        case Kind::Not:
        case Kind::Word:
        case Kind::Number:
          if (TriggerWord(token)) return ToFormulaNotation();
          return Refuse(token.begin, LiteralInSet(Quoted(LiteralText(token.begin))));
        default:
          return NotClauseSetToken(token);
      }
    }
  }

  bool AfterOuterSet(size_t lastEnd) {
    for (;;) {
      const Token& behind = Peek();
      if (Ends(behind)) {
        EndFormulaAt(lastEnd);
        return true;
      }
      if (behind.kind == Kind::Comma) {
        lastEnd = Take().end;
        continues_ = true;
        continue;
      }
      if (behind.kind == Kind::Dot) {
        const size_t at = behind.begin;
        if (FinalDot()) return true;
        return Refuse(at, TextAfterSet(Quoted(RestOfLine(at))));
      }
      if (behind.kind == Kind::NoUtf8) return RefuseToken(behind);
      if (MakesFormulaNotation(behind, text_)) return ToFormulaNotation();
      return Refuse(behind.begin, TextAfterSet(Quoted(RestOfLine(behind.begin))));
    }
  }

  // A clause from start, its "{" or, without braces, its first literal:
  // literals separated by commas, empty items skipped, to its "}" or the
  // formula's end.
  bool ReadClause(const Token& start, bool bare) {
    if (!BeginClause(start.begin)) return false;
    bool literalRead = false;  // since the last comma
    bool wasLetter = false;    // the literal read last was one letter
    clauseEnd_ = start.end;
    for (;;) {
      const Token& token = Peek();
      switch (token.kind) {
        case Kind::LineEnd:
        case Kind::End:
          EndClause();  // closed by the formula's end
          return true;
        case Kind::Comma:
          clauseEnd_ = Take().end;
          literalRead = false;
          continues_ = true;
          break;
        case Kind::Close:
          if (bare) return Refuse(token.begin, UnmatchedClose());
          clauseEnd_ = Take().end;
          EndClause();
          return true;
        case Kind::Open:
          return Refuse(token.begin, BraceInsideClause());
        case Kind::Dot: {
          const size_t at = token.begin;
          if (bare && FinalDot()) {
            EndClause();
            clauseEnd_ = formulaEnd_;
            return true;
          }
          return Refuse(at, DotInside(Quoted(".")));
        }
        case Kind::Not:
        case Kind::Word:
        case Kind::Number:
          if (TriggerWord(token)) return ToFormulaNotation();
          // "p V ¬q": without braces, a v between two literals is ∨.
          if (literalRead && bare && IsVee(token)) return ToFormulaNotation();
          if (literalRead) {
            std::string missing = MissingComma(Quoted(LiteralText(token.begin)));
            if (wasLetter && token.kind == Kind::Number) missing += NameIndexApart();
            return Refuse(token.begin, std::move(missing));
          }
          if (!ReadSetLiteral(wasLetter)) return false;
          literalRead = true;
          break;
        default:
          return NotClauseSetToken(token);
      }
    }
  }

  // A literal of a clause set: a negation at most and a variable.
  bool ReadSetLiteral(bool& wasLetter) {
    const Token* taken = &Take();
    literalStart_ = taken->begin;
    negative_ = false;
    if (IsNegation(*taken)) {
      negative_ = true;
      taken = &Take();
      if (IsNegation(*taken)) {
        return Refuse(taken->begin,
                      SecondSign(Quoted(text_.substr(literalStart_, taken->end - literalStart_))));
      }
    }
    const Token& token = *taken;
    clauseEnd_ = token.end;
    switch (token.kind) {
      case Kind::Word: {
        const Keyword keyword = token.index < 0 ? KeywordOf(Letters(token)) : Keyword::None;
        if (keyword == Keyword::And || keyword == Keyword::Or) return ToFormulaNotation();
        if (keyword != Keyword::None) {
          return Refuse(token.begin, Reserved(Quoted(Between(token.begin, token.end))));
        }
        wasLetter = token.nameEnd - token.nameBegin == 1 && token.index < 0;
        return EndLiteral(token);
      }
      case Kind::Number:
        wasLetter = false;
        return EndIndexed(token);
      case Kind::LineEnd:
      case Kind::End:
      case Kind::Comma:
      case Kind::Close:
      case Kind::Open:
        return Refuse(token.begin, MissingVariable(Quoted(Prefix(token.begin))));
      default:
        if (MakesFormulaNotation(token, text_)) return ToFormulaNotation();
        return RefuseToken(token);
    }
  }

  bool IsVee(const Token& token) const {
    return token.kind == Kind::Word && token.index < 0 &&
           (Letters(token) == "v" || Letters(token) == "V");
  }

  bool IsNegation(const Token& token) const {
    return token.kind == Kind::Not || (token.kind == Kind::Word && token.index < 0 &&
                                       KeywordOf(Letters(token)) == Keyword::Not);
  }

  // The literal of a word: x or X with an index is X_n, anything else a name.
  bool EndLiteral(const Token& word) {
    if (BadByteAt(word.end)) return false;
    if (IsIndexedX(word)) return EndIndexed(word);
    VariableName name{WordOf(Letters(word)), word.index};
    if (word.index >= 0 && word.value > kLargestIndex) {
      return Refuse(literalStart_, NameIndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    if (name.word.size() > kLongestWord) {
      return Refuse(word.begin, WordTooLong(Quoted(Between(word.begin, word.end))));
    }
    return AddNamed(name);
  }

  bool IsIndexedX(const Token& word) const {
    return word.index >= 0 && word.nameEnd - word.nameBegin == 1 &&
           (text_[word.nameBegin] | 0x20) == 'x';
  }

  // The literal of X_n, n a number or the index of x.
  bool EndIndexed(const Token& token) {
    if (BadByteAt(token.end)) return false;
    const int32_t index = token.value;
    if (index < 1 || index > kLargestIndex) {
      return Refuse(literalStart_, IndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    return AddIndexed(negative_, index);
  }

  // A byte that is no UTF-8 right behind a literal, at end, is refused
  // before the literal's own faults.
  bool BadByteAt(size_t end) {
    return end < text_.size() && static_cast<unsigned char>(text_[end]) >= 0x80 &&
           CharacterAt(text_, end).kind == Character::Kind::NoUtf8 &&
           !Refuse(end, NoUtf8(static_cast<unsigned char>(text_[end])));
  }

  // --- The formula notation -----------------------------------------------------

  // The parts of a formula as read, before they become clauses.
  struct Node {
    enum class Kind : uint8_t { Var, Const, Not, And, Or, Implies, Set, Empty };
    Kind kind = Kind::Empty;
    uint8_t parens = 0;     // pairs of parentheses around it as typed
    bool leftward = false;  // an implication written with ←: its left side is the conclusion
    bool value = false;     // of a constant
    TypedItem::Kind spelling = TypedItem::Kind::True;  // of a constant
    uint32_t first = 0;                                // its parts, in kids_
    uint32_t count = 0;
    size_t begin = 0;  // in the text
    size_t end = 0;
    uint32_t variable = 0;  // of a variable: its name in variables_
    int16_t code = 0;       // of a variable, once numbered
  };
  static constexpr uint32_t kFailed = UINT32_MAX;
  static Node NewNode(Node::Kind kind, size_t begin, size_t end) {
    Node node;
    node.kind = kind;
    node.begin = begin;
    node.end = end;
    return node;
  }

  bool ReadFormulaNotation() {
    nesting_ = 0;
    nodes_.clear();
    kids_.clear();
    variables_.clear();
    const uint32_t root = ParseArrow();
    if (root == kFailed) return false;
    const Token& behind = Peek();
    if (behind.kind == Kind::Dot) {
      const Token dot = Take();
      if (!Ends(Peek())) return Refuse(dot.begin, DotInside(Quoted(".")));
      EndFormulaAt(dot.end);
    } else if (!Ends(behind)) {
      return Unexpected(behind);
    } else {
      EndFormulaAt(nodes_[root].end);
    }
    DecideTrueAndFalse();
    if (!NumberVariables(root)) return false;
    if (!MakeClauses(root)) return false;
    if (HoldsImplication()) Typed(root);
    return true;
  }

  uint32_t Add(const Node& node) {
    nodes_.push_back(node);
    return static_cast<uint32_t>(nodes_.size() - 1);
  }
  uint32_t Parent(Node::Kind kind, const std::vector<uint32_t>& parts) {
    Node node = NewNode(kind, 0, 0);
    node.first = static_cast<uint32_t>(kids_.size());
    node.count = static_cast<uint32_t>(parts.size());
    node.begin = nodes_[parts.front()].begin;
    node.end = nodes_[parts.back()].end;
    kids_.insert(kids_.end(), parts.begin(), parts.end());
    return Add(node);
  }
  const Node& Part(const Node& node, uint32_t k) const { return nodes_[kids_[node.first + k]]; }

  static bool IsArrow(const Token& token) {
    return token.kind == Kind::Implies || token.kind == Kind::ImpliedBy;
  }
  // Whether the token is ∧ or ∨ in any spelling, v and V where they stand
  // for ∨ included (a caller asks only where a connective must stand).
  bool Connective(const Token& token) const {
    if (token.kind == Kind::And || token.kind == Kind::Or) return true;
    if (token.kind != Kind::Word || token.index >= 0) return false;
    const std::string_view letters = Letters(token);
    const Keyword keyword = KeywordOf(letters);
    return keyword == Keyword::And || keyword == Keyword::Or || letters == "v" || letters == "V";
  }
  bool IsAnd(const Token& token) const {
    return token.kind == Kind::And || (token.kind == Kind::Word && token.index < 0 &&
                                       KeywordOf(Letters(token)) == Keyword::And);
  }

  // An implication or what binds tighter: an arrow between two sides,
  // either of which may be empty (an empty premise is true, an empty
  // conclusion false).
  uint32_t ParseArrow() {
    const Token& first = Peek();
    uint32_t left;
    if (IsArrow(first)) {
      left = Add(NewNode(Node::Kind::Empty, first.begin, first.begin));
    } else {
      left = ParseOr();
      if (left == kFailed) return kFailed;
    }
    const Token& arrow = Peek();
    if (arrow.kind == Kind::Iff) {
      return Fail(arrow.begin, NotHornShape(Quoted(Between(arrow.begin, arrow.end)),
                                            "eine Äquivalenz ist keine Horn-Klausel"));
    }
    if (!IsArrow(arrow)) return left;
    const Token taken = Take();
    TookConnective(taken);
    const Token& after = Peek();
    uint32_t right;
    if (after.kind == Kind::RParen || Ends(after) || after.kind == Kind::Dot) {
      right = Add(NewNode(Node::Kind::Empty, taken.end, taken.end));
    } else {
      right = ParseOr();
      if (right == kFailed) return kFailed;
    }
    const Token& chained = Peek();
    if (IsArrow(chained) || chained.kind == Kind::Iff) {
      return Fail(chained.begin, ArrowsChained(Quoted(Between(chained.begin, chained.end))));
    }
    Node node = NewNode(Node::Kind::Implies, 0, 0);
    node.leftward = taken.kind == Kind::ImpliedBy;
    node.first = static_cast<uint32_t>(kids_.size());
    node.count = 2;
    node.begin = nodes_[left].begin;
    node.end = nodes_[right].end;
    kids_.push_back(left);
    kids_.push_back(right);
    return Add(node);
  }

  // A disjunction of conjunctions, or a conjunction of what binds tighter.
  uint32_t ParseOr() { return ParseJoined(Node::Kind::Or); }
  uint32_t ParseAnd() { return ParseJoined(Node::Kind::And); }
  uint32_t ParseJoined(Node::Kind kind) {
    const bool disjunction = kind == Node::Kind::Or;
    const auto part = [this, disjunction] { return disjunction ? ParseAnd() : ParseUnary(); };
    const auto joins = [this, disjunction] { return disjunction ? IsOr(Peek()) : IsAnd(Peek()); };
    const uint32_t first = part();
    if (first == kFailed || !joins()) return first;
    std::vector<uint32_t> parts{first};
    while (joins()) {
      TookConnective(Take());
      parts.push_back(part());
      if (parts.back() == kFailed) return kFailed;
    }
    return Parent(kind, parts);
  }
  bool IsOr(const Token& token) const { return token.kind == Kind::Or || IsOrWord(token); }
  bool IsOrWord(const Token& token) const {
    return Connective(token) && token.kind == Kind::Word && !IsAnd(token);
  }

  uint32_t ParseUnary() {
    const Token& token = Peek();
    if (!IsNegation(token)) return ParsePrimary();
    const Token sign = Take();
    TookConnective(sign);
    if (IsNegation(Peek())) {
      const Token& second = Peek();
      return Fail(second.begin, SecondSign(Quoted(Between(sign.begin, second.end))));
    }
    const uint32_t operand = ParseUnary();
    if (operand == kFailed) return kFailed;
    if (nodes_[operand].parens > 0) {
      return Fail(sign.begin,
                  NegatedParenthesis(Quoted(Between(sign.begin, nodes_[operand].begin + 1))));
    }
    Node node = NewNode(Node::Kind::Not, 0, 0);
    node.first = static_cast<uint32_t>(kids_.size());
    node.count = 1;
    node.begin = sign.begin;
    node.end = nodes_[operand].end;
    kids_.push_back(operand);
    return Add(node);
  }

  uint32_t Constant(const Token& token, bool value, TypedItem::Kind spelling) {
    Node node = NewNode(Node::Kind::Const, token.begin, token.end);
    node.value = value;
    node.spelling = spelling;
    return Add(node);
  }

  uint32_t ParsePrimary() {
    connectiveTaken_ = afterConnective_;
    const Token token = Take();
    switch (token.kind) {
      case Kind::LParen: {
        if (++nesting_ > kDeepestNesting) return Fail(token.begin, TooDeep(Quoted("(")));
        ++parenDepth_;
        const uint32_t inner = ParseArrow();
        if (inner == kFailed) return kFailed;
        const Token& close = Peek();
        if (close.kind != Kind::RParen) {
          if (Ends(close)) return Fail(token.begin, OpenParenthesis());
          return UnexpectedFail(close);
        }
        --parenDepth_;
        --nesting_;
        const Token closing = Take();
        Node& node = nodes_[inner];
        node.parens = static_cast<uint8_t>(std::min(node.parens + 1, 255));
        node.begin = std::min(node.begin, token.begin);
        node.end = closing.end;
        return inner;
      }
      case Kind::Open:
        if (++nesting_ > kDeepestNesting) return Fail(token.begin, TooDeep(Quoted("{")));
        return ParseSet(token);
      case Kind::True:
        return Constant(token, true, TypedItem::Kind::True);
      case Kind::False:
        return Constant(token, false, TypedItem::Kind::False);
      case Kind::EmptySet:
        return Constant(token, true, TypedItem::Kind::EmptySet);
      case Kind::Number: {
        const std::string_view digits = Between(token.begin, token.end);
        if (digits == "1") return Constant(token, true, TypedItem::Kind::One);
        if (digits == "0") return Constant(token, false, TypedItem::Kind::Zero);
        return Fail(token.begin, BareNumber(Quoted(digits), digits));
      }
      case Kind::Word:
        return ParseWord(token);
      default:
        break;
    }
    if (Ends(token) || token.kind == Kind::RParen) {
      return Fail(token.begin, EndsOrMissing(token));
    }
    return UnexpectedFail(token, true);
  }

  // What is missing where an operand must stand and token stands.
  std::string EndsOrMissing(const Token& token) {
    if (token.kind == Kind::RParen && !connectiveTaken_) return UnmatchedParenthesis();
    return MissingOperandMessage(token);
  }

  std::string MissingOperandMessage(const Token& token) {
    const std::string_view connective = Between(connectiveBegin_, connectiveEnd_);
    if (connectiveTaken_ && Ends(token)) return EndsAfter(Quoted(connective));
    if (connectiveTaken_) return MissingOperand(Quoted(connective));
    return MissingOperandAtStart(Quoted(Between(token.begin, token.end)));
  }

  uint32_t ParseWord(const Token& token) {
    const std::string_view letters = Letters(token);
    if (token.index < 0) {
      switch (KeywordOf(letters)) {
        case Keyword::True:
          return Constant(token, true, TypedItem::Kind::True);
        case Keyword::False:
          return Constant(token, false, TypedItem::Kind::False);
        case Keyword::And:
        case Keyword::Or:
          return Fail(token.begin, MissingOperandAtStart(Quoted(Between(token.begin, token.end))));
        default:
          break;
      }
    }
    if (BadByteAt(token.end)) return kFailed;
    Node node = NewNode(Node::Kind::Var, token.begin, token.end);
    if (IsIndexedX(token)) {
      if (token.value < 1 || token.value > kLargestIndex) {
        return Fail(token.begin, IndexOutOfRange(Quoted(Between(token.begin, token.end))));
      }
      node.variable = AddVariable(VariableName{"", static_cast<int16_t>(token.value)});
    } else {
      VariableName name{WordOf(letters), token.index};
      if (token.index >= 0 && token.value > kLargestIndex) {
        return Fail(token.begin, NameIndexOutOfRange(Quoted(Between(token.begin, token.end))));
      }
      if (name.word.size() > kLongestWord) {
        return Fail(token.begin, WordTooLong(Quoted(Between(token.begin, token.end))));
      }
      node.variable = AddVariable(std::move(name));
    }
    return Add(node);
  }

  uint32_t AddVariable(VariableName name) {
    variables_.push_back(std::move(name));
    return static_cast<uint32_t>(variables_.size() - 1);
  }
  const VariableName& NameOf(const Node& node) const { return variables_[node.variable]; }
  // Whether node is the variable of one letter without an index.
  bool IsLetter(const Node& node, std::string_view letter) const {
    return node.kind == Node::Kind::Var && NameOf(node).word == letter && NameOf(node).index < 0;
  }

  // A braced set: literals and constants separated by commas.
  uint32_t ParseSet(const Token& open) {
    std::vector<uint32_t> parts;
    bool itemRead = false;
    for (;;) {
      const Token& token = Peek();
      if (token.kind == Kind::Close || Ends(token)) {
        // A set still open at the formula's end is closed by it.
        const size_t end = token.kind == Kind::Close ? Take().end
                           : nodes_.empty()          ? open.end
                                                     : setEnd_;
        --nesting_;
        Node node = NewNode(Node::Kind::Set, 0, 0);
        node.first = static_cast<uint32_t>(kids_.size());
        node.count = static_cast<uint32_t>(parts.size());
        node.begin = open.begin;
        node.end = std::max(end, open.end);
        kids_.insert(kids_.end(), parts.begin(), parts.end());
        return Add(node);
      }
      if (token.kind == Kind::Comma) {
        Take();
        continues_ = true;
        itemRead = false;
        continue;
      }
      if (itemRead) return Fail(token.begin, MissingComma(Quoted(LiteralText(token.begin))));
      const uint32_t item = ParseUnary();
      if (item == kFailed) return kFailed;
      const Node& read = nodes_[item];
      const bool literal = read.kind == Node::Kind::Var || read.kind == Node::Kind::Const ||
                           (read.kind == Node::Kind::Not && read.parens == 0);
      if (!literal || read.parens > 0) {
        return Fail(read.begin, NotHornShape(Quoted(Between(read.begin, read.end)),
                                             "in einer Menge stehen nur Literale"));
      }
      parts.push_back(item);
      setEnd_ = read.end;
      itemRead = true;
    }
  }

  // A token that cannot stand where it stands, behind a whole part.
  bool Unexpected(const Token& token) {
    UnexpectedFail(token);
    return false;
  }
  uint32_t UnexpectedFail(const Token& token, bool operandExpected = false) {
    if (!operandExpected) connectiveTaken_ = false;
    switch (token.kind) {
      case Kind::RParen:
        return Fail(token.begin,
                    operandExpected ? MissingOperandMessage(token) : UnmatchedParenthesis());
      case Kind::Comma:
        return Fail(token.begin, CommaOutsideBraces());
      case Kind::Close:
        return Fail(token.begin, UnmatchedClose());
      case Kind::Equals:
        return Fail(token.begin, NameNotAtStart(Quoted(Between(token.begin, token.end))));
      case Kind::Dot:
        return Fail(token.begin, DotInside(Quoted(".")));
      case Kind::Word:
      case Kind::Number:
      case Kind::Not:
      case Kind::LParen:
      case Kind::Open:
      case Kind::True:
      case Kind::False:
      case Kind::EmptySet:
        return Fail(token.begin, MissingConnective(Quoted(LiteralText(token.begin))));
      case Kind::And:
      case Kind::Or:
      case Kind::Implies:
      case Kind::ImpliedBy:
        return Fail(token.begin, MissingOperandMessage(token));
      default:
        RefuseToken(token);
        return kFailed;
    }
  }

  uint32_t Fail(size_t at, std::string explanation) {
    Refuse(at, std::move(explanation));
    return kFailed;
  }

  // T is true where every T of the formula stands alone as a whole premise,
  // F false where every F stands alone as a whole conclusion: a variable
  // that is only a whole premise would make its implications true, which no
  // exercise means.
  void DecideTrueAndFalse() {
    for (const auto& [letter, value] : {std::pair{"T", true}, std::pair{"F", false}}) {
      size_t all = 0;
      size_t alone = 0;
      for (const Node& node : nodes_) {
        if (IsLetter(node, letter)) ++all;
        if (node.kind != Node::Kind::Implies) continue;
        const bool premiseLeft = !node.leftward;
        const Node& side = Part(node, value == premiseLeft ? 0 : 1);
        if (IsLetter(side, letter)) ++alone;
      }
      if (all == 0 || all != alone) continue;
      for (Node& node : nodes_) {
        if (IsLetter(node, letter)) {
          node.kind = Node::Kind::Const;
          node.value = value;
          node.spelling = value ? TypedItem::Kind::True : TypedItem::Kind::False;
        }
      }
    }
  }

  // Numbers the variables in the order typed: by their indices when all are
  // X with an index, otherwise 1, 2, ... with names.
  bool NumberVariables(uint32_t root) {
    std::vector<uint32_t> order;
    InOrder(root, order);
    for (const uint32_t k : order) {
      if (nodes_[k].kind == Node::Kind::Var && !NameOf(nodes_[k]).word.empty()) named_ = true;
    }
    for (const uint32_t k : order) {
      Node& node = nodes_[k];
      if (node.kind != Node::Kind::Var) continue;
      literalStart_ = node.begin;
      if (!named_) {
        node.code = NameOf(node).index;
        continue;
      }
      node.code = CodeOf(NameOf(node));
      if (node.code == 0) return false;
    }
    return true;
  }

  // The nodes below k, k among them, in the order typed.
  void InOrder(uint32_t k, std::vector<uint32_t>& order) const {
    const Node& node = nodes_[k];
    if (node.kind == Node::Kind::Var || node.kind == Node::Kind::Const ||
        node.kind == Node::Kind::Empty) {
      order.push_back(k);
      return;
    }
    for (uint32_t part = 0; part < node.count; ++part) InOrder(kids_[node.first + part], order);
    order.push_back(k);
  }

  // A literal or a constant, as a clause takes it.
  struct Item {
    bool constant;
    bool value;  // of a constant
    Literal literal;
  };
  // The item of a literal or constant node, negated or not; false when the
  // node is neither.
  bool ItemOf(const Node& node, Item& item) const {
    bool negated = false;
    const Node* operand = &node;
    if (node.kind == Node::Kind::Not) {
      negated = true;
      operand = &Part(node, 0);
    }
    if (operand->kind == Node::Kind::Const) {
      item = {true, operand->value != negated, 0};
      return true;
    }
    if (operand->kind == Node::Kind::Var) {
      item = {false, false, static_cast<Literal>(negated ? -operand->code : operand->code)};
      return true;
    }
    return false;
  }

  // The items that node joins by kind (And or Or), nested joins of the same
  // kind flattened; false, with the refusal, when a part is neither an item
  // nor such a join.
  bool Items(const Node& node, Node::Kind kind, std::vector<Item>& items, std::string_view why) {
    Item item;
    if (ItemOf(node, item)) {
      items.push_back(item);
      return true;
    }
    if (node.kind == Node::Kind::Set && kind == Node::Kind::Or) {
      for (uint32_t k = 0; k < node.count; ++k) {
        if (!Items(Part(node, k), kind, items, why)) return false;
      }
      return true;
    }
    if (node.kind == kind) {
      for (uint32_t k = 0; k < node.count; ++k) {
        if (!Items(Part(node, k), kind, items, why)) return false;
      }
      return true;
    }
    Refuse(node.begin, NotHornShape(Quoted(Between(node.begin, node.end)), why));
    return false;
  }

  // The clauses of the formula: one for each conjunct, and for each pair of
  // a premise's and a conclusion's part of an implication.
  bool MakeClauses(uint32_t root) {
    std::vector<uint32_t> conjuncts;
    Conjuncts(root, conjuncts);
    for (const uint32_t k : conjuncts) {
      const Node& node = nodes_[k];
      if (node.kind == Node::Kind::Implies) {
        if (!Implication(node)) return false;
        continue;
      }
      std::vector<Item> items;
      if (!Items(node, Node::Kind::Or, items, WhyNot(node))) return false;
      if (!AddClause({}, items, node.begin)) return false;
    }
    return true;
  }

  // Why a conjunct is no clause.
  std::string_view WhyNot(const Node& node) const {
    for (uint32_t k = 0; k < node.count; ++k) {
      if (Part(node, k).kind == Node::Kind::And) return "ein ∨ verbindet hier ein ∧";
      if (Part(node, k).kind == Node::Kind::Implies)
        return "eine Implikation steht in einer Klausel";
    }
    return "eine Klausel verbindet Literale mit ∨";
  }

  void Conjuncts(uint32_t k, std::vector<uint32_t>& conjuncts) const {
    const Node& node = nodes_[k];
    if (node.kind != Node::Kind::And) {
      conjuncts.push_back(k);
      return;
    }
    for (uint32_t part = 0; part < node.count; ++part)
      Conjuncts(kids_[node.first + part], conjuncts);
  }

  bool Implication(const Node& node) {
    const Node& premise = Part(node, node.leftward ? 1 : 0);
    const Node& conclusion = Part(node, node.leftward ? 0 : 1);
    // The premise's parts: one conjunction, or each literal of a disjunction.
    std::vector<std::vector<Item>> premises;
    if (premise.kind == Node::Kind::Empty) {
      premises.emplace_back();
    } else if (premise.kind == Node::Kind::Or) {
      std::vector<Item> items;
      if (!Items(premise, Node::Kind::Or, items, "die Prämisse ist eine Disjunktion von Literalen"))
        return false;
      for (const Item& item : items) premises.push_back({item});
    } else {
      std::vector<Item> items;
      const Node::Kind kind = premise.kind == Node::Kind::Set ? Node::Kind::Set : Node::Kind::And;
      if (kind == Node::Kind::Set) {
        for (uint32_t k = 0; k < premise.count; ++k) {
          if (!Items(Part(premise, k), Node::Kind::And, items,
                     "in einer Menge stehen nur Literale"))
            return false;
        }
      } else if (!Items(premise, Node::Kind::And, items,
                        "die Prämisse ist eine Konjunktion von Literalen")) {
        return false;
      }
      premises.push_back(std::move(items));
    }
    // The conclusion's parts: one disjunction, or each literal of a conjunction.
    std::vector<std::vector<Item>> conclusions;
    if (conclusion.kind == Node::Kind::Empty) {
      conclusions.push_back({Item{true, false, 0}});
    } else if (conclusion.kind == Node::Kind::And) {
      std::vector<Item> items;
      if (!Items(conclusion, Node::Kind::And, items,
                 "die Folgerung ist eine Konjunktion von Literalen"))
        return false;
      for (const Item& item : items) conclusions.push_back({item});
    } else {
      std::vector<Item> items;
      if (!Items(conclusion, Node::Kind::Or, items,
                 "die Folgerung ist eine Disjunktion von Literalen"))
        return false;
      conclusions.push_back(std::move(items));
    }
    for (const std::vector<Item>& if_ : premises) {
      for (const std::vector<Item>& then : conclusions) {
        if (!AddClause(if_, then, node.begin)) return false;
      }
    }
    return true;
  }

  // Adds the clause of premise → conclusion: the negations of the premise's
  // literals, then the conclusion's. A false premise or a true conclusion
  // gives no clause; a true premise or a false conclusion adds no literal.
  bool AddClause(const std::vector<Item>& premise, const std::vector<Item>& conclusion, size_t at) {
    for (const Item& item : premise) {
      if (item.constant && !item.value) return true;
    }
    for (const Item& item : conclusion) {
      if (item.constant && item.value) return true;
    }
    if (!BeginClause(at)) return false;
    literalStart_ = at;
    for (const Item& item : premise) {
      if (!item.constant && !Add(static_cast<Literal>(-item.literal))) return false;
    }
    for (const Item& item : conclusion) {
      if (!item.constant && !Add(item.literal)) return false;
    }
    EndClause();
    return true;
  }

  bool HoldsImplication() const {
    return std::any_of(nodes_.begin(), nodes_.end(),
                       [](const Node& node) { return node.kind == Node::Kind::Implies; });
  }

  // The formula as typed, for the report.
  void Typed(uint32_t k) {
    const Node& node = nodes_[k];
    std::vector<TypedItem>& typed = set_.typed_;
    for (int p = 0; p < node.parens; ++p) typed.push_back({TypedItem::Kind::Open});
    switch (node.kind) {
      case Node::Kind::Var:
        typed.push_back({TypedItem::Kind::Variable, node.code});
        break;
      case Node::Kind::Const:
        typed.push_back({node.spelling});
        break;
      case Node::Kind::Not: {
        const Node& operand = Part(node, 0);
        if (operand.kind == Node::Kind::Var && operand.parens == 0) {
          typed.push_back({TypedItem::Kind::Variable, static_cast<Literal>(-operand.code)});
        } else {
          typed.push_back({TypedItem::Kind::Not});
          Typed(kids_[node.first]);
        }
        break;
      }
      case Node::Kind::And:
      case Node::Kind::Or:
        for (uint32_t part = 0; part < node.count; ++part) {
          if (part > 0) {
            typed.push_back(
                {node.kind == Node::Kind::And ? TypedItem::Kind::And : TypedItem::Kind::Or});
          }
          Typed(kids_[node.first + part]);
        }
        break;
      case Node::Kind::Implies:
        Typed(kids_[node.first]);
        typed.push_back({node.leftward ? TypedItem::Kind::ImpliedBy : TypedItem::Kind::Implies});
        Typed(kids_[node.first + 1]);
        break;
      case Node::Kind::Set:
        typed.push_back({TypedItem::Kind::SetOpen});
        for (uint32_t part = 0; part < node.count; ++part) {
          if (part > 0) typed.push_back({TypedItem::Kind::SetSeparator});
          Typed(kids_[node.first + part]);
        }
        typed.push_back({TypedItem::Kind::SetClose});
        break;
      case Node::Kind::Empty:
        break;
    }
    for (int p = 0; p < node.parens; ++p) typed.push_back({TypedItem::Kind::Close});
  }

  // --- Clauses and literals -----------------------------------------------------

  bool BeginClause(size_t at) {
    if (clausesInFormula_ == static_cast<size_t>(kMostClauses)) {
      return Refuse(at, TooManyClauses(Quoted(ClauseText(at))));
    }
    ++clausesInFormula_;
    clauseBegin_ = set_.literals_.size();
    return true;
  }

  void EndClause() {
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < set_.literals_.size(); ++k) {
        seen_->reset(Bit(set_.literals_[k]));
      }
      tableInUse_ = false;
    }
    set_.clauseEnds_.push_back(set_.literals_.size());
  }

  // Adds the literal of X_index, negated or not. In a formula with names
  // its variable has a number of its own.
  bool AddIndexed(bool negative, int32_t index) {
    if (named_) {
      const int16_t code = CodeOf(VariableName{"", static_cast<int16_t>(index)});
      if (code == 0) return false;
      return Add(static_cast<Literal>(negative ? -code : code));
    }
    return Add(static_cast<Literal>(negative ? -index : index));
  }

  // Adds the literal of name, negated when negative_ is set. The formula's
  // first name numbers the variables of the literals read before it.
  bool AddNamed(const VariableName& name) {
    if (!named_) NameFormula();
    const int16_t code = CodeOf(name);
    if (code == 0) return false;
    return Add(static_cast<Literal>(negative_ ? -code : code));
  }

  void NameFormula() {
    named_ = true;
    codes_.clear();
    std::vector<Literal>& literals = set_.literals_;
    const size_t clauseEnd = literals.size();
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->reset(Bit(literals[k]));
    }
    // The formula holds at most 32767 distinct indices, so each gets a number.
    for (size_t k = formulaLiterals_; k < clauseEnd; ++k) {
      const Literal literal = literals[k];
      const int16_t index = literal < 0 ? static_cast<int16_t>(-literal) : literal;
      const int16_t code = CodeOf(VariableName{"", index});
      literals[k] = literal < 0 ? static_cast<Literal>(-code) : code;
    }
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->set(Bit(literals[k]));
    }
  }

  // The number of a variable in a formula with names; 0, with the refusal,
  // when the formula has as many variables as there are numbers already.
  int16_t CodeOf(const VariableName& name) {
    const auto [found, added] = codes_.try_emplace(name, 0);
    if (added) {
      if (set_.names_.size() - formulaNames_ == static_cast<size_t>(kLargestIndex)) {
        codes_.erase(found);
        Refuse(literalStart_, TooManyVariables(Quoted(LiteralText(literalStart_))));
        return 0;
      }
      set_.names_.push_back(name);
      found->second = static_cast<int16_t>(set_.names_.size() - formulaNames_);
    }
    return found->second;
  }

  // Adds literal to the clause unless it is in it already. A short clause is
  // searched; from kSearched literals on a table of all values takes over,
  // so that a long clause is not read in quadratic time.
  bool Add(Literal literal) {
    std::vector<Literal>& literals = set_.literals_;
    const size_t count = literals.size() - clauseBegin_;
    if (count < kSearched) {
      if (std::find(literals.begin() + static_cast<long>(clauseBegin_), literals.end(), literal) ==
          literals.end()) {
        literals.push_back(literal);
      }
      return true;
    }
    if (!tableInUse_) {
      if (!seen_) seen_ = std::make_unique<std::bitset<65536>>();
      for (size_t k = clauseBegin_; k < literals.size(); ++k) seen_->set(Bit(literals[k]));
      tableInUse_ = true;
    }
    if (seen_->test(Bit(literal))) return true;
    if (count == static_cast<size_t>(kMostLiterals)) {
      return Refuse(literalStart_, TooManyLiterals(Quoted(LiteralText(literalStart_))));
    }
    seen_->set(Bit(literal));
    literals.push_back(literal);
    return true;
  }

  // --- Refusals ---------------------------------------------------------------

  bool RefuseToken(const Token& token) {
    if (token.kind == Kind::NoUtf8) {
      return Refuse(token.begin, NoUtf8(static_cast<unsigned char>(text_[token.begin])));
    }
    if (token.kind == Kind::Command) {
      return Refuse(token.begin, UnknownCommand(Quoted(Between(token.begin, token.end))));
    }
    const Character c = CharacterAt(text_, token.begin);
    return Refuse(token.begin,
                  UnknownCharacter(c.code, Quoted(Shown(c, text_.substr(token.begin, c.length)))));
  }

  // Always false, so that a caller can return it. A formula read as a
  // clause set that leaves that notation is read in formula notation when
  // its line holds one of its tokens: then it is refused there, if at all.
  bool Refuse(size_t at, std::string explanation) {
    if (clauseSetNotation_ && LineLeadsToFormulaNotation()) return ToFormulaNotation();
    int32_t line = 1;
    size_t lineStart = 0;
    for (size_t k = 0; k < at;) {
      if (const size_t lineBreak = LineBreakAt(text_, k)) {
        k += lineBreak;
        lineStart = k;
        ++line;
      } else {
        ++k;
      }
    }
    const auto column = utf8::CountCharacters(text_.substr(lineStart, at - lineStart)) + 1;
    refusal_ =
        Refusal{Refusal::Box::Formulas, line, static_cast<int32_t>(column), std::move(explanation)};
    return false;
  }

  // Whether the rest of the line holds a token of the formula notation.
  bool LineLeadsToFormulaNotation() {
    Tokenizer probe = *tokens_;
    for (;;) {
      const Token& token = probe.Next();
      if (Ends(token)) return false;
      if (MakesFormulaNotation(token, text_)) return true;
    }
  }

  // The pieces of the text that messages quote.
  std::string_view Between(size_t begin, size_t end) const {
    return text_.substr(begin, end - begin);
  }
  std::string_view Letters(const Token& word) const {
    return text_.substr(word.nameBegin, word.nameEnd - word.nameBegin);
  }
  // A literal from at on: its negation and its word or digits.
  std::string_view LiteralText(size_t at) const {
    Tokenizer probe(text_, at);
    Token token = probe.Next();
    if (token.kind == Kind::Not) token = probe.Next();
    if (Ends(token)) return text_.substr(at, 0);
    return Between(at, token.end);
  }
  std::string_view Prefix(size_t at) const { return Between(literalStart_, at); }
  std::string_view ClauseText(size_t at) const {
    size_t end = at;
    while (end < text_.size() && LineBreakAt(text_, end) == 0 && text_[end] != '}') ++end;
    if (end < text_.size() && text_[end] == '}') ++end;
    return Between(at, end);
  }
  std::string_view RestOfLine(size_t at) const {
    size_t end = at;
    while (end < text_.size() && LineBreakAt(text_, end) == 0) ++end;
    return Between(at, end);
  }

  static constexpr size_t kSearched = 16;
  static size_t Bit(Literal literal) { return static_cast<size_t>(literal + 32768); }

  std::string_view text_;
  FormulaSet& set_;
  std::optional<Refusal>& refusal_;
  std::vector<FormulaSpan>* spans_;
  Tokenizer* tokens_ = nullptr;

  // The formula.
  size_t formulaBegin_ = 0;
  size_t prefixEnd_ = 0;
  size_t formulaEnd_ = 0;
  bool clauseSetNotation_ = false;  // read so far
  bool toFormulaNotation_ = false;  // the clause-set reading met the formula notation
  bool continues_ = false;          // the token taken last lets the formula go on on the next line
  int parenDepth_ = 0;
  // Parentheses and braces open around the part being parsed, which the
  // parser descends into by recursion: kDeepestNesting keeps its stack small.
  int nesting_ = 0;
  bool afterConnective_ = false;  // the token taken last is a connective or a negation
  bool connectiveTaken_ = false;  // afterConnective_ when the token being parsed was taken
  size_t connectiveBegin_ = 0;    // of that connective, for the messages
  size_t connectiveEnd_ = 0;
  size_t clausesInFormula_ = 0;
  size_t formulaLiterals_ = 0;  // where the formula's literals begin in the set's
  // A formula with names: its names begin at formulaNames_ in the set's,
  // and codes_ holds the number of each of its variables.
  bool named_ = false;
  size_t formulaNames_ = 0;
  std::unordered_map<VariableName, int16_t, VariableHash> codes_;
  std::vector<Node> nodes_;              // of a formula in formula notation
  std::vector<VariableName> variables_;  // of its variable nodes, one each
  size_t setEnd_ = 0;                    // behind the last item of the set being read
  std::vector<uint32_t> kids_;
  // The clause.
  size_t clauseBegin_ = 0;  // where its literals begin in the set's
  size_t clauseEnd_ = 0;    // where its text ends
  bool tableInUse_ = false;
  std::unique_ptr<std::bitset<65536>> seen_;
  // The literal.
  size_t literalStart_ = 0;
  bool negative_ = false;
};

FormulaReading ReadTypedText(std::string_view typed, bool forTheBox) {
  FormulaReading reading;
  FormulaReader(typed, reading, forTheBox).Read();
  return reading;
}

namespace {

// text with each run of blanks and line breaks one blank, none at the ends;
// LaTeX's "\ " is a blank too (but "/\ " is ∧), "\\" is kept whole.
std::string OneBlankEach(std::string_view text) {
  std::string shown;
  bool blank = false;
  for (size_t at = 0; at < text.size();) {
    if (text[at] == '\\' && at + 1 < text.size() && (at == 0 || text[at - 1] != '/') &&
        (text[at + 1] == ' ' || text[at + 1] == '\\')) {
      if (text[at + 1] == ' ') {
        blank = !shown.empty();
      } else {
        if (blank) shown += ' ';
        blank = false;
        shown += "\\\\";
      }
      at += 2;
      continue;
    }
    const Character c = CharacterAt(text, at);
    if (c.kind == Character::Kind::Blank || c.kind == Character::Kind::LineEnd) {
      blank = !shown.empty();
    } else {
      if (blank) shown += ' ';
      blank = false;
      shown.append(text.substr(at, c.length));
    }
    at +=
        c.kind == Character::Kind::LineEnd ? std::max<size_t>(LineBreakAt(text, at), 1) : c.length;
  }
  return shown;
}

// line without a final "\\" and the blanks behind it, which every line drops.
std::string_view WithoutFinalBreak(std::string_view line) {
  size_t end = line.size();
  for (size_t at = 0; at < line.size();) {
    const Character c = CharacterAt(line, at);
    if (c.kind != Character::Kind::Blank) end = at + c.length;
    at += c.length;
  }
  if (end >= 2 && line.substr(end - 2, 2) == "\\\\") return line.substr(0, end - 2);
  return line;
}

// The lines of a formula joined by blanks. A final "\\", which every line
// drops, goes before a join, where it would be final no more. A line of
// LaTeX source reads "~" and "&" as blanks; where such a line and one of
// plain text are joined, the plain line's "~", "&" and "^" are written as the
// connectives they stand for there.
std::string JoinedLines(std::string_view lines) {
  std::vector<std::string_view> each;
  bool latex = false;
  for (size_t begin = 0;;) {
    size_t end = begin;
    while (end < lines.size() && LineBreakAt(lines, end) == 0) ++end;
    each.push_back(lines.substr(begin, end - begin));
    latex = latex || HoldsLatexCommand(lines, begin);
    if (end == lines.size()) break;
    begin = end + LineBreakAt(lines, end);
  }
  if (each.size() == 1) return std::string(lines);
  std::string joined;
  for (size_t k = 0; k < each.size(); ++k) {
    std::string_view line = each[k];
    if (k > 0) joined += ' ';
    if (k + 1 < each.size()) line = WithoutFinalBreak(line);
    if (!latex || HoldsLatexCommand(line, 0)) {
      joined += line;
      continue;
    }
    for (size_t at = 0; at < line.size(); ++at) {
      const char c = line[at];
      if (c == '~') {
        joined += "¬";
      } else if (c == '&' || c == '^') {
        joined += "∧";
        if (c == '&' && at + 1 < line.size() && line[at + 1] == '&') ++at;
      } else {
        joined += c;
      }
    }
  }
  return joined;
}

// The digits of text from at to end as plain digits.
void PutPlainDigits(std::string& shown, std::string_view text, size_t at, size_t end) {
  while (at < end) {
    const Character c = CharacterAt(text, at);
    if (c.kind == Character::Kind::Digit) shown += static_cast<char>('0' + c.digit);
    at += c.length;
  }
}

}  // namespace

int32_t ShownLineOf(const FormulaReading& read, size_t at) {
  const std::vector<FormulaSpan>& spans = read.spans;
  if (read.refusal || spans.empty()) return 0;
  const auto holds = std::find_if(spans.begin(), spans.end(),
                                  [at](const FormulaSpan& span) { return at <= span.lineEnd; });
  return static_cast<int32_t>((holds == spans.end() ? spans.end() - 1 : holds) - spans.begin());
}

std::string ShownFormulas(std::string_view typed) {
  return ShownFormulas(typed, ReadTypedText(typed, true));
}

std::string ShownFormulas(std::string_view typed, const FormulaReading& read) {
  std::string shown;
  if (read.refusal) return shown;
  for (const FormulaSpan& ends : read.spans) {
    if (!shown.empty()) shown += STD::kLineBreak;
    if (ends.formulaNotation) {
      // Its lines with the LaTeX around it: before its first token stand
      // only blanks and dropped LaTeX, and so behind its last, but for the
      // commas of a set closed by the line's end, which go (a comma of
      // LaTeX's "\," stays).
      std::string lines(typed.substr(ends.lineStart, ends.end - ends.lineStart));
      for (size_t at = ends.end; at < ends.lineEnd; ++at) {
        if (typed[at] != ',' || typed[at - 1] == '\\') lines += typed[at];
      }
      shown += OneBlankEach(JoinedLines(lines));
      continue;
    }
    // The mark and name token by token, without the LaTeX dropped between
    // them: without the rest of its line, an "&" dropped there would be "∧".
    Tokenizer tokens(typed, ends.lineStart);
    while (tokens.Peek().begin < ends.prefixEnd) {
      const Token& token = tokens.Next();
      if (!shown.empty() && !token.joined && shown.back() != '\n') shown += ' ';
      shown.append(typed.substr(token.begin, token.end - token.begin));
    }
    if (ends.prefixEnd != ends.begin) shown += ' ';
    std::string line;
    size_t commas = 0;  // held back, until a token follows them
    for (const Token* token = &tokens.Next(); token->begin < ends.end; token = &tokens.Next()) {
      if (token->kind == TokenKind::Comma) {
        ++commas;
        continue;
      }
      if (token->kind == TokenKind::LineEnd || token->kind == TokenKind::Dot) continue;
      for (; commas > 0; --commas) line += ", ";
      switch (token->kind) {
        case TokenKind::Not:
          line += '-';
          break;
        case TokenKind::Number:
          PutPlainDigits(line, typed, token->begin, token->end);
          break;
        case TokenKind::Word: {
          const std::string_view letters =
              typed.substr(token->nameBegin, token->nameEnd - token->nameBegin);
          if (token->index >= 0 && letters.size() == 1 && (letters[0] | 0x20) == 'x') {
            line += 'X';
            PutPlainDigits(line, typed, token->nameEnd, token->end);
          } else if (token->index < 0 && KeywordOf(letters) == Keyword::Not) {
            line += '-';
          } else {
            // Names as typed, their digits plain.
            for (size_t at = token->begin; at < token->end;) {
              const Character c = CharacterAt(typed, at);
              if (c.kind == Character::Kind::Digit) {
                line += static_cast<char>('0' + c.digit);
              } else {
                line.append(typed.substr(at, c.length));
              }
              at += c.length;
            }
          }
          break;
        }
        default:  // braces
          line += token->kind == TokenKind::Open ? '{' : '}';
          break;
      }
    }
    shown += line;
  }
  return shown;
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
