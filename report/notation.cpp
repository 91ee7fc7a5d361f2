#include "report/notation.hpp"

#include <algorithm>
#include <charconv>
#include <cstring>
#include <string_view>

#include "clause/limits.hpp"
#include "report/long_lines.hpp"
#include "report/report_texts.hpp"
#include "report/tex_widths.hpp"

namespace quarnelle {
namespace {

// The two notations differ only in their texts (texts::FormulaNotation and
// texts::ClauseSetNotation) and the widths of their pieces (WidthsOf); the
// wrap counter and its limits are shared. The counter counts the literals
// written since the last wrap (in the formula also each empty clause)
// across clause boundaries, a literal whose index has three digits or more
// as two, since it takes about twice the room (so does a name with such an
// index, and a word as many as its width takes of the widest literal that
// counts one, WeightOf): a wrap follows the separator after a literal that
// brings it above 14 inside a clause, or the separator between two clauses
// once it is above 11. A clause's last literal is never tested, so the
// text never ends in a wrap.
//
// The counter keeps a line of literals within the text width, but not a
// line of wide ones: so a wrap also follows a separator where the line
// would otherwise run past the text width before the next place a wrap
// can go (tex_widths.hpp). TeX breaks no line of the clause set, so there
// a line is held to the width always. A formula it breaks at its
// connectives; there only a line with a word is held to it, since TeX can
// set one line of long words only as one line: the line before a break
// after a word would be too short to stretch to the width.
using tex::Width;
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

// What the pieces of a notation add to the width of a line: the texts of
// texts::FormulaNotation and texts::ClauseSetNotation as TeX sets them, a
// space that can shrink to nothing counting nothing.
template <typename N>
struct WidthsOf;
template <>
struct WidthsOf<FormulaNotation> {
  static constexpr Width kStart = 0;
  static constexpr Width kOpen = tex::kParenthesis;
  static constexpr Width kClose = tex::kParenthesis;
  static constexpr Width kOpenSingle = 0;
  static constexpr Width kCloseSingle = 0;
  static constexpr Width kLiteralSeparator = tex::kConnective;
  static constexpr Width kClauseSeparator = tex::kConnective;
  static constexpr Width kAfterSeparator = 0;
  static constexpr Width kEmptyClause = tex::kBoldZero;
  static constexpr Width kEnd = 0;
  static constexpr bool kCommaSeparates = false;
  static constexpr bool kBreaksItself = true;
};
template <>
struct WidthsOf<ClauseSetNotation> {
  static constexpr Width kStart = tex::kBrace;
  static constexpr Width kOpen = tex::kBrace;
  static constexpr Width kClose = tex::kBrace;
  static constexpr Width kOpenSingle = tex::kBrace;
  static constexpr Width kCloseSingle = tex::kBrace;
  static constexpr Width kLiteralSeparator = tex::kComma;
  static constexpr Width kClauseSeparator = tex::kComma;
  static constexpr Width kAfterSeparator = tex::kAfterComma;  // before what follows on the line
  static constexpr Width kEmptyClause = 0;
  static constexpr Width kEnd = tex::kBrace;
  static constexpr bool kCommaSeparates = true;
  static constexpr bool kBreaksItself = false;
};

// A clause as the clause set writes it, on its own, in the sentence that
// names a clause of more than one positive literal: "$\{p,\:q\}$". TeX
// breaks it nowhere, and it stands after the sentence's start, which
// counts as its start.
struct OneClauseNotation : ClauseSetNotation {
  static constexpr std::string_view kStart = "$";
  static constexpr std::string_view kEnd = "$";
};
template <>
struct WidthsOf<OneClauseNotation> : WidthsOf<ClauseSetNotation> {
  static constexpr Width kStart = tex::kNotHornClauseLead;
  static constexpr Width kEnd = 0;
};

// An arrow with the space on either side, which does not shrink.
constexpr Width kImpliesWidth = tex::kArrow + 2 * tex::kBesideArrow;

// The width of "\neg X_{99}", the widest literal that counts one: a word
// counts as many of it as it takes with a negation before it.
constexpr Width kCountedWidth = tex::kNegation + tex::IndexedWidth(99);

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
  } else if (!name.IsWord()) {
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

// What a variable of name counts towards the wrap counter: a word as many
// as kCountedWidth goes into its width with a negation, a name with an
// index above 99 two, any other one.
int WeightOf(const VariableName& name) {
  if (name.IsWord()) {
    const Width width = tex::kNegation + tex::WordWidth(name.word);
    return (width + kCountedWidth - 1) / kCountedWidth;
  }
  return 1 + (name.index > 99);
}

// The literals of a formula without names: "\neg " for a negative one,
// then "X_{", the magnitude's digits and "}"; |-32768| is 32768. A literal
// counts 2 towards the wrap counter outside -99 to 99. Most of a clause set
// is such literals.
struct IndexedLiterals {
  // The widest of these literals with its negation, "\neg X_{32768}".
  static constexpr Width kWidest = tex::kNegation + tex::IndexedWidth(32768);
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
  static constexpr bool kWords = false;
  static Width WidthOf(Literal literal, bool /*beforeComma*/) {
    const int magnitude = literal < 0 ? -literal : literal;
    return (literal < 0 ? tex::kNegation : 0) + tex::IndexedWidth(static_cast<unsigned>(magnitude));
  }
  static bool IsWord(Literal) { return false; }
};

// The literals of a formula with names, counted by WeightOf; Words: whether
// a name may be a word.
template <bool Words>
struct NamedLiterals {
  // The widest literal with a name: a negated word of 32 W, wider than any
  // letter with an index.
  static constexpr Width kWidest = tex::kNegation + tex::kWidestWord;
  static constexpr bool kWords = Words;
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
  Width WidthOf(Literal literal, bool beforeComma) const {
    return (literal < 0 ? tex::kNegation : 0) + tex::VariableWidth(NameOf(literal), beforeComma);
  }
  bool IsWord(Literal literal) const { return Words && NameOf(literal).IsWord(); }
};

// Whether one of names is a word.
bool AnyWord(std::span<const VariableName> names) {
  return std::any_of(names.begin(), names.end(),
                     [](const VariableName& name) { return name.IsWord(); });
}

// A text being made in a string, written as a TextWriter is written; the
// string keeps its room from one text to the next. With breaks, it notes
// there where the blanks marked stand (long_lines.hpp).
class StringOut {
 public:
  // From size on; the caller gives text the size of View afterwards.
  explicit StringOut(std::string& text, std::vector<size_t>* breaks = nullptr, size_t size = 0)
      : text_(text), breaks_(breaks), size_(size) {}
  char* Room(size_t room) {
    if (text_.size() - size_ < room) text_.resize(std::max(2 * text_.size(), size_ + room));
    return text_.data() + size_;
  }
  void Advance(const char* end) { size_ = static_cast<size_t>(end - text_.data()); }
  void Put(std::string_view piece) { Advance(Copy(Room(piece.size()), piece)); }
  std::string_view View() const { return {text_.data(), size_}; }
  void Mark(const char* blank) {
    if (breaks_ != nullptr) breaks_->push_back(static_cast<size_t>(blank - text_.data()));
  }

 private:
  std::string& text_;
  std::vector<size_t>* breaks_;
  size_t size_;
};

// Where the wrap state stands before a clause: the counter, and the width
// of the line since the last wrap.
struct WrapState {
  int counter = 0;
  Width width = 0;
  bool word = false;  // the line since the last wrap holds a word
};

// One line of notation N, written to out: the clauses of a set with the
// separators between them and the wraps the counter and the width ask for.
// To an out that takes marks, the line marks the blank of each wrap, where
// a line too long for TeX may break (long_lines.hpp).
template <typename N, typename Out>
class NotationLine {
 public:
  using W = WidthsOf<N>;

  // For a set of clauses clauses.
  NotationLine(Out& out, const VariableNames& names, int clauses)
      : out_(out),
        names_(names.empty() ? nullptr : names.data()),
        // Only a word holds a line that TeX breaks to the width.
        words_(!W::kBreaksItself || AnyWord(names)),
        clauses_(clauses) {
    out_.Put(N::kStart);
    state_.width = W::kStart;
  }

  void PutClause(const Klausel& clause) {
    if (names_ == nullptr) {
      PutClause(clause, IndexedLiterals{});
    } else if (words_) {
      PutClause(clause, NamedLiterals<true>{names_});
    } else {
      PutClause(clause, NamedLiterals<false>{names_});
    }
  }

  // The wrap state before the next clause.
  const WrapState& State() const { return state_; }

  void End() {
    if (written_ == 0) out_.Put(N::kNoClauses);
    out_.Put(N::kEnd);
  }

 private:
  // A clause is written into room taken for a part of it at a time, with
  // its ends and the separator before it, so that a short clause takes the
  // writer's room once; where the writing stands and the wrap state are
  // held in locals, which a character stored could otherwise alias.
  static constexpr size_t kEndsRoom =
      std::max(N::kOpen.size(), N::kOpenSingle.size() + N::kEmptyClause.size()) +
      std::max(N::kClose.size(), N::kCloseSingle.size());
  static constexpr size_t kPartRoom = 1024;
  static constexpr size_t kSeparatorRoom = N::kLiteralSeparator.size() + N::kWrap.size();
  static constexpr size_t kFirstRoom = N::kClauseSeparator.size() + N::kWrap.size() + kPartRoom;
  static_assert(kFirstRoom <= TextWriter::kMostRoom);
  // The blank of the wrap that a line break may take the place of.
  static constexpr size_t kWrapBlank = N::kWrap.rfind(' ');
  static_assert(kWrapBlank != std::string_view::npos);

  // The widest that can stand from a separator to the next place of a
  // wrap: a literal and the ends around it.
  template <typename Literals>
  static constexpr Width kMostAhead =
      W::kAfterSeparator + W::kOpen + Literals::kWidest + W::kLiteralSeparator + W::kClose +
      W::kClauseSeparator + W::kEnd;

  // What stands from a separator to the next place of a wrap, where the
  // literal at literal of a clause of count literals up to last comes next:
  // the literal and its separator, or the end of its clause and what
  // follows that, the next clause's separator or the end of the set.
  template <typename Literals>
  Width Ahead(const Literals& literals, const Literal* literal, const Literal* last,
              int count) const {
    const Width width = literals.WidthOf(*literal, W::kCommaSeparates && literal != last);
    if (literal != last) return width + W::kLiteralSeparator;
    return width + (count > 1 ? W::kClose : W::kCloseSingle) +
           (written_ == clauses_ ? W::kEnd : W::kClauseSeparator);
  }

  // Whether the line since the last wrap, at state, runs past the text
  // width unless a wrap comes before what stands ahead; aheadWord: that
  // holds a word.
  static bool TooWide(const WrapState& state, Width ahead, bool aheadWord) {
    if (W::kBreaksItself && !state.word && !aheadWord) return false;
    return state.width + W::kAfterSeparator + ahead > tex::kTextWidth;
  }

  // After a separator: the wrap when the counter is above limit or the
  // line would be too wide, which tooWide tells, asked only when it may be
  // (Literals, the kind of the line's literals, tells whether its width
  // counts).
  template <typename Literals, typename TooWideAhead>
  char* WrapOrGoOn(char* at, WrapState& state, int limit, TooWideAhead tooWide) {
    if (state.counter > limit ||
        (kHeldToTheWidth<Literals> && state.width > tex::kTextWidth - kMostAhead<Literals> &&
         tooWide(state))) {
      if constexpr (requires { out_.Mark(at); }) out_.Mark(at + kWrapBlank);
      state = WrapState{};
      return Copy(at, N::kWrap);
    }
    if constexpr (kHeldToTheWidth<Literals>) state.width += W::kAfterSeparator;
    return at;
  }

  // Whether the width of the line can make a wrap: in a line that TeX
  // breaks, only with words.
  template <typename Literals>
  static constexpr bool kHeldToTheWidth = !W::kBreaksItself || Literals::kWords;

  template <typename Literals>
  void PutClause(const Klausel& clause, const Literals& literals) {
    char* at = out_.Room(kFirstRoom);
    const char* end = at + kFirstRoom;  // of the room taken
    WrapState state = state_;
    const int count = clause.Count();
    const Literal* const first = clause.begin();
    const Literal* const last = clause.end() - 1;
    if (written_++ > 0) {
      at = Copy(at, N::kClauseSeparator);
      if constexpr (kHeldToTheWidth<Literals>) state.width += W::kClauseSeparator;
      at = WrapOrGoOn<Literals>(at, state, kWrapBetween, [&](const WrapState& now) {
        if (count == 0) {
          return TooWide(now,
                         W::kOpenSingle + W::kEmptyClause + W::kCloseSingle +
                             (written_ == clauses_ ? W::kEnd : W::kClauseSeparator),
                         false);
        }
        return TooWide(
            now, (count > 1 ? W::kOpen : W::kOpenSingle) + Ahead(literals, first, last, count),
            literals.IsWord(*first));
      });
    }
    if (count == 0) {
      at = Copy(at, N::kOpenSingle);
      at = Copy(at, N::kEmptyClause);
      at = Copy(at, N::kCloseSingle);
      if constexpr (kHeldToTheWidth<Literals>) {
        state.width += W::kOpenSingle + W::kEmptyClause + W::kCloseSingle;
      }
      if (N::kEmptyClauseCounts) ++state.counter;
      state_ = state;
      out_.Advance(at);
      return;
    }
    at = count > 1 ? Copy(at, N::kOpen) : Copy(at, N::kOpenSingle);
    if constexpr (kHeldToTheWidth<Literals>) state.width += count > 1 ? W::kOpen : W::kOpenSingle;
    for (const Literal* literal = first;; ++literal) {
      const size_t room = literals.Room(*literal) + kSeparatorRoom + kEndsRoom;
      if (static_cast<size_t>(end - at) < room) {
        out_.Advance(at);
        at = out_.Room(std::max(room, kPartRoom));
        end = at + std::max(room, kPartRoom);
      }
      at = literals.Put(at, *literal);
      state.counter += literals.Weight(*literal);
      if constexpr (kHeldToTheWidth<Literals>) {
        state.width += literals.WidthOf(*literal, W::kCommaSeparates && literal != last);
        state.word = state.word || literals.IsWord(*literal);
      }
      if (literal == last) break;
      at = Copy(at, N::kLiteralSeparator);
      if constexpr (kHeldToTheWidth<Literals>) state.width += W::kLiteralSeparator;
      at = WrapOrGoOn<Literals>(at, state, kWrapInside, [&](const WrapState& now) {
        return TooWide(now, Ahead(literals, literal + 1, last, count), literals.IsWord(literal[1]));
      });
    }
    at = count > 1 ? Copy(at, N::kClose) : Copy(at, N::kCloseSingle);
    if constexpr (kHeldToTheWidth<Literals>) state.width += count > 1 ? W::kClose : W::kCloseSingle;
    state_ = state;
    out_.Advance(at);
  }

  Out& out_;
  const VariableName* names_;  // null for a formula of indices only
  bool words_;                 // a name may be a word, where that counts
  int clauses_;                // of the set
  WrapState state_;
  int written_ = 0;  // clauses
};

template <typename N, typename Out>
void PutNotation(Out& out, const Klauseln& klauseln) {
  NotationLine<N, Out> line(out, klauseln.Names(), klauseln.ClauseCount());
  for (const Klausel& clause : klauseln) line.PutClause(clause);
  line.End();
}

// Whether the line of notation N for klauseln may be longer than
// kLongestLine: whether what its clauses and literals may take at most,
// each with a separator and a wrap, comes to more.
template <typename N>
bool MayBeLong(const Klauseln& klauseln) {
  constexpr size_t kLiteral = texts::kNegation.size() + std::max(kMostIndexed, kMostNamed) +
                              N::kLiteralSeparator.size() + N::kWrap.size();
  constexpr size_t kClause = N::kClauseSeparator.size() + N::kWrap.size() + N::kOpen.size() +
                             N::kOpenSingle.size() + N::kEmptyClause.size() + N::kClose.size() +
                             N::kCloseSingle.size();
  size_t most = N::kStart.size() + N::kNoClauses.size() + N::kEnd.size();
  for (const Klausel& clause : klauseln) {
    most += kClause + static_cast<size_t>(clause.Count()) * kLiteral;
    if (most > kLongestLine) return true;
  }
  return false;
}

// Writes the line of notation N for klauseln to out, broken where it is too
// long for TeX. Out of line, so that the route of a short line, which the
// sets of most formulas take, stays as small as it was without it.
template <typename N>
[[gnu::noinline]] void PutLongNotationLine(TextWriter& out, const Klauseln& klauseln) {
  LongLineWriter line(out);
  PutNotation<N>(line, klauseln);
  line.End();
}

// Writes the line of notation N for klauseln to out.
template <typename N>
void PutNotationLine(TextWriter& out, const Klauseln& klauseln) {
  if (MayBeLong<N>(klauseln)) {
    PutLongNotationLine<N>(out, klauseln);
  } else {
    PutNotation<N>(out, klauseln);
  }
}

template <typename N>
std::string NotationText(const Klauseln& klauseln) {
  std::string text;
  std::vector<size_t> breaks;
  StringOut out(text, &breaks);
  PutNotation<N>(out, klauseln);
  const LinePart part{out.View(), breaks};
  return LongLineText({&part, 1});
}

// Implications of a Horn formula: each clause its premise's atoms and its
// conclusion, the atoms marking has marked underlined, joined by "\wedge ".
// As a line of the implication form, the line wraps as the formula does:
// the counter counts each atom and each constant, a wrap follows a premise's
// "\wedge " or the arrow once it is above 14, the "\wedge " between two
// implications once it is above 11, and, in a formula with words, a
// separator where the line would run past the text width before the next
// place a wrap can go. An underline takes no width. The marks change from
// round to round, the wraps do not: they stand where they stood in the
// line of no marks. An implication in a sentence is written whole, and its
// out marks the blank after each of its connectives, where a line too long
// for TeX may break.
//
// A line of the implication form is long wherever its formula is, in every
// round alike, so it breaks as it is written, without being held in
// memory first: once it has kLongestLine less kMostSegment bytes, at the
// blank of its next wrap, since no more than kMostSegment bytes come
// before the wrap after that one.
template <typename Literals, typename Out>
class ImplicationLine {
 public:
  using N = texts::ImplicationNotation;

  // With wraps, a line of the implication form to the writer out; without,
  // one implication to out, which takes marks.
  ImplicationLine(Out& out, const Literals& literals, const Marking* marking, bool wraps)
      : out_(out), literals_(literals), marking_(marking), wraps_(wraps) {
    if constexpr (requires { out_.Written(); }) lineStart_ = out_.Written();
  }

  // The implication of clause; last: no other follows it.
  void Put(const Klausel& clause, bool last) {
    char* at = out_.Room(kAroundImplication);
    if (written_++ > 0) {
      at = Copy(at, N::kSeparator);
      line_.width += tex::kConnective;
      Ahead ahead = AheadOfPremise(clause, 0);
      ahead.width += tex::kParenthesis;
      at = AfterSeparator(at, kWrapBetween, ahead);
    }
    at = Copy(at, N::kOpen);
    line_.width += tex::kParenthesis;
    const Literal* const end = clause.end();
    const Literal* literal = NextPremise(clause.begin(), end);
    if (literal == end) {
      at = Copy(at, N::kTrue);
      ++line_.counter;
      line_.width += tex::kDigit;
    }
    while (literal != end) {
      out_.Advance(at);
      at = PutAtom(out_.Room(literals_.Room(*literal) + kAroundAtom),
                   static_cast<Literal>(-*literal));
      literal = NextPremise(literal + 1, end);
      if (literal == end) break;
      at = Copy(at, N::kPremiseSeparator);
      line_.width += tex::kConnective;
      at = AfterSeparator(at, kWrapInside, AheadOfPremise(clause, literal - clause.begin()));
    }
    const Literal conclusion = Conclusion(clause);
    at = Copy(at, N::kImplies);
    line_.width += kImpliesWidth;
    const Width conclusionWidth =
        conclusion > 0 ? literals_.WidthOf(conclusion, false) : tex::kDigit;
    at = AfterSeparator(at, kWrapInside,
                        {conclusionWidth + tex::kParenthesis + (last ? 0 : tex::kConnective),
                         conclusion > 0 && literals_.IsWord(conclusion)});
    out_.Advance(at);
    at = out_.Room(literals_.Room(conclusion) + kAroundAtom + kAroundImplication);
    if (conclusion > 0) {
      at = PutAtom(at, conclusion);
    } else {
      at = Copy(at, N::kFalse);
      ++line_.counter;
      line_.width += tex::kDigit;
    }
    out_.Advance(Copy(at, N::kClose));
    line_.width += tex::kParenthesis;
  }

 private:
  static constexpr size_t kAroundAtom = N::kMarkedStart.size() + N::kMarkedEnd.size() +
                                        std::max(N::kPremiseSeparator.size(), N::kImplies.size()) +
                                        N::kWrap.size();
  static constexpr size_t kAroundImplication =
      N::kSeparator.size() + N::kWrap.size() + N::kOpen.size() + N::kClose.size() +
      std::max(N::kTrue.size(), N::kFalse.size()) + N::kImplies.size() + N::kWrap.size();
  static_assert(kAroundImplication + kAroundAtom <= TextWriter::kMostRoom);
  // The most from one wrap to the next: the counter wraps after at most 16
  // atoms or constants, each with what stands around it.
  static constexpr size_t kMostSegment =
      16 * (texts::kNegation.size() + std::max(kMostIndexed, kMostNamed) + kAroundAtom +
            kAroundImplication);
  static_assert(kMostSegment < kLongestLine / 2);
  static constexpr size_t kWrapBlank = N::kWrap.rfind(' ');
  static constexpr size_t kBlankAfter = N::kImplies.size() - 1;  // of each connective
  static_assert(N::kImplies.back() == ' ' && N::kPremiseSeparator.back() == ' ' &&
                N::kSeparator.back() == ' ');

  static const Literal* NextPremise(const Literal* literal, const Literal* end) {
    while (literal != end && *literal > 0) ++literal;
    return literal;
  }
  static Literal Conclusion(const Klausel& clause) {
    for (const Literal literal : clause) {
      if (literal > 0) return literal;
    }
    return 0;
  }

  // What stands from a separator to the next place of a wrap, and whether
  // it holds a word.
  struct Ahead {
    Width width;
    bool word = false;
  };

  // What stands ahead of the separator before premise atom k of clause (its
  // "(" not counted): the atom, or 1, and the separator after it.
  Ahead AheadOfPremise(const Klausel& clause, ptrdiff_t k) const {
    const Literal* const end = clause.end();
    const Literal* literal = NextPremise(clause.begin() + k, end);
    if (literal == end) return {tex::kDigit + kImpliesWidth};
    const Width atom = literals_.WidthOf(static_cast<Literal>(-*literal), false);
    return {atom + (NextPremise(literal + 1, end) == end ? kImpliesWidth : tex::kConnective),
            literals_.IsWord(*literal)};
  }

  // An atom at at, underlined when marked; counted.
  char* PutAtom(char* at, Literal atom) {
    const bool marked = marking_ != nullptr && marking_->Marked(atom);
    if (marked) at = Copy(at, N::kMarkedStart);
    at = literals_.Put(at, atom);
    if (marked) at = Copy(at, N::kMarkedEnd);
    line_.counter += literals_.Weight(atom);
    if constexpr (Literals::kWords) {
      line_.width += literals_.WidthOf(atom, false);
      line_.word = line_.word || literals_.IsWord(atom);
    }
    return at;
  }

  // After a separator at at: the wrap when the counter is above limit or,
  // with words, when what stands ahead would take the line past the text
  // width; in a sentence, the mark of the separator's blank.
  char* AfterSeparator(char* at, int limit, Ahead ahead) {
    if (!wraps_) {
      if constexpr (requires { out_.Mark(at); }) out_.Mark(at - 1);
      return at;
    }
    const bool tooWide = Literals::kWords && (line_.word || ahead.word) &&
                         line_.width + ahead.width > tex::kTextWidth;
    if (line_.counter <= limit && !tooWide) return at;
    line_ = WrapState{};
    if constexpr (requires { out_.Written(); }) {
      out_.Advance(at);
      if (out_.Written() - lineStart_ + N::kWrap.size() > kLongestLine - kMostSegment) {
        // The wrap with a line break in place of its blank.
        out_.Put(N::kWrap.substr(0, kWrapBlank));
        out_.Put(STD::kLineBreak);
        out_.Put(N::kWrap.substr(kWrapBlank + 1));
        lineStart_ = out_.Written() - (N::kWrap.size() - kWrapBlank - 1);
        return out_.Room(kAroundImplication + kAroundAtom);
      }
      at = out_.Room(kAroundImplication + kAroundAtom);
    }
    return Copy(at, N::kWrap);
  }

  Out& out_;
  const Literals& literals_;
  const Marking* marking_;
  bool wraps_;
  WrapState line_;        // since the last wrap
  size_t lineStart_ = 0;  // where the line of the file began
  int written_ = 0;       // implications
};

// Writes the implications of clauses, a formula's, to out with the
// literals of names, as ImplicationLine writes them.
template <typename Out>
void PutImplications(Out& out, const VariableNames& names, std::span<const Klausel> clauses,
                     const Marking* marking, bool wraps) {
  const auto put = [&](const auto& literals) {
    ImplicationLine line(out, literals, marking, wraps);
    for (size_t k = 0; k < clauses.size(); ++k) line.Put(clauses[k], k + 1 == clauses.size());
  };
  if (names.empty()) {
    put(IndexedLiterals{});
  } else if (wraps && AnyWord(names)) {
    put(NamedLiterals<true>{names.data()});
  } else {
    put(NamedLiterals<false>{names.data()});
  }
}

// What an item of a formula typed in implication form writes, other than
// a variable (whose text, width and count are its literal's): its text,
// the most it adds to the width of a line (a space that shrinks to nothing
// counts nothing, the one around an arrow counts on both sides), whether
// it counts towards the wrap counter, and whether it is a connective, after
// which a wrap may follow.
struct TypedPiece {
  std::string_view text;
  Width width;
  bool counts;
  bool connective;
};
constexpr TypedPiece PieceOf(TypedItem::Kind kind) {
  using Item = TypedItem::Kind;
  using texts::TypedNotation;
  switch (kind) {
    case Item::Variable:
      break;
    case Item::Not:
      return {TypedNotation::kNot, tex::kNegation, false, false};
    case Item::True:
      return {TypedNotation::kTrue, tex::kTopOrBottom, true, false};
    case Item::False:
      return {TypedNotation::kFalse, tex::kTopOrBottom, true, false};
    case Item::One:
      return {TypedNotation::kOne, tex::kDigit, true, false};
    case Item::Zero:
      return {TypedNotation::kZero, tex::kDigit, true, false};
    case Item::EmptySet:
      return {TypedNotation::kEmptySet, tex::kEmptySet, true, false};
    case Item::And:
      return {TypedNotation::kAnd, tex::kConnective, false, true};
    case Item::Or:
      return {TypedNotation::kOr, tex::kConnective, false, true};
    case Item::Implies:
      return {TypedNotation::kImplies, kImpliesWidth, false, true};
    case Item::ImpliedBy:
      return {TypedNotation::kImpliedBy, kImpliesWidth, false, true};
    case Item::Open:
      return {TypedNotation::kOpen, tex::kParenthesis, false, false};
    case Item::Close:
      return {TypedNotation::kClose, tex::kParenthesis, false, false};
    case Item::SetOpen:
      return {TypedNotation::kSetOpen, tex::kBrace, false, false};
    case Item::SetSeparator:
      return {TypedNotation::kSetSeparator, tex::kComma + tex::kAfterComma, false, true};
    case Item::SetClose:
      return {TypedNotation::kSetClose, tex::kBrace, false, false};
  }
  return {};
}

}  // namespace

void PutClauseLine(TextWriter& out, const Klauseln& klauseln, int16_t index,
                   std::string_view before, std::string_view after) {
  std::string clause;
  std::vector<size_t> breaks;
  StringOut text(clause, &breaks);
  NotationLine<OneClauseNotation, StringOut> line(text, klauseln.Names(), 1);
  line.PutClause(klauseln.Slot(index));
  line.End();
  const LinePart parts[] = {{before, {}}, {text.View(), breaks}, {after, {}}};
  PutLongLine(out, parts);
}

void PutImplicationLine(TextWriter& out, const Klauseln& klauseln, const Marking* marking) {
  using N = texts::ImplicationNotation;
  out.Put(N::kStart);
  PutImplications(out, klauseln.Names(), {klauseln.begin(), klauseln.end()}, marking, true);
  if (klauseln.ClauseCount() == 0) out.Put(N::kNoClauses);
  out.Put(N::kEnd);
}

void AppendImplication(std::string& text, std::vector<size_t>& breaks, const Klauseln& klauseln,
                       int16_t index) {
  StringOut out(text, &breaks, text.size());
  PutImplications(out, klauseln.Names(), std::span(&klauseln.Slot(index), 1), nullptr, false);
  text.resize(out.View().size());
}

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
  PutNotationLine<FormulaNotation>(out, klauseln);
  out.Put(STD::kLineBreak);
}

void PutTypedFormulaLine(TextWriter& out, std::span<const TypedItem> typed,
                         const VariableNames& names) {
  using texts::TypedNotation;
  using Item = TypedItem::Kind;
  std::string text(TypedNotation::kStart);
  std::vector<size_t> breaks;
  char literal[texts::kNegation.size() + std::max(kMostIndexed, kMostNamed)];
  const NamedLiterals<true> named{names.data()};
  // TeX breaks the formula at its connectives, but a line with a word it
  // can set only as one line (see the top of this file): so a formula with
  // words wraps where its line would run past the text width.
  const bool words = AnyWord(names);
  const auto widthOf = [&names, &named](const TypedItem& item) -> Width {
    if (item.kind != Item::Variable) return PieceOf(item.kind).width;
    return names.empty() ? IndexedLiterals::WidthOf(item.literal, false)
                         : named.WidthOf(item.literal, false);
  };
  const auto isWord = [&names, &named](const TypedItem& item) {
    return item.kind == Item::Variable && !names.empty() && named.IsWord(item.literal);
  };
  int counter = 0;
  WrapState line;  // since the last wrap
  const auto wrap = [&] {
    breaks.push_back(text.size() + TypedNotation::kWrap.rfind(' '));
    text += TypedNotation::kWrap;
    counter = 0;
    line = WrapState{};
  };
  for (size_t k = 0; k < typed.size(); ++k) {
    const TypedItem& item = typed[k];
    // A line with a word wraps before an item that would take it past the
    // text width, unless the item is the variable of a negation.
    if (words) {
      const Width width = widthOf(item);
      if (k > 0 && typed[k - 1].kind != Item::Not) {
        Width ahead = width;
        bool aheadWord = isWord(item);
        if (item.kind == Item::Not && k + 1 < typed.size()) {
          ahead += widthOf(typed[k + 1]);
          aheadWord = isWord(typed[k + 1]);
        }
        if ((line.word || aheadWord) && line.width + ahead > tex::kTextWidth) wrap();
      }
      line.width += width;
      line.word = line.word || isWord(item);
    }
    if (item.kind == Item::Variable) {
      if (names.empty()) {
        text.append(literal, IndexedLiterals::Put(literal, item.literal));
        counter += IndexedLiterals::Weight(item.literal);
      } else {
        text.append(literal, named.Put(literal, item.literal));
        counter += named.Weight(item.literal);
      }
      continue;
    }
    const TypedPiece piece = PieceOf(item.kind);
    text += piece.text;
    counter += piece.counts;
    // No wrap where only closing parentheses follow (behind an empty
    // conclusion): the text never ends in one.
    if (piece.connective && counter > kWrapInside &&
        std::any_of(typed.begin() + static_cast<long>(k) + 1, typed.end(),
                    [](const TypedItem& next) { return next.kind != Item::Close; })) {
      wrap();
    }
  }
  text += TypedNotation::kEnd;
  const LinePart part{text, breaks};
  PutLongLine(out, {&part, 1});
  out.Put(STD::kLineBreak);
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
  } else {
    PutNotationLine<ClauseSetNotation>(out, klauseln);
  }
  out.Put(STD::kLineBreak);
  lastLength_ = out.Written() - before;
}

// Writes the set to out, through scratch_, as far as it differs from every
// kept line and then the rest of the one it reaches; returns whether it
// reached one. When it did not, scratch_ holds the line without its end,
// with the mark of each clause and its breaks.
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
  scratch_.breaks.clear();
  StringOut text(scratch_.text, &scratch_.breaks);
  NotationLine<ClauseSetNotation, StringOut> line(text, klauseln.Names(), count);
  const Klausel* const clauses = klauseln.begin();
  const LinePart end{ClauseSetNotation::kEnd, {}};
  for (int16_t j = 0; j < count; ++j) {
    // Every count that wraps before the clause is one, whatever the width.
    const WrapState& state = line.State();
    const bool wraps = state.counter > kWrapBetween;
    const ClauseMark mark{text.View().size(), wraps ? kWrapBetween + 1 : state.counter,
                          wraps ? 0 : state.width};
    if (j >= earliest) {
      for (size_t k = 0; k < kKeptLines; ++k) {
        Line& kept = lines_[k];
        if (j < from[k]) continue;
        const ClauseMark& there = kept.marks[kept.marks.size() - static_cast<size_t>(count - j)];
        if (there.counter != mark.counter || there.width != mark.width) continue;
        const auto rest = std::lower_bound(kept.breaks.begin(), kept.breaks.end(), there.at);
        const LinePart parts[] = {
            {text.View(), scratch_.breaks},
            {std::string_view(kept.text).substr(there.at, kept.length - there.at),
             {rest, kept.breaks.end()},
             there.at},
            end};
        PutLongLine(out, parts);
        kept.used = writings_;
        return true;
      }
    }
    scratch_.marks.push_back(mark);
    line.PutClause(clauses[j]);
  }
  scratch_.length = text.View().size();
  const LinePart parts[] = {{text.View(), scratch_.breaks}, end};
  PutLongLine(out, parts);
  return false;
}

}  // namespace quarnelle
