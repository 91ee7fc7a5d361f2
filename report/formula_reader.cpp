#include "report/formula_reader.hpp"

#include <algorithm>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <memory>
#include <unordered_map>

#include "clause/limits.hpp"
#include "report/formula_tokens.hpp"
#include "support/std_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

FormulaSet::Formula FormulaSet::At(int32_t index) const {
  const auto i = static_cast<size_t>(index);
  const size_t firstClause = i == 0 ? 0 : formulaEnds_[i - 1];
  const size_t first = firstClause == 0 ? 0 : clauseEnds_[firstClause - 1];
  const size_t firstName = i == 0 ? 0 : namesEnds_[i - 1];
  return Formula(literals_.data(), first,
                 std::span(clauseEnds_).subspan(firstClause, formulaEnds_[i] - firstClause),
                 std::span(names_).subspan(firstName, namesEnds_[i] - firstName));
}

namespace {

using Kind = CharacterKind;

constexpr size_t kQuotedCharacters = 40;  // a longer piece is cut in a message

bool StartsLiteral(Kind kind) {
  return kind == Kind::Sign || kind == Kind::X || kind == Kind::Letter || kind == Kind::Digit;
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
  const bool letter = (code >= 'a' && code <= 'z') || (code >= 'A' && code <= 'Z') ||
                      (code >= 0xC0 && code <= 0x24F && code != 0xD7 && code != 0xF7) ||
                      (code >= 0x370 && code <= 0x3FF);
  if (letter) {
    return quoted +
           " ist keine Variable: Eine Variable ist ein Buchstabe von a bis z oder A bis Z, "
           "wahlweise mit Index (p, p1, p_1), oder der Buchstabe x mit einem Index von " +
           IndexRange() + ", z. B. x3; das x darf auch fehlen.";
  }
  if (among(U"~!")) {
    return quoted +
           " steht hier nicht für „nicht“: Die Verneinung schreibt man „-“ oder „¬“, "
           "z. B. -x3.";
  }
  if (among(U";")) {
    return quoted +
           " trennt hier nichts: Literale und Klauseln werden durch Kommas getrennt, "
           "z. B. {x1, -x2}, {x3}.";
  }
  if (among(U".")) {
    return quoted + " gehört nicht in einen Index: Der Index ist eine ganze Zahl von " +
           IndexRange() + "; Klauseln werden durch Kommas getrennt.";
  }
  if (among(U"()[]&|+*^=<>/\u2227\u2228\u2192\u2194\u21D2\u21D4")) {
    return quoted +
           " gehört nicht zur Schreibweise: Eine Quarnelle wird als Menge von "
           "Klauseln geschrieben, z. B. {-x1, x2}, {x1}, ohne Klammern und Junktoren.";
  }
  return quoted +
         " gehört nicht zur Schreibweise der Quarnellen: Erlaubt sind Klauseln wie {x1, -x2} "
         "oder {p, ¬q}, also geschweifte Klammern, Kommas und Literale aus „-“ oder „¬“ für "
         "„nicht“ und einer Variablen: x mit einem Index von " +
         IndexRange() + " oder ein Buchstabe, wahlweise mit Index.";
}

std::string IndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index muss zwischen 1 und " + STD::NumText(kLargestIndex) + " liegen.";
}

std::string MissingComma(const std::string& quoted) {
  return "Vor " + quoted +
         " fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. B. "
         "{x1, -x2}.";
}

std::string NotOneLetter(const std::string& quoted) {
  return quoted +
         " ist keine Variable: Eine Variable ist ein einzelner Buchstabe, wahlweise mit Index, "
         "z. B. p, p1 oder p_1; zwischen zwei Literalen steht ein Komma, z. B. {p, -q}.";
}

std::string NameIndexApart() {
  return " Der Index eines Buchstabens steht ohne Leerzeichen dahinter, z. B. p1.";
}

std::string MissingNameIndex(const std::string& quoted) {
  return "Nach " + quoted + " fehlt der Index, eine ganze Zahl von 0 bis " +
         STD::NumText(kLargestIndex) + ", z. B. p_1.";
}

std::string NameIndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index eines Buchstabens muss zwischen 0 und " +
         STD::NumText(kLargestIndex) + " liegen.";
}

std::string TooManyVariables(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kLargestIndex) +
         " verschiedene Variable der Zeile; eine Quarnelle hat höchstens " +
         STD::NumText(kLargestIndex) + ".";
}

std::string MissingIndex(const std::string& quoted) {
  return "Nach " + quoted + " fehlt der Index, eine ganze Zahl von " + IndexRange() +
         ", z. B. x3 oder -x3.";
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

std::string LiteralsBeforeBrace(const std::string& quoted) {
  return quoted +
         " steht vor einer „{“, aber in keiner Klausel: Literale ohne Klammern dürfen "
         "nur nach der letzten Klausel stehen; setzen Sie sie in „{ }“.";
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

std::string NoUtf8(unsigned char byte) {
  char hex[8];
  std::snprintf(hex, sizeof hex, "0x%02X", byte);
  return "Das Byte " + std::string(hex) +
         " gehört zu keinem UTF-8-Zeichen: Die Eingabe muss ein UTF-8-Text sein.";
}

std::string TooManyClauses(const std::string& quoted) {
  return quoted + " ist die " + PastLimit(kMostClauses) +
         " Klausel der Zeile; eine Quarnelle hat höchstens " + STD::NumText(kMostClauses) +
         " Klauseln.";
}

std::string TooManyLiterals(const std::string& quoted) {
  return quoted + " ist das " + PastLimit(kMostLiterals) +
         " verschiedene Literal der Klausel; eine Klausel hat höchstens " +
         STD::NumText(kMostLiterals) + ".";
}

std::string NoFormula() {
  return "Die Eingabe enthält keine Quarnelle. Bitte geben Sie je Zeile eine Klauselmenge ein, "
         "z. B. {x1}, {-x1, x2}.";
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

// A piece of the line in quotation marks: its blanks as spaces, those at its
// ends dropped, and cut after kQuotedCharacters characters.
std::string Quoted(std::string_view piece) {
  std::string shown;
  size_t characters = 0;
  size_t kept = 0;  // the length of shown without blanks at its end
  for (size_t at = 0; at < piece.size();) {
    const Character c = CharacterAt(piece, at);
    const size_t length = std::max<size_t>(c.length, 1);
    if (c.kind == Kind::Blank) {
      if (!shown.empty()) shown += ' ';
    } else {
      if (characters == kQuotedCharacters) {
        shown.resize(kept);
        shown += "…";
        kept = shown.size();
        break;
      }
      shown += Shown(c, piece.substr(at, length));
      kept = shown.size();
    }
    ++characters;
    at += length;
  }
  shown.resize(kept);
  return "„" + shown + "“";
}

}  // namespace

// Reads a text line by line, each line as its tokens: outside any clause,
// in outer set braces, in a clause (with braces or without), and in a
// clause from one literal to the next. The first place that leaves the
// notation ends the reading with the refusal that names it.
class FormulaReader {
 public:
  FormulaReader(std::string_view text, FormulaReading& reading)
      : text_(text), set_(reading.formulas), refusal_(reading.refusal) {}

  void Read() {
    // Each literal takes a digit and each clause a character at least, with
    // one between two of them: room made at once for the most there can be
    // is never copied, and what is never filled costs no memory.
    set_.literals_.reserve(text_.size() / 2 + 1);
    set_.clauseEnds_.reserve(text_.size() / 2 + 1);
    for (size_t lineStart = 0;;) {
      size_t lineEnd = text_.find('\n', lineStart);
      if (lineEnd == std::string_view::npos) lineEnd = text_.size();
      lineStart_ = lineStart;
      lineEnd_ = lineEnd;
      Tokenizer tokens(text_, lineStart, lineEnd);
      tokens_ = &tokens;
      if (!ReadLine()) return;
      if (lineEnd == text_.size()) break;
      lineStart = lineEnd + 1;
      ++line_;
    }
    if (set_.formulaEnds_.empty()) {
      refusal_ = Refusal{Refusal::Box::Formulas, 0, 0, NoFormula()};
    }
  }

 private:
  // The reading of a line; false when it refuses the text.
  bool ReadLine() {
    clausesInLine_ = 0;
    lineLiterals_ = set_.literals_.size();
    lineNames_ = set_.names_.size();
    named_ = false;
    const Token& first = tokens_->Next();
    if (first.kind == Kind::LineEnd) return true;  // a line of blanks is no formula
    const size_t firstBegin = first.begin;
    if (first.kind == Kind::Open && tokens_->Peek().kind == Kind::Open) {
      if (!ReadOuterSet()) return false;
    } else if (!ReadClauses(first)) {
      return false;
    }
    if (clausesInLine_ == 0) return Refuse(firstBegin, CommasOnly());
    set_.formulaEnds_.push_back(set_.clauseEnds_.size());
    set_.namesEnds_.push_back(set_.names_.size());
    return true;
  }

  // Clauses in braces and, behind the last of them, literals without
  // braces: one clause more. first is the line's first token.
  bool ReadClauses(const Token& first) {
    for (const Token* token = &first; token->kind != Kind::LineEnd; token = &tokens_->Next()) {
      switch (token->kind) {
        case Kind::Comma:
          break;
        case Kind::Open:
          if (!ReadClause(*token, Clause::Braced)) return false;
          break;
        case Kind::Close:
          return Refuse(token->begin, UnmatchedClose());
        case Kind::Sign:
        case Kind::X:
        case Kind::Letter:
        case Kind::Digit:
          // Literals without braces are a clause only behind the line's last "}".
          if (text_.substr(0, lineEnd_).find('{', token->end) != std::string_view::npos) {
            return Refuse(token->begin, LiteralsBeforeBrace(Quoted(LiteralText(token->begin))));
          }
          return ReadClause(*token, Clause::Bare);
        default:
          return RefuseToken(*token);
      }
    }
    return true;
  }

  // "{", clauses, "}" and nothing but commas behind; the line's end closes
  // the set too. The set's "{" is read.
  bool ReadOuterSet() {
    for (;;) {
      const Token& token = tokens_->Next();
      switch (token.kind) {
        case Kind::LineEnd:
          return true;
        case Kind::Comma:
          break;
        case Kind::Open:
          if (!ReadClause(token, Clause::InSet)) return false;
          break;
        case Kind::Close:
          for (;;) {
            const Token& behind = tokens_->Next();
            if (behind.kind == Kind::LineEnd) return true;
            if (behind.kind == Kind::NoUtf8) return RefuseToken(behind);
            if (behind.kind != Kind::Comma) {
              return Refuse(behind.begin, TextAfterSet(Quoted(RestOfLine(behind.begin))));
            }
          }
        case Kind::Sign:
        case Kind::X:
        case Kind::Letter:
        case Kind::Digit:
          return Refuse(token.begin, LiteralInSet(Quoted(LiteralText(token.begin))));
        default:
          return RefuseToken(token);
      }
    }
  }

  enum class Clause : uint8_t { Braced, InSet, Bare };

  // A clause from start, its "{" or, without braces, its first literal:
  // literals separated by commas, empty items skipped, to its "}" or the
  // line's end.
  bool ReadClause(const Token& start, Clause clause) {
    if (clausesInLine_ == static_cast<size_t>(kMostClauses)) {
      return Refuse(start.begin, TooManyClauses(Quoted(ClauseText(start.begin))));
    }
    ++clausesInLine_;
    clauseBegin_ = set_.literals_.size();
    bool literalRead = false;  // since the last comma
    for (const Token* token = clause == Clause::Bare ? &start : &tokens_->Next();;
         token = &tokens_->Next()) {
      switch (token->kind) {
        case Kind::LineEnd:
          EndClause();  // closed by the line's end
          return true;
        case Kind::Comma:
          literalRead = false;
          break;
        case Kind::Close:
          if (clause == Clause::Bare) return Refuse(token->begin, UnmatchedClose());
          EndClause();
          return true;
        case Kind::Open:
          return Refuse(token->begin, BraceInsideClause());
        case Kind::Sign:
        case Kind::X:
        case Kind::Letter:
        case Kind::Digit:
          if (literalRead) {
            std::string missing = MissingComma(Quoted(LiteralText(token->begin)));
            if (letter_ != 0 && token->kind == Kind::Digit) missing += NameIndexApart();
            return Refuse(token->begin, std::move(missing));
          }
          if (!ReadLiteral(*token)) return false;
          literalRead = true;
          break;
        default:
          return RefuseToken(*token);
      }
    }
  }

  // A literal from its first token: signs and an x before an index, or a
  // letter with an index right behind it, or an index alone.
  bool ReadLiteral(const Token& first) {
    literalStart_ = first.begin;
    negative_ = first.kind == Kind::Sign;
    letter_ = 0;
    if (first.kind == Kind::Letter) return ReadName(first);
    if (first.kind == Kind::Digit) return EndIndexed(first);
    bool signed_ = negative_;
    bool x = first.kind == Kind::X;
    for (;;) {
      const Token& token = tokens_->Next();
      switch (token.kind) {
        case Kind::Digit:
          return EndIndexed(token);
        case Kind::Sign:
          if (signed_) {
            return Refuse(
                token.begin,
                SecondSign(Quoted(text_.substr(literalStart_, token.end - literalStart_))));
          }
          signed_ = negative_ = true;
          break;
        case Kind::X:
          if (x) return Refuse(token.begin, MissingIndex(Quoted(Prefix(token.begin))));
          x = true;
          break;
        case Kind::Letter:
          if (x) return Refuse(token.begin, MissingIndex(Quoted(Prefix(token.begin))));
          return ReadName(token);
        case Kind::Open:
        case Kind::Close:
        case Kind::Comma:
        case Kind::LineEnd:
          return Refuse(token.begin, MissingIndex(Quoted(Prefix(token.begin))));
        default:
          return RefuseToken(token);
      }
    }
  }

  // A name from its letter: an index may follow right behind it, with or
  // without "_"; a second letter right behind it makes a word.
  bool ReadName(const Token& letter) {
    letter_ = static_cast<char>(letter.value);
    const size_t letterEnd = letter.end;
    if (JoinedBehind(Kind::Digit)) return EndNamed(tokens_->Next());
    if (JoinedBehind(Kind::Underscore)) {
      const size_t afterUnderscore = tokens_->Next().end;
      if (JoinedBehind(Kind::NoUtf8)) return RefuseToken(tokens_->Peek());
      if (!JoinedBehind(Kind::Digit)) {
        return Refuse(afterUnderscore, MissingNameIndex(Quoted(Prefix(afterUnderscore))));
      }
      return EndNamed(tokens_->Next());
    }
    if (JoinedBehind(Kind::Letter) || JoinedBehind(Kind::X)) {
      return Refuse(tokens_->Peek().begin, NotOneLetter(Quoted(WordText())));
    }
    return EndNamed(Token{Kind::LineEnd, true, letterEnd, letterEnd, -1});
  }

  // Whether the next token is of kind and right behind the one read last,
  // with no blank between.
  bool JoinedBehind(Kind kind) {
    const Token& behind = tokens_->Peek();
    return behind.joined && behind.kind == kind;
  }

  // A byte that is no UTF-8 right behind a literal, at end, is refused
  // before the literal's own faults.
  bool BadByteAt(size_t end) {
    return end < lineEnd_ && CharacterAt(text_, end).kind == Kind::NoUtf8 &&
           !Refuse(end, NoUtf8(static_cast<unsigned char>(text_[end])));
  }

  // The literal whose index is digits.
  bool EndIndexed(const Token& digits) {
    if (BadByteAt(digits.end)) return false;
    const int32_t index = digits.value;
    if (index < 1 || index > kLargestIndex) {
      return Refuse(literalStart_, IndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    return AddIndexed(negative_, index);
  }

  // The name of the letter read, with the index that digits make, or -1
  // for none.
  bool EndNamed(const Token& digits) {
    if (BadByteAt(digits.end)) return false;
    const int32_t index = digits.value;
    if (index > kLargestIndex) {
      return Refuse(literalStart_, NameIndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    return AddNamed(VariableName{letter_, static_cast<int16_t>(index)});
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

  // Adds the literal of X_index, negated or not. In a line with names its
  // variable has a number of its own.
  bool AddIndexed(bool negative, int32_t index) {
    if (named_) {
      const int16_t code = CodeOf(index, VariableName{0, static_cast<int16_t>(index)});
      if (code == 0) return false;
      return Add(static_cast<Literal>(negative ? -code : code));
    }
    return Add(static_cast<Literal>(negative ? -index : index));
  }

  // Adds the literal of name, negated when negative_ is set. The line's
  // first name numbers the variables of the literals read before it.
  bool AddNamed(const VariableName& name) {
    if (!named_) NameLine();
    const int16_t code = CodeOf(name.letter << 16 | (name.index + 1), name);
    if (code == 0) return false;
    return Add(static_cast<Literal>(negative_ ? -code : code));
  }

  void NameLine() {
    named_ = true;
    codes_.clear();
    std::vector<Literal>& literals = set_.literals_;
    const size_t clauseEnd = literals.size();
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->reset(Bit(literals[k]));
    }
    // The line holds at most 32767 distinct indices, so each gets a number.
    for (size_t k = lineLiterals_; k < clauseEnd; ++k) {
      const Literal literal = literals[k];
      const int16_t index = literal < 0 ? static_cast<int16_t>(-literal) : literal;
      const int16_t code = CodeOf(index, VariableName{0, index});
      literals[k] = literal < 0 ? static_cast<Literal>(-code) : code;
    }
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->set(Bit(literals[k]));
    }
  }

  // The number of the variable that key stands for in a line with names:
  // an index is its own key, a name its letter and index. 0 when the line
  // has as many variables as there are numbers already.
  int16_t CodeOf(int32_t key, const VariableName& name) {
    const auto [found, added] = codes_.try_emplace(key, 0);
    if (added) {
      if (set_.names_.size() - lineNames_ == static_cast<size_t>(kLargestIndex)) {
        codes_.erase(found);
        Refuse(literalStart_, TooManyVariables(Quoted(LiteralText(literalStart_))));
        return 0;
      }
      set_.names_.push_back(name);
      found->second = static_cast<int16_t>(set_.names_.size() - lineNames_);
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

  bool RefuseToken(const Token& token) {
    if (token.kind == Kind::NoUtf8) {
      return Refuse(token.begin, NoUtf8(static_cast<unsigned char>(text_[token.begin])));
    }
    const Character c = CharacterAt(text_, token.begin);
    return Refuse(token.begin,
                  UnknownCharacter(c.code, Quoted(Shown(c, text_.substr(token.begin, c.length)))));
  }

  // Always false, so that a caller can return it.
  bool Refuse(size_t at, std::string explanation) {
    const auto column = utf8::CountCharacters(text_.substr(lineStart_, at - lineStart_)) + 1;
    refusal_ = Refusal{Refusal::Box::Formulas, line_, static_cast<int32_t>(column),
                       std::move(explanation)};
    return false;
  }

  // The pieces of the line that messages quote.
  std::string_view LiteralText(size_t at) const {
    size_t end = at;
    bool digits = false;
    while (end < lineEnd_) {
      const Character c = CharacterAt(text_, end);
      if (c.kind == Kind::NoUtf8) break;
      if (c.kind == Kind::Digit) {
        digits = true;
      } else if (digits || !(StartsLiteral(c.kind) || c.kind == Kind::Blank)) {
        break;
      }
      end += c.length;
    }
    return text_.substr(at, end - at);
  }
  // The literal from its start on, as far as letters, digits and "_" go.
  std::string_view WordText() const {
    size_t end = literalStart_ + CharacterAt(text_, literalStart_).length;
    while (end < lineEnd_) {
      const Character c = CharacterAt(text_, end);
      if (!(c.kind == Kind::Letter || c.kind == Kind::X || c.kind == Kind::Digit ||
            c.kind == Kind::Underscore)) {
        break;
      }
      end += c.length;
    }
    return text_.substr(literalStart_, end - literalStart_);
  }
  std::string_view Prefix(size_t at) const {
    return text_.substr(literalStart_, at - literalStart_);
  }
  std::string_view ClauseText(size_t at) const {
    const size_t close = text_.substr(0, lineEnd_).find('}', at);
    return close == std::string_view::npos ? text_.substr(at, lineEnd_ - at)
                                           : text_.substr(at, close + 1 - at);
  }
  std::string_view RestOfLine(size_t at) const { return text_.substr(at, lineEnd_ - at); }

  static constexpr size_t kSearched = 16;
  static size_t Bit(Literal literal) { return static_cast<size_t>(literal + 32768); }

  std::string_view text_;
  FormulaSet& set_;
  std::optional<Refusal>& refusal_;

  // The line.
  int32_t line_ = 1;
  size_t lineStart_ = 0;
  size_t lineEnd_ = 0;  // where its line feed stands, or the text's end
  Tokenizer* tokens_ = nullptr;
  size_t clausesInLine_ = 0;
  size_t lineLiterals_ = 0;  // where the line's literals begin in the set's
  // A line with names: its names begin at lineNames_ in the set's, and
  // codes_ holds the number of each of its variables by key (see CodeOf).
  bool named_ = false;
  size_t lineNames_ = 0;
  std::unordered_map<int32_t, int16_t> codes_;
  // The clause.
  size_t clauseBegin_ = 0;  // where its literals begin in the set's
  bool tableInUse_ = false;
  std::unique_ptr<std::bitset<65536>> seen_;
  // The literal.
  size_t literalStart_ = 0;
  bool negative_ = false;
  char letter_ = 0;  // of a name; 0 for an index
};

FormulaReading ReadTypedText(std::string_view typed) {
  FormulaReading reading;
  FormulaReader(typed, reading).Read();
  return reading;
}

std::string ShownFormulas(std::string_view typed) {
  std::string shown;
  for (size_t lineStart = 0; lineStart <= typed.size();) {
    size_t lineEnd = typed.find('\n', lineStart);
    if (lineEnd == std::string_view::npos) lineEnd = typed.size();
    Tokenizer tokens(typed, lineStart, lineEnd);
    if (tokens.Peek().kind != Kind::LineEnd && !shown.empty()) shown += STD::kLineBreak;
    for (const Token* token = &tokens.Next(); token->kind != Kind::LineEnd;
         token = &tokens.Next()) {
      switch (token->kind) {
        case Kind::Comma:
          shown += ", ";
          break;
        case Kind::Sign:
          shown += '-';
          break;
        case Kind::X:
          shown += 'X';
          break;
        case Kind::Digit:
          for (size_t at = token->begin; at < token->end;) {
            const Character digit = CharacterAt(typed, at);
            shown += static_cast<char>('0' + digit.digit);
            at += digit.length;
          }
          break;
        default:  // braces, letters and "_" as typed
          shown.append(typed.substr(token->begin, token->end - token->begin));
          break;
      }
    }
    lineStart = lineEnd + 1;
  }
  return shown;
}

bool OnlyBlanks(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const Character c = CharacterAt(text, at);
    if (c.kind != Kind::Blank) return false;
    at += c.length;
  }
  return true;
}

}  // namespace quarnelle
