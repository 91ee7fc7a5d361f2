#include "report/formula_reader.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <bitset>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <unordered_map>

#include "clause/limits.hpp"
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

constexpr size_t kQuotedCharacters = 40;  // a longer piece is cut in a message

// What a character is to the notation.
enum class Kind : uint8_t {
  Blank,
  Open,
  Close,
  Comma,
  Sign,
  X,
  Letter,  // of a name: a to z and A to Z but x and X
  Underscore,
  Digit,
  LineEnd,
  Other
};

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
  for (char c = 'a'; c <= 'z'; ++c) kinds[static_cast<size_t>(c)] = Kind::Letter;
  for (char c = 'A'; c <= 'Z'; ++c) kinds[static_cast<size_t>(c)] = Kind::Letter;
  kinds['_'] = Kind::Underscore;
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
  return kind == Kind::Sign || kind == Kind::X || kind == Kind::Letter || kind == Kind::Digit;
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

// --- The reading ---------------------------------------------------------------

// Reads the text character by character. Where it stands is two small
// states: where in a line (outside any clause, in a clause, in a clause
// without braces, in or after outer set braces) and, in a clause, how far
// the current item has come.
// The decimal digits at the start of eight characters: how many there are,
// and for at most five their value.
struct LeadingDigits {
  int count;
  int32_t value;
};

// Reads the digits of an index without a branch per digit: an index's
// length changes from one literal to the next, and a loop over its digits
// mispredicts its end each time. The eight characters at text are one
// word; a digit becomes its value, and the first byte that is no digit
// ends the index. Where the machine keeps a word's high byte first, the
// digits are read one by one.
LeadingDigits ReadLeadingDigits(const char* text) {
  if constexpr (std::endian::native == std::endian::little) {
    uint64_t word;
    std::memcpy(&word, text, sizeof word);
    const uint64_t values = word ^ 0x3030303030303030u;  // '0' to '9' become 0 to 9
    // A byte is no digit when its value, or its value plus 6, reaches 16.
    // A carry out of a byte that is no digit changes only bytes behind it.
    const uint64_t noDigit = (values | (values + 0x0606060606060606u)) & 0xF0F0F0F0F0F0F0F0u;
    const int count = noDigit == 0 ? 8 : std::countr_zero(noDigit) / 8;
    if (count == 0 || count > 5) return {count, 0};
    // The digits into the highest bytes, zeros before them; then pairs,
    // fours and eights of digits are joined.
    uint64_t number = values << (8 * (8 - count));
    number = (number * 10 + (number >> 8)) & 0x00FF00FF00FF00FFu;
    number = (number * 100 + (number >> 16)) & 0x0000FFFF0000FFFFu;
    number = (number * 10000 + (number >> 32)) & 0xFFFFFFFFu;
    return {count, static_cast<int32_t>(number)};
  } else {
    LeadingDigits read{0, 0};
    while (read.count < 8 && static_cast<unsigned char>(text[read.count] - '0') <= 9) {
      if (read.count < 5) read.value = read.value * 10 + (text[read.count] - '0');
      ++read.count;
    }
    return read;
  }
}

class FormulaReaderImpl {
 public:
  FormulaReaderImpl(std::string_view text, bool quick, std::vector<Literal>& literals,
                    std::vector<size_t>& clauseEnds, std::vector<size_t>& formulaEnds,
                    std::vector<VariableName>& names, std::vector<size_t>& namesEnds,
                    std::optional<Refusal>& refusal)
      : text_(text),
        quick_(quick),
        literals_(literals),
        clauseEnds_(clauseEnds),
        formulaEnds_(formulaEnds),
        names_(names),
        namesEnds_(namesEnds),
        refusal_(refusal) {}

  void Read() {
    // Each literal takes a digit and each clause a character at least, with
    // one between two of them: room made at once for the most there can be
    // is never copied, and what is never filled costs no memory.
    literals_.reserve(text_.size() / 2 + 1);
    clauseEnds_.reserve(text_.size() / 2 + 1);
    spacesFrom_ = text_.find_last_not_of(' ') + 1;  // 0 when there is nothing else
    separatorsFrom_ = text_.find_last_not_of(" ,") + 1;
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
  // Prefix: a sign or x read; Name: a letter read, NameIndex: and "_";
  // Digits: in an index.
  enum class Item : uint8_t { Expected, Prefix, Name, NameIndex, Digits, Done };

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
    // A run of spaces that starts before the spaces at the end of the text
    // ends at a character that is none, so it is skipped with one test a
    // space; so are the spaces and commas between clauses.
    const char* const lastSpaces = begin + spacesFrom_;
    const char* const lastSeparators = begin + separatorsFrom_;
    const auto spaces = [end, lastSpaces](const char* q) {
      if (q >= lastSpaces) return end;
      while (*q == ' ') ++q;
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
        const bool x = q != end && (*q | 0x20) == 'x';
        if (x) q = spaces(q + 1);
        const char* const digits = q;
        int32_t index = 0;
        if (end - q >= 8) {
          const LeadingDigits read = ReadLeadingDigits(q);
          q += read.count;
          index = read.count <= 5 ? read.value : 0;
        } else {
          while (q != end && isDigit(*q) && q - digits < 5) index = index * 10 + (*q++ - '0');
          if (q != end && isDigit(*q)) index = 0;
        }
        // No digit at all reads as 0, as do more than five.
        if (static_cast<uint32_t>(index - 1) >= static_cast<uint32_t>(kLargestIndex)) {
          return static_cast<size_t>(p - begin);
        }
        q = spaces(q);
        const char behind = q != end ? *q : '\0';
        if (behind != ',' && (behind != '}' || where_ == Where::Bare)) {
          return static_cast<size_t>(p - begin);
        }
        literalStart_ = static_cast<size_t>(literal - begin);
        if (!AddIndexed(negative, index)) return 0;
        if (behind == ',') {
          p = q + 1;
          continue;
        }
      } else if (where_ == Where::Bare) {
        return static_cast<size_t>(p - begin);
      }
      // The "}" at q ends the clause; spaces and commas may follow it.
      EndClause();
      where_ = where_ == Where::SetClause ? Where::Set : Where::Top;
      if (++q >= lastSeparators) return text_.size();
      while (*q == ' ' || *q == ',') ++q;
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
      case Kind::Letter:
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
      case Kind::Letter:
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
    } else if (item_ == Item::Name) {
      if (c.kind == Kind::Digit) {
        item_ = Item::Digits;
        index_ = c.digit;
        return true;
      }
      if (c.kind == Kind::Underscore) {
        item_ = Item::NameIndex;
        return true;
      }
      if (c.kind == Kind::Letter || c.kind == Kind::X) {
        return Refuse(at, NotOneLetter(Quoted(WordText())));
      }
      if (!EndLiteral()) return false;
      item_ = Item::Done;
    } else if (item_ == Item::NameIndex) {
      if (c.kind != Kind::Digit) return Refuse(at, MissingNameIndex(Quoted(Prefix(at))));
      item_ = Item::Digits;
      index_ = c.digit;
      return true;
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
      case Kind::Letter:
      case Kind::Digit:
        if (item_ == Item::Done) {
          std::string missing = MissingComma(Quoted(LiteralText(at)));
          if (letter_ != 0 && c.kind == Kind::Digit) missing += NameIndexApart();
          return Refuse(at, std::move(missing));
        }
        literalStart_ = at;
        negative_ = c.kind == Kind::Sign;
        signed_ = negative_;
        x_ = c.kind == Kind::X;
        letter_ = 0;
        if (c.kind == Kind::Letter) {
          StartName(c);
        } else {
          item_ = c.kind == Kind::Digit ? Item::Digits : Item::Prefix;
          index_ = c.digit;
        }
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
      case Kind::Letter:
        if (x_) return Refuse(at, MissingIndex(Quoted(Prefix(at))));
        StartName(c);
        return true;
      case Kind::Other:
      case Kind::Underscore:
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

  // The letter of a name, c, read.
  void StartName(const Character& c) {
    letter_ = static_cast<char>(c.code);
    item_ = Item::Name;
    index_ = -1;
  }

  bool EndLiteral() {
    if (letter_ != 0) {
      if (index_ > kLargestIndex) {
        return Refuse(literalStart_, NameIndexOutOfRange(Quoted(LiteralText(literalStart_))));
      }
      return AddNamed(VariableName{letter_, static_cast<int16_t>(index_)});
    }
    if (index_ < 1 || index_ > kLargestIndex) {
      return Refuse(literalStart_, IndexOutOfRange(Quoted(LiteralText(literalStart_))));
    }
    return AddIndexed(negative_, index_);
  }

  // Adds the literal of X_index, negated or not. In a line with names its
  // variable has a number of its own.
  bool AddIndexed(bool negative, int32_t index) {
    if (named_) [[unlikely]] {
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
    const size_t clauseEnd = literals_.size();
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->reset(Bit(literals_[k]));
    }
    // The line holds at most 32767 distinct indices, so each gets a number.
    for (size_t k = lineLiterals_; k < clauseEnd; ++k) {
      const Literal literal = literals_[k];
      const int16_t index = literal < 0 ? static_cast<int16_t>(-literal) : literal;
      const int16_t code = CodeOf(index, VariableName{0, index});
      literals_[k] = literal < 0 ? static_cast<Literal>(-code) : code;
    }
    if (tableInUse_) {
      for (size_t k = clauseBegin_; k < clauseEnd; ++k) seen_->set(Bit(literals_[k]));
    }
  }

  // The number of the variable that key stands for in a line with names:
  // an index is its own key, a name its letter and index. 0 when the line
  // has as many variables as there are numbers already.
  int16_t CodeOf(int32_t key, const VariableName& name) {
    const auto [found, added] = codes_.try_emplace(key, 0);
    if (added) {
      if (names_.size() - lineNames_ == static_cast<size_t>(kLargestIndex)) {
        codes_.erase(found);
        Refuse(literalStart_, TooManyVariables(Quoted(LiteralText(literalStart_))));
        return 0;
      }
      names_.push_back(name);
      found->second = static_cast<int16_t>(names_.size() - lineNames_);
    }
    return found->second;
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
    return AddToLongClause(literal, count);
  }

  // Add for a clause of count literals, kSearched or more.
  [[gnu::noinline]] bool AddToLongClause(Literal literal, size_t count) {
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
      if (item_ == Item::NameIndex) return Refuse(at, MissingNameIndex(Quoted(Prefix(at))));
      if ((item_ == Item::Digits || item_ == Item::Name) && !EndLiteral()) return false;
      EndClause();
    }
    if (clausesInLine_ > 0) {
      formulaEnds_.push_back(clauseEnds_.size());
      namesEnds_.push_back(names_.size());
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
    lineLiterals_ = literals_.size();
    lineNames_ = names_.size();
    named_ = false;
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
  // The literal from its start on, as far as letters, digits and "_" go.
  std::string_view WordText() const {
    size_t end = literalStart_ + CharacterAt(text_, literalStart_).length;
    while (end < text_.size()) {
      const Character c = CharacterAt(text_, end);
      if (c.length == 0 || !(c.kind == Kind::Letter || c.kind == Kind::X || c.kind == Kind::Digit ||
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
  bool quick_;                 // clauses of the usual shape are read by ReadPlain
  size_t spacesFrom_ = 0;      // where the spaces at the end of the text begin
  size_t separatorsFrom_ = 0;  // where its spaces and commas at the end begin
  std::vector<Literal>& literals_;
  std::vector<size_t>& clauseEnds_;
  std::vector<size_t>& formulaEnds_;
  std::vector<VariableName>& names_;
  std::vector<size_t>& namesEnds_;
  std::optional<Refusal>& refusal_;

  // The line.
  size_t lineStart_ = 0;
  int32_t line_ = 1;
  size_t firstContent_ = kNone;  // the first character that is no blank
  size_t clausesInLine_ = 0;
  Where where_ = Where::Top;
  size_t lineLiterals_ = 0;  // where the line's literals begin in literals_
  // A line with names: its names begin at lineNames_ in names_, and codes_
  // holds the number of each of its variables by key (see CodeOf).
  bool named_ = false;
  size_t lineNames_ = 0;
  std::unordered_map<int32_t, int16_t> codes_;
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
  char letter_ = 0;    // of a name; 0 for an index
  int32_t index_ = 0;  // kLargestIndex + 1 at most, however many digits; -1 for none yet
};

}  // namespace

// The one way into the clauses of a FormulaSet.
struct FormulaReader {
  static ReadFormulas Read(std::string_view text, bool quick) {
    ReadFormulas read;
    FormulaSet& set = read.formulas;
    FormulaReaderImpl(text, quick, set.literals_, set.clauseEnds_, set.formulaEnds_, set.names_,
                      set.namesEnds_, read.refusal)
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

namespace {

// What each plain character of an accepted text becomes in the formula box,
// by a table: up to two characters to show (x upper-cased, a comma with its
// blank, a blank dropped), or, for the end of a line and the characters of
// more than one byte, a case of its own.
struct InBox {
  char shown[2];
  uint8_t count;  // of the characters to show, 0 to 2
  bool special;
};
constexpr std::array<InBox, 256> kInBox = [] {
  std::array<InBox, 256> inBox{};
  for (int c = 0; c < 256; ++c) {
    const auto at = static_cast<size_t>(c);
    if (c >= 128) {
      inBox[at] = {{0, 0}, 0, true};
      continue;
    }
    switch (kAsciiKinds[at]) {
      case Kind::Blank:
        inBox[at] = {{0, 0}, 0, false};
        break;
      case Kind::Comma:
        inBox[at] = {{',', ' '}, 2, false};
        break;
      case Kind::X:
        inBox[at] = {{'X', 0}, 1, false};
        break;
      case Kind::LineEnd:
        inBox[at] = {{0, 0}, 0, true};
        break;
      default:
        inBox[at] = {{static_cast<char>(c), 0}, 1, false};
        break;
    }
  }
  return inBox;
}();

}  // namespace

std::string ShownFormulas(std::string_view typed) {
  // Each character is written as its entry's two characters, of which the
  // count stand: fewer branches than a case for each kind of character.
  // The string is made long enough for the worst of the next stretch of
  // the text before it is read (two characters a byte, and a line break).
  constexpr size_t kStretch = 1 << 14;
  std::string shown;
  shown.resize(typed.size() + typed.size() / 4 + 2 * kStretch + 8);
  size_t n = 0;
  bool lineShown = false;  // the line has a character shown: the line break follows it
  const auto breakLine = [&] {
    if (!lineShown && n != 0) {
      shown[n++] = '\r';
      shown[n++] = '\n';
    }
    lineShown = true;
  };
  for (size_t from = 0; from < typed.size();) {
    const size_t to = std::min(typed.size(), from + kStretch);
    if (shown.size() - n < 2 * kStretch + 8) shown.resize(2 * shown.size() + 2 * kStretch + 8);
    char* const out = shown.data();
    size_t at = from;
    while (at < to) {
      if (lineShown) {
        // Behind a line's first shown character, until the next special
        // one: the run of plain characters, without the test for the line
        // break (lines-40000 in 0.7 of the time).
        while (at < to) {
          const InBox entry = kInBox[static_cast<unsigned char>(typed[at])];
          if (entry.special) break;
          std::memcpy(out + n, entry.shown, 2);
          n += entry.count;
          ++at;
        }
        if (at == to) break;
      }
      const InBox entry = kInBox[static_cast<unsigned char>(typed[at])];
      if (entry.special) [[unlikely]] {
        if (typed[at] == '\n') {
          lineShown = false;
          ++at;
          continue;
        }
        const Character c = CharacterAt(typed, at);
        if (c.kind == Kind::Sign || c.kind == Kind::Digit) {
          breakLine();
          out[n++] = c.kind == Kind::Sign ? '-' : static_cast<char>('0' + c.digit);
        }
        at += std::max<size_t>(c.length, 1);
        continue;
      }
      if (entry.count != 0) breakLine();
      std::memcpy(out + n, entry.shown, 2);
      n += entry.count;
      ++at;
    }
    from = at;  // a character of several bytes may reach past to
  }
  shown.resize(n);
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
