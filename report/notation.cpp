#include "report/notation.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "clause/limits.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {
namespace {

// The two notations differ only in their texts (texts::FormulaNotation and
// texts::ClauseSetNotation); the wrap counter and its limits are shared.
// The counter counts the literals written since the last wrap (in the
// formula also each empty clause) across clause boundaries, a literal whose
// index has three digits or more as two, since it takes about twice the
// room (so does a name with such an index, and a word counts one for each
// three characters it begins): a wrap follows the separator
// after a literal that brings it above 14 inside a clause, or the separator
// between two clauses once it is above 11. A clause's last literal is never
// tested, so the text never ends in a wrap.
using texts::ClauseSetNotation;
using texts::FormulaNotation;

constexpr int kWrapInside = 14;
constexpr int kWrapBetween = 11;
constexpr size_t kMostDigits = 5;  // of a magnitude of at most 32768

// The longest text of a variable written by an index, "X_{32768}", and of
// a name: "p_{32767}", or a word of underscores only in "\mathit{...}".
constexpr size_t kMostIndexed = texts::kPlainLiteral.size() + kMostDigits + texts::kIndexEnd.size();
constexpr size_t kMostNamed =
    std::max(1 + texts::kNameIndex.size() + kMostDigits + texts::kIndexEnd.size(),
             texts::kWordStart.size() + kLongestWord * texts::kWordUnderscore.size() +
                 texts::kWordEnd.size());

// Copies text to at; returns where it ends.
char* Copy(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

// The decimal digits of magnitude, 0 to 32768, at at.
char* Digits(char* at, unsigned magnitude) {
  return std::to_chars(at, at + kMostDigits, magnitude).ptr;
}

// The variable of name: "X_{5}", "p", "p_{1}" or "\mathit{has\_friends}"; a
// formula's name may be a Greek letter's command, "\varphi_{1}".
char* PutVariable(char* at, const VariableName& name) {
  if (name.word.empty()) {
    at = Copy(at, texts::kPlainLiteral);
  } else if (name.word.size() == 1 || name.word[0] == '\\') {
    // A letter, or a Greek letter's command, which names a formula.
    at = Copy(at, name.word);
    if (name.index < 0) return at;
    at = Copy(at, texts::kNameIndex);
  } else {
    at = Copy(at, texts::kWordStart);
    for (const char c : name.word) {
      if (c == '_') {
        at = Copy(at, texts::kWordUnderscore);
      } else {
        *at++ = c;
      }
    }
    return Copy(at, texts::kWordEnd);
  }
  return Copy(Digits(at, static_cast<unsigned>(name.index)), texts::kIndexEnd);
}

// What a variable of name counts towards the wrap counter: a word one for
// each three characters begun, a name with an index above 99 two, any
// other one.
int WeightOf(const VariableName& name) {
  if (name.word.size() > 1) return static_cast<int>((name.word.size() + 2) / 3);
  return 1 + (name.index > 99);
}

// The literals of a formula without names: "\neg " for a negative one,
// then "X_{", the magnitude's digits and "}"; |-32768| is 32768. A literal
// counts 2 towards the wrap counter outside -99 to 99. Most of a clause set
// is such literals.
struct IndexedLiterals {
  static size_t Room(Literal) { return texts::kNegation.size() + kMostIndexed; }
  static char* Put(char* at, Literal literal) {
    // Each text copied on its own: one of two texts of different lengths,
    // chosen first, would be copied at a length known only then.
    if (literal < 0) at = Copy(at, texts::kNegation);
    at = Copy(at, texts::kPlainLiteral);
    const int magnitude = literal < 0 ? -literal : literal;
    return Copy(Digits(at, static_cast<unsigned>(magnitude)), texts::kIndexEnd);
  }
  static int Weight(Literal literal) { return 1 + (static_cast<unsigned>(literal + 99) > 198u); }
};

// The literals of a formula with names, counted by WeightOf.
struct NamedLiterals {
  const VariableName* names;
  const VariableName& NameOf(Literal literal) const {
    return names[(literal < 0 ? -literal : literal) - 1];
  }
  size_t Room(Literal) const { return texts::kNegation.size() + kMostNamed; }
  char* Put(char* at, Literal literal) const {
    if (literal < 0) at = Copy(at, texts::kNegation);
    return PutVariable(at, NameOf(literal));
  }
  int Weight(Literal literal) const { return WeightOf(NameOf(literal)); }
};

// A text being made in a string, written as a TextWriter is written; the
// string keeps its room from one text to the next.
class StringOut {
 public:
  explicit StringOut(std::string& text) : text_(text) {}
  char* Room(size_t room) {
    if (text_.size() - size_ < room) text_.resize(std::max(2 * text_.size(), size_ + room));
    return text_.data() + size_;
  }
  void Advance(const char* end) { size_ = static_cast<size_t>(end - text_.data()); }
  void Put(std::string_view piece) { Advance(Copy(Room(piece.size()), piece)); }
  std::string_view View() const { return {text_.data(), size_}; }

 private:
  std::string& text_;
  size_t size_ = 0;
};

// One line of notation N, written to out: the clauses of a set with the
// separators between them and the wraps the counter asks for.
template <typename N, typename Out>
class NotationLine {
 public:
  NotationLine(Out& out, const VariableNames& names)
      : out_(out), names_(names.empty() ? nullptr : names.data()) {
    out_.Put(N::kStart);
  }

  void PutClause(const Klausel& clause) {
    if (names_ == nullptr) {
      PutClause(clause, IndexedLiterals{});
    } else {
      PutClause(clause, NamedLiterals{names_});
    }
  }

  // The wrap counter before the next clause.
  int Counter() const { return counter_; }

  void End() {
    if (written_ == 0) out_.Put(N::kNoClauses);
    out_.Put(N::kEnd);
  }

 private:
  // A clause is written into room taken for a part of it at a time, with
  // its ends and the separator before it, so that a short clause takes the
  // writer's room once; where the writing stands and the counter are held
  // in locals, which a character stored could otherwise alias.
  static constexpr size_t kEndsRoom =
      std::max(N::kOpen.size(), N::kOpenSingle.size() + N::kEmptyClause.size()) +
      std::max(N::kClose.size(), N::kCloseSingle.size());
  static constexpr size_t kPartRoom = 1024;
  static constexpr size_t kSeparatorRoom = N::kLiteralSeparator.size() + N::kWrap.size();
  static constexpr size_t kFirstRoom = N::kClauseSeparator.size() + N::kWrap.size() + kPartRoom;
  static_assert(kFirstRoom <= TextWriter::kMostRoom);

  template <typename Literals>
  void PutClause(const Klausel& clause, const Literals& literals) {
    char* at = out_.Room(kFirstRoom);
    const char* end = at + kFirstRoom;  // of the room taken
    int counter = counter_;
    if (written_++ > 0) {
      at = Copy(at, N::kClauseSeparator);
      if (counter > kWrapBetween) {
        at = Copy(at, N::kWrap);
        counter = 0;
      }
    }
    const int count = clause.Count();
    if (count == 0) {
      at = Copy(at, N::kOpenSingle);
      at = Copy(at, N::kEmptyClause);
      at = Copy(at, N::kCloseSingle);
      if (N::kEmptyClauseCounts) ++counter;
      counter_ = counter;
      out_.Advance(at);
      return;
    }
    at = count > 1 ? Copy(at, N::kOpen) : Copy(at, N::kOpenSingle);
    const Literal* const last = clause.end() - 1;
    for (const Literal* literal = clause.begin();; ++literal) {
      const size_t room = literals.Room(*literal) + kSeparatorRoom + kEndsRoom;
      if (static_cast<size_t>(end - at) < room) {
        out_.Advance(at);
        at = out_.Room(std::max(room, kPartRoom));
        end = at + std::max(room, kPartRoom);
      }
      at = literals.Put(at, *literal);
      counter += literals.Weight(*literal);
      if (literal == last) break;
      at = Copy(at, N::kLiteralSeparator);
      if (counter > kWrapInside) {
        at = Copy(at, N::kWrap);
        counter = 0;
      }
    }
    at = count > 1 ? Copy(at, N::kClose) : Copy(at, N::kCloseSingle);
    counter_ = counter;
    out_.Advance(at);
  }

  Out& out_;
  const VariableName* names_;  // null for a formula of indices only
  int counter_ = 0;            // the wrap counter
  int written_ = 0;            // clauses
};

template <typename N, typename Out>
void PutNotation(Out& out, const Klauseln& klauseln) {
  NotationLine<N, Out> line(out, klauseln.Names());
  for (const Klausel& clause : klauseln) line.PutClause(clause);
  line.End();
}

template <typename N>
std::string NotationText(const Klauseln& klauseln) {
  std::string text;
  StringOut out(text);
  PutNotation<N>(out, klauseln);
  text.resize(out.View().size());
  return text;
}

}  // namespace

std::string VariableText(const VariableNames& names, Literal positive) {
  char text[std::max(kMostIndexed, kMostNamed)];
  const VariableName name =
      names.empty() ? VariableName{"", positive} : names[static_cast<size_t>(positive) - 1];
  return std::string(text, PutVariable(text, name));
}

std::string FormulaText(const Klauseln& klauseln) {
  return NotationText<FormulaNotation>(klauseln);
}

std::string ClauseSetText(const Klauseln& klauseln) {
  return NotationText<ClauseSetNotation>(klauseln);
}

void PutFormulaLine(TextWriter& out, const Klauseln& klauseln) {
  PutNotation<FormulaNotation>(out, klauseln);
  out.Put(STD::kLineBreak);
}

std::string TypedFormulaText(std::span<const TypedItem> typed, const VariableNames& names) {
  using texts::TypedNotation;
  using Item = TypedItem::Kind;
  std::string text(TypedNotation::kStart);
  char literal[texts::kNegation.size() + std::max(kMostIndexed, kMostNamed)];
  int counter = 0;
  for (size_t k = 0; k < typed.size(); ++k) {
    const TypedItem& item = typed[k];
    bool connective = false;
    switch (item.kind) {
      case Item::Variable:
        if (names.empty()) {
          text.append(literal, IndexedLiterals::Put(literal, item.literal));
          counter += IndexedLiterals::Weight(item.literal);
        } else {
          const NamedLiterals named{names.data()};
          text.append(literal, named.Put(literal, item.literal));
          counter += named.Weight(item.literal);
        }
        break;
      case Item::Not:
        text += TypedNotation::kNot;
        break;
      case Item::True:
        text += TypedNotation::kTrue;
        ++counter;
        break;
      case Item::False:
        text += TypedNotation::kFalse;
        ++counter;
        break;
      case Item::One:
        text += TypedNotation::kOne;
        ++counter;
        break;
      case Item::Zero:
        text += TypedNotation::kZero;
        ++counter;
        break;
      case Item::EmptySet:
        text += TypedNotation::kEmptySet;
        ++counter;
        break;
      case Item::And:
        text += TypedNotation::kAnd;
        connective = true;
        break;
      case Item::Or:
        text += TypedNotation::kOr;
        connective = true;
        break;
      case Item::Implies:
        text += TypedNotation::kImplies;
        connective = true;
        break;
      case Item::ImpliedBy:
        text += TypedNotation::kImpliedBy;
        connective = true;
        break;
      case Item::Open:
        text += TypedNotation::kOpen;
        break;
      case Item::Close:
        text += TypedNotation::kClose;
        break;
      case Item::SetOpen:
        text += TypedNotation::kSetOpen;
        break;
      case Item::SetSeparator:
        text += TypedNotation::kSetSeparator;
        connective = true;
        break;
      case Item::SetClose:
        text += TypedNotation::kSetClose;
        break;
    }
    // No wrap where only closing parentheses follow (behind an empty
    // conclusion): the text never ends in one.
    if (connective && counter > kWrapInside &&
        std::any_of(typed.begin() + static_cast<long>(k) + 1, typed.end(),
                    [](const TypedItem& next) { return next.kind != Item::Close; })) {
      text += TypedNotation::kWrap;
      counter = 0;
    }
  }
  text += TypedNotation::kEnd;
  return text;
}

void ClauseSetWriter::Forget() {
  // The lines keep their memory for the next formula's.
  for (Line& line : lines_) line.sameTail = 0;
  writings_ = 0;
  lastLength_ = 0;
}

void ClauseSetWriter::PutLine(TextWriter& out, const Klauseln& klauseln, int16_t sameTail) {
  ++writings_;
  const int16_t count = klauseln.ClauseCount();
  sameTail = std::min(sameTail, count);
  for (Line& line : lines_) line.sameTail = std::min(line.sameTail, sameTail);
  const size_t before = out.Written();
  if (count >= kWorthKeeping && sameTail >= count / 2 && lastLength_ <= kLongestKept) {
    if (!CopiedFromKept(out, klauseln)) {
      // The line is kept in place of one that holds nothing of the set any
      // more, or else of the one copied from longest ago.
      Line* oldest = &lines_[0];
      for (Line& line : lines_) {
        if (line.sameTail == 0 || line.used < oldest->used) oldest = &line;
        if (line.sameTail == 0) break;
      }
      std::swap(*oldest, scratch_);
      oldest->sameTail = count;
      oldest->used = writings_;
    }
    out.Put(ClauseSetNotation::kEnd);
  } else {
    PutNotation<ClauseSetNotation>(out, klauseln);
  }
  out.Put(STD::kLineBreak);
  lastLength_ = out.Written() - before;
}

// Writes the set without its end to out, through scratch_, as far as it
// differs from every kept line and then the rest of the one it reaches;
// returns whether it reached one. When it did not, scratch_ holds the line
// with the mark of each clause.
bool ClauseSetWriter::CopiedFromKept(TextWriter& out, const Klauseln& klauseln) {
  const int16_t count = klauseln.ClauseCount();
  // The first clause from which on each kept line holds the rest of the
  // set; never the set's first, which has no separator before it, nor the
  // line's first.
  std::array<int16_t, kKeptLines> from{};
  int16_t earliest = count;
  for (size_t k = 0; k < kKeptLines; ++k) {
    const Line& kept = lines_[k];
    const auto shared = std::min({kept.sameTail, static_cast<int16_t>(kept.marks.size() - 1),
                                  static_cast<int16_t>(count - 1)});
    from[k] = shared > 0 ? static_cast<int16_t>(count - shared) : count;
    earliest = std::min(earliest, from[k]);
  }
  scratch_.marks.clear();
  StringOut text(scratch_.text);
  NotationLine<ClauseSetNotation, StringOut> line(text, klauseln.Names());
  const Klausel* const clauses = klauseln.begin();
  for (int16_t j = 0; j < count; ++j) {
    const ClauseMark mark{text.View().size(), std::min(line.Counter(), kWrapBetween + 1)};
    if (j >= earliest) {
      for (size_t k = 0; k < kKeptLines; ++k) {
        Line& kept = lines_[k];
        if (j < from[k]) continue;
        const ClauseMark& there = kept.marks[kept.marks.size() - static_cast<size_t>(count - j)];
        if (there.counter != mark.counter) continue;
        out.Put(text.View());
        out.Put(std::string_view(kept.text).substr(there.at, kept.length - there.at));
        kept.used = writings_;
        ++copied_;
        return true;
      }
    }
    scratch_.marks.push_back(mark);
    line.PutClause(clauses[j]);
  }
  scratch_.length = text.View().size();
  out.Put(text.View());
  return false;
}

}  // namespace quarnelle
