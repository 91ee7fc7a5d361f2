#include "report/formula_reader.hpp"

#include <algorithm>
#include <array>
#include <bitset>
#include <cstdio>
#include <memory>

#include "clause/limits.hpp"
#include "support/std_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle {

FormulaSet::Formula FormulaSet::At(int32_t index) const {
  const auto i = static_cast<size_t>(index);
  const size_t firstClause = i == 0 ? 0 : formulaEnds_[i - 1];
  const size_t first = firstClause == 0 ? 0 : clauseEnds_[firstClause - 1];
  return Formula(literals_.data(), first,
                 std::span(clauseEnds_).subspan(firstClause, formulaEnds_[i] - firstClause));
}

namespace {

constexpr size_t kQuotedCharacters = 40;  // a longer piece is cut in a message

// What a character is to the notation.
enum class Kind : uint8_t { Blank, Open, Close, Comma, Sign, X, Digit, LineEnd, Other };

struct Character {
  Kind kind;
  uint8_t digit;   // the value of a digit
  uint8_t length;  // in bytes; 0 for bytes that are no UTF-8 character
  char32_t code;
};

constexpr std::array<Kind, 128> MakeAsciiKinds() {
  std::array<Kind, 128> kinds{};
  kinds.fill(Kind::Other);
  for (const char c : {' ', '\t', '\f', '\v', '\r'}) kinds[static_cast<size_t>(c)] = Kind::Blank;
  for (char c = '0'; c <= '9'; ++c) kinds[static_cast<size_t>(c)] = Kind::Digit;
  kinds['{'] = Kind::Open;
  kinds['}'] = Kind::Close;
  kinds[','] = Kind::Comma;
  kinds['-'] = Kind::Sign;
  kinds['x'] = Kind::X;
  kinds['X'] = Kind::X;
  kinds['\n'] = Kind::LineEnd;
  return kinds;
}
constexpr std::array<Kind, 128> kAsciiKinds = MakeAsciiKinds();

// The Unicode space separators, the zero-width space and the byte-order mark.
bool IsBlankCode(char32_t code) {
  return code == 0x00A0 || code == 0x1680 || (code >= 0x2000 && code <= 0x200B) || code == 0x202F ||
         code == 0x205F || code == 0x3000 || code == 0xFEFF;
}

// "¬", the minus sign "−" and the en dash "–", as documents write negation.
bool IsNegationCode(char32_t code) {
  return code == 0x00AC || code == 0x2212 || code == 0x2013;
}

inline Character CharacterAt(std::string_view text, size_t at) {
  const auto byte = static_cast<unsigned char>(text[at]);
  if (byte < 0x80) return {kAsciiKinds[byte], static_cast<uint8_t>(byte - '0'), 1, byte};
  const utf8::Decoded decoded = utf8::Decode(text, at);
  Character c{Kind::Other, 0, static_cast<uint8_t>(decoded.length), decoded.code};
  if (IsBlankCode(decoded.code)) {
    c.kind = Kind::Blank;
  } else if (IsNegationCode(decoded.code)) {
    c.kind = Kind::Sign;
  } else if (decoded.code >= 0x2080 && decoded.code <= 0x2089) {  // subscript digits
    c.kind = Kind::Digit;
    c.digit = static_cast<uint8_t>(decoded.code - 0x2080);
  }
  return c;
}

bool StartsLiteral(Kind kind) {
  return kind == Kind::Sign || kind == Kind::X || kind == Kind::Digit;
}

// --- What the messages say ---------------------------------------------------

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
    return quoted + " ist keine Variable: Eine Variable ist der Buchstabe x mit einem Index von " +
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
         " gehört nicht zur Schreibweise der Quarnellen: Erlaubt sind Klauseln wie {x1, -x2}, also "
         "geschweifte Klammern, Kommas und Literale aus „-“ oder „¬“ für „nicht“, dem Buchstaben x "
         "und einem Index von " +
         IndexRange() + ".";
}

std::string IndexOutOfRange(const std::string& quoted) {
  return quoted + ": Der Index muss zwischen 1 und " + STD::NumText(kLargestIndex) + " liegen.";
}

std::string MissingComma(const std::string& quoted) {
  return "Vor " + quoted +
         " fehlt ein Komma: Die Literale einer Klausel werden durch Kommas getrennt, z. B. "
         "{x1, -x2}.";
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

// --- The reading ---------------------------------------------------------------

// Reads the text character by character. Where it stands is two small
// states: where in a line (outside any clause, in a clause, in a clause
// without braces, in or after outer set braces) and, in a clause, how far
// the current item has come.
class FormulaReaderImpl {
 public:
  FormulaReaderImpl(std::string_view text, bool quick, std::vector<Literal>& literals,
                    std::vector<size_t>& clauseEnds, std::vector<size_t>& formulaEnds,
                    std::optional<Refusal>& refusal)
      : text_(text),
        quick_(quick),
        literals_(literals),
        clauseEnds_(clauseEnds),
        formulaEnds_(formulaEnds),
        refusal_(refusal) {}

  void Read() {
    // Each literal takes a digit and each clause a character at least, with
    // one between two of them: room made at once for the most there can be
    // is never copied, and what is never filled costs no memory.
    literals_.reserve(text_.size() / 2 + 1);
    clauseEnds_.reserve(text_.size() / 2 + 1);
    for (size_t at = 0; at < text_.size();) {
      if (quick_ && item_ == Item::Expected &&
          (where_ == Where::Clause || where_ == Where::SetClause || where_ == Where::Bare)) {
        at = ReadPlain(at);
        if (refusal_) return;
        if (at == text_.size()) break;
      }
      const Character c = CharacterAt(text_, at);
      if (c.length == 0) {
        Refuse(at, NoUtf8(static_cast<unsigned char>(text_[at])));
        return;
      }
      if (!Take(c, at)) return;
      at += c.length;
    }
    if (!EndLine(text_.size())) return;
    if (formulaEnds_.empty()) refusal_ = Refusal{Refusal::Box::Formulas, 0, 0, NoFormula()};
  }

 private:
  enum class Where : uint8_t { Top, Clause, Bare, Set, SetClause, AfterSet };
  enum class Item : uint8_t { Expected, Prefix, Digits, Done };

  // Reads clauses of the usual shape straight from the bytes, from an item
  // on: spaces, at most a "-", an x, an index of at most five digits, and
  // the comma or "}" behind; between clauses spaces and commas, then the
  // next "{". This is what nearly every typed line is made of, and it takes
  // a few steps per byte where the reading character by character takes
  // many. Returns where the text leaves that shape, with the state as the
  // reading character by character expects it there, or anywhere when the
  // text is refused.
  size_t ReadPlain(size_t at) {
    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const auto spaces = [end](const char* q) {
      while (q != end && *q == ' ') ++q;
      return q;
    };
    const auto isDigit = [](char c) { return static_cast<unsigned char>(c - '0') <= 9; };
    const char* p = begin + at;
    for (;;) {
      // An item, or the end of the clause.
      const char* q = spaces(p);
      if (q != end && *q == ',') {
        p = q + 1;
        continue;
      }
      if (q == end || *q != '}') {
        const char* const literal = q;
        const bool negative = q != end && *q == '-';
        if (negative) q = spaces(q + 1);
        const bool x = q != end && (*q == 'x' || *q == 'X');
        if (x) q = spaces(q + 1);
        const char* const digits = q;
        int32_t index = 0;
        while (q != end && isDigit(*q) && q - digits < 5) index = index * 10 + (*q++ - '0');
        if (q == digits || index == 0 || index > kLargestIndex || (q != end && isDigit(*q))) {
          return static_cast<size_t>(p - begin);
        }
        q = spaces(q);
        if (q == end || (*q != ',' && *q != '}') || (*q == '}' && where_ == Where::Bare)) {
          return static_cast<size_t>(p - begin);
        }
        literalStart_ = static_cast<size_t>(literal - begin);
        if (!Add(static_cast<Literal>(negative ? -index : index))) return 0;
        if (*q == ',') {
          p = q + 1;
          continue;
        }
      } else if (where_ == Where::Bare) {
        return static_cast<size_t>(p - begin);
      }
      // The "}" at q ends the clause; spaces and commas may follow it.
      EndClause();
      where_ = where_ == Where::SetClause ? Where::Set : Where::Top;
      for (q = q + 1; q != end && (*q == ' ' || *q == ','); ++q) {
      }
      if (q == end || *q != '{') return static_cast<size_t>(q - begin);
      if (!BeginClause(static_cast<size_t>(q - begin),
                       where_ == Where::Set ? Where::SetClause : Where::Clause)) {
        return 0;
      }
      p = q + 1;
    }
  }

  // Takes the character c at at; false when the text is refused there.
  bool Take(const Character& c, size_t at) {
    if (c.kind == Kind::LineEnd) {
      if (!EndLine(at)) return false;
      StartLine(at + 1);
      return true;
    }
    if (c.kind != Kind::Blank && firstContent_ == kNone) firstContent_ = at;
    bool taken;
    switch (where_) {
      case Where::Top:
        taken = AtTop(c, at);
        break;
      case Where::Set:
        taken = InSet(c, at);
        break;
      case Where::AfterSet:
        taken = c.kind == Kind::Blank || c.kind == Kind::Comma ||
                Refuse(at, TextAfterSet(Quoted(RestOfLine(at))));
        break;
      default:
        taken = InClause(c, at);
        break;
    }
    return taken;
  }

  bool AtTop(const Character& c, size_t at) {
    switch (c.kind) {
      case Kind::Blank:
      case Kind::Comma:
        return true;
      case Kind::Open:
        if (at == firstContent_ && NextIsOpen(at + 1)) {
          where_ = Where::Set;
          return true;
        }
        return BeginClause(at, Where::Clause);
      case Kind::Close:
        return Refuse(at, UnmatchedClose());
      case Kind::Sign:
      case Kind::X:
      case Kind::Digit: {
        // Literals without braces are a clause only behind the line's last "}".
        const size_t next = text_.find_first_of("{\n", at);
        if (next != std::string_view::npos && text_[next] == '{') {
          return Refuse(at, LiteralsBeforeBrace(Quoted(LiteralText(at))));
        }
        return BeginClause(at, Where::Bare) && InClause(c, at);
      }
      default:
        return RefuseCharacter(c, at);
    }
  }

  bool InSet(const Character& c, size_t at) {
    switch (c.kind) {
      case Kind::Blank:
      case Kind::Comma:
        return true;
      case Kind::Open:
        return BeginClause(at, Where::SetClause);
      case Kind::Close:
        where_ = Where::AfterSet;
        return true;
      case Kind::Sign:
      case Kind::X:
      case Kind::Digit:
        return Refuse(at, LiteralInSet(Quoted(LiteralText(at))));
      default:
        return RefuseCharacter(c, at);
    }
  }

  bool InClause(const Character& c, size_t at) {
    if (item_ == Item::Digits) {
      if (c.kind == Kind::Digit) {
        index_ = std::min(index_ * 10 + c.digit, kLargestIndex + 1);
        return true;
      }
      if (!EndLiteral()) return false;  // before anything behind it: the literal comes first
      item_ = Item::Done;
    } else if (item_ == Item::Prefix) {
      return InPrefix(c, at);
    }
    switch (c.kind) {
      case Kind::Blank:
        return true;
      case Kind::Comma:
        item_ = Item::Expected;
        return true;
      case Kind::Close:
        if (where_ == Where::Bare) return Refuse(at, UnmatchedClose());
        EndClause();
        where_ = where_ == Where::SetClause ? Where::Set : Where::Top;
        return true;
      case Kind::Open:
        return Refuse(at, BraceInsideClause());
      case Kind::Sign:
      case Kind::X:
      case Kind::Digit:
        if (item_ == Item::Done) return Refuse(at, MissingComma(Quoted(LiteralText(at))));
        literalStart_ = at;
        negative_ = c.kind == Kind::Sign;
        signed_ = negative_;
        x_ = c.kind == Kind::X;
        item_ = c.kind == Kind::Digit ? Item::Digits : Item::Prefix;
        index_ = c.digit;
        return true;
      default:
        return RefuseCharacter(c, at);
    }
  }

  // A literal's sign and x, before its index.
  bool InPrefix(const Character& c, size_t at) {
    switch (c.kind) {
      case Kind::Blank:
        return true;
      case Kind::Digit:
        item_ = Item::Digits;
        index_ = c.digit;
        return true;
      case Kind::Sign:
        if (signed_) {
          return Refuse(
              at, SecondSign(Quoted(text_.substr(literalStart_, at + c.length - literalStart_))));
        }
        signed_ = negative_ = true;
        return true;
      case Kind::X:
        if (x_) return Refuse(at, MissingIndex(Quoted(Prefix(at))));
        x_ = true;
        return true;
      case Kind::Other:
        return RefuseCharacter(c, at);
      default:
        return Refuse(at, MissingIndex(Quoted(Prefix(at))));
    }
  }

  bool BeginClause(size_t at, Where where) {
    if (clausesInLine_ == static_cast<size_t>(kMostClauses))
      return Refuse(at, TooManyClauses(Quoted(ClauseText(at))));
    ++clausesInLine_;
    clauseBegin_ = literals_.size();
    where_ = where;
    item_ = Item::Expected;
    return true;
  }

  void EndClause() {
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < literals_.size(); ++k) seen_->reset(Bit(literals_[k]));
      tableInUse_ = false;
    }
    clauseEnds_.push_back(literals_.size());
  }

  bool EndLiteral() {
    if (index_ < 1 || index_ > kLargestIndex) {
      return Refuse(literalStart_, IndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    return Add(static_cast<Literal>(negative_ ? -index_ : index_));
  }

  // Adds literal to the clause unless it is in it already. A short clause is
  // searched; from kSearched literals on a table of all values takes over,
  // so that a long clause is not read in quadratic time.
  bool Add(Literal literal) {
    const size_t count = literals_.size() - clauseBegin_;
    if (count < kSearched) [[likely]] {
      const Literal* const first = literals_.data() + clauseBegin_;
      for (size_t k = 0; k < count; ++k) {
        if (first[k] == literal) return true;
      }
      literals_.push_back(literal);
      return true;
    }
    if (!tableInUse_) {
      if (!seen_) seen_ = std::make_unique<std::bitset<65536>>();
      for (size_t k = clauseBegin_; k < literals_.size(); ++k) seen_->set(Bit(literals_[k]));
      tableInUse_ = true;
    }
    if (seen_->test(Bit(literal))) return true;
    if (count == static_cast<size_t>(kMostLiterals)) {
      return Refuse(literalStart_, TooManyLiterals(Quoted(LiteralText(literalStart_))));
    }
    seen_->set(Bit(literal));
    literals_.push_back(literal);
    return true;
  }

  bool EndLine(size_t at) {
    if (where_ == Where::Clause || where_ == Where::Bare || where_ == Where::SetClause) {
      if (item_ == Item::Prefix) return Refuse(at, MissingIndex(Quoted(Prefix(at))));
      if (item_ == Item::Digits && !EndLiteral()) return false;
      EndClause();
    }
    if (clausesInLine_ > 0) {
      formulaEnds_.push_back(clauseEnds_.size());
    } else if (firstContent_ != kNone) {
      return Refuse(firstContent_, CommasOnly());
    }
    return true;
  }

  void StartLine(size_t at) {
    lineStart_ = at;
    ++line_;
    firstContent_ = kNone;
    where_ = Where::Top;
    clausesInLine_ = 0;
  }

  // Whether the first character from at that is no blank is "{".
  bool NextIsOpen(size_t at) const {
    while (at < text_.size()) {
      const Character c = CharacterAt(text_, at);
      if (c.length == 0 || c.kind != Kind::Blank) return c.kind == Kind::Open;
      at += c.length;
    }
    return false;
  }

  bool RefuseCharacter(const Character& c, size_t at) {
    return Refuse(at, UnknownCharacter(c.code, Quoted(Shown(c, text_.substr(at, c.length)))));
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
    while (end < text_.size()) {
      const Character c = CharacterAt(text_, end);
      if (c.length == 0) break;
      if (c.kind == Kind::Digit) {
        digits = true;
      } else if (digits || !(StartsLiteral(c.kind) || c.kind == Kind::Blank)) {
        break;
      }
      end += c.length;
    }
    return text_.substr(at, end - at);
  }
  std::string_view Prefix(size_t at) const {
    return text_.substr(literalStart_, at - literalStart_);
  }
  std::string_view ClauseText(size_t at) const {
    const size_t end = text_.find_first_of("}\n", at);
    if (end == std::string_view::npos) return text_.substr(at);
    return text_.substr(at, end - at + (text_[end] == '}' ? 1 : 0));
  }
  std::string_view RestOfLine(size_t at) const {
    const size_t end = text_.find('\n', at);
    return text_.substr(at, end == std::string_view::npos ? end : end - at);
  }

  static constexpr size_t kNone = std::string_view::npos;
  static constexpr size_t kSearched = 16;
  static size_t Bit(Literal literal) { return static_cast<size_t>(literal + 32768); }

  std::string_view text_;
  bool quick_;  // clauses of the usual shape are read by ReadPlain
  std::vector<Literal>& literals_;
  std::vector<size_t>& clauseEnds_;
  std::vector<size_t>& formulaEnds_;
  std::optional<Refusal>& refusal_;

  // The line.
  size_t lineStart_ = 0;
  int32_t line_ = 1;
  size_t firstContent_ = kNone;  // the first character that is no blank
  size_t clausesInLine_ = 0;
  Where where_ = Where::Top;
  // The clause.
  size_t clauseBegin_ = 0;  // where its literals begin in literals_
  Item item_ = Item::Expected;
  bool tableInUse_ = false;
  std::unique_ptr<std::bitset<65536>> seen_;
  // The literal.
  size_t literalStart_ = 0;
  bool negative_ = false;
  bool signed_ = false;
  bool x_ = false;
  int32_t index_ = 0;  // kLargestIndex + 1 at most, however many digits
};

}  // namespace

// The one way into the clauses of a FormulaSet.
struct FormulaReader {
  static ReadFormulas Read(std::string_view text, bool quick) {
    ReadFormulas read;
    FormulaSet& set = read.formulas;
    FormulaReaderImpl(text, quick, set.literals_, set.clauseEnds_, set.formulaEnds_, read.refusal)
        .Read();
    return read;
  }
};

ReadFormulas ReadTypedText(std::string_view typed) {
  return FormulaReader::Read(typed, true);
}

namespace detail {
ReadFormulas ReadTypedTextByCharacter(std::string_view typed) {
  return FormulaReader::Read(typed, false);
}
}  // namespace detail

std::string ShownFormulas(std::string_view typed) {
  // What each character of an accepted text becomes, for the plain ones by
  // a table: dropped, kept, a comma with its blank, x upper-cased, the end
  // of a line; others are decoded.
  enum class Shown : uint8_t { Drop, Keep, Comma, X, LineEnd, Decode };
  static constexpr auto kShown = [] {
    std::array<Shown, 256> shown{};
    shown.fill(Shown::Decode);
    for (int c = 0; c < 128; ++c) {
      switch (kAsciiKinds[static_cast<size_t>(c)]) {
        case Kind::Blank:
          shown[static_cast<size_t>(c)] = Shown::Drop;
          break;
        case Kind::Comma:
          shown[static_cast<size_t>(c)] = Shown::Comma;
          break;
        case Kind::X:
          shown[static_cast<size_t>(c)] = Shown::X;
          break;
        case Kind::LineEnd:
          shown[static_cast<size_t>(c)] = Shown::LineEnd;
          break;
        default:
          shown[static_cast<size_t>(c)] = Shown::Keep;
          break;
      }
    }
    return shown;
  }();
  std::string shown;
  shown.reserve(typed.size() + typed.size() / 4 + 8);
  bool lineShown = false;  // the line has a character shown: the line break follows it
  const auto show = [&](char c) {
    if (!lineShown && !shown.empty()) shown += "\r\n";
    lineShown = true;
    shown += c;
  };
  for (size_t at = 0; at < typed.size();) {
    const char byte = typed[at];
    switch (kShown[static_cast<unsigned char>(byte)]) {
      case Shown::Drop:
        break;
      case Shown::Keep:
        show(byte);
        break;
      case Shown::Comma:
        show(',');
        shown += ' ';
        break;
      case Shown::X:
        show('X');
        break;
      case Shown::LineEnd:
        lineShown = false;
        break;
      case Shown::Decode: {
        const Character c = CharacterAt(typed, at);
        if (c.kind == Kind::Sign) show('-');
        if (c.kind == Kind::Digit) show(static_cast<char>('0' + c.digit));
        at += std::max<size_t>(c.length, 1);
        continue;
      }
    }
    ++at;
  }
  return shown;
}

bool OnlyBlanks(std::string_view text) {
  for (size_t at = 0; at < text.size();) {
    const Character c = CharacterAt(text, at);
    if (c.length == 0 || c.kind != Kind::Blank) return false;
    at += c.length;
  }
  return true;
}

}  // namespace quarnelle
