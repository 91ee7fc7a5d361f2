#include "report/notation.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "report/report_file_number.hpp"
#include "report/report_texts.hpp"
#include "support/report_file.hpp"

namespace quarnelle {
namespace {

// The two notations differ only in their texts (texts::FormulaNotation and
// texts::ClauseSetNotation); the wrap counter and its limits are shared.
// The counter counts the literals written since the last wrap (in the
// formula also each empty clause) across clause boundaries, a literal whose
// index has three digits or more as two, since it takes about twice the
// room (so does a name with such an index): a wrap follows the separator
// after a literal that brings it above 14 inside a clause, or the separator
// between two clauses once it is above 11. A clause's last literal is never
// tested, so the text never ends in a wrap.
using texts::ClauseSetNotation;
using texts::FormulaNotation;
using Piece = TextBuffer::Piece;

constexpr int kWrapInside = 14;
constexpr int kWrapBetween = 11;
constexpr int kMostWeight = 2;
constexpr size_t kMostDigits = 5;  // of a magnitude of at most 32768
// The longest text of a literal: "\neg X_{32767}", or "\neg p_{32767}".
constexpr size_t kMostLiteral =
    texts::kNegatedLiteral.size() + kMostDigits + texts::kIndexEnd.size();
static_assert(kMostLiteral >= texts::kNegation.size() + 1 + texts::kNameIndex.size() + kMostDigits +
                                  texts::kIndexEnd.size());
// The room a literal needs while it is written: a literal of indices is put
// in two stores of eight characters (PutLiteral), more than its text.
constexpr size_t kLiteralRoom = std::max<size_t>(kMostLiteral, 2 * 8);

// What a literal counts towards the wrap counter: 2 outside -99 to 99.
int Weight(Literal literal) {
  return 1 + (static_cast<unsigned>(literal + 99) > 198u);
}

// The variable of a literal of a formula with names.
const VariableName& NameOf(const VariableName* names, Literal literal) {
  return names[(literal < 0 ? -literal : literal) - 1];
}

// What a literal of a formula with names counts: 2 for an index above 99.
int Weight(Literal literal, const VariableName* names) {
  return 1 + (NameOf(names, literal).index > 99);
}

// The room a clause of count literals may take in notation N: its texts,
// the wraps inside it, and the separator and wrap behind it. A wrap inside
// follows more than kWrapInside counts since the one before, a literal
// counts kMostWeight at most, and the counter that stands before the clause
// may bring the first one sooner.
template <typename N>
constexpr size_t RoomFor(size_t count) {
  constexpr size_t kLiteral = kLiteralRoom + N::kLiteralSeparator.size();
  constexpr size_t kEnds = std::max(N::kOpen.size(), N::kOpenSingle.size()) +
                           N::kEmptyClause.size() +
                           std::max(N::kClose.size(), N::kCloseSingle.size());
  const size_t wrapsInside = count * kMostWeight / (kWrapInside + 1) + 1;
  return kEnds + count * kLiteral + wrapsInside * N::kWrap.size() + N::kClauseSeparator.size() +
         N::kWrap.size();
}

// The start of a literal's text, "X_{" or "\neg X_{", padded to eight
// characters.
struct LiteralStart {
  std::array<char, 8> text{};
  size_t length = 0;
};
constexpr LiteralStart StartOf(std::string_view text) {
  LiteralStart start;
  text.copy(start.text.data(), text.size());
  start.length = text.size();
  return start;
}
static_assert(texts::kNegatedLiteral.size() <= 8 && texts::kIndexEnd.size() == 1);
constexpr std::array<LiteralStart, 2> kLiteralStarts = {StartOf(texts::kPlainLiteral),
                                                        StartOf(texts::kNegatedLiteral)};

// The text behind "X_{" or a name's "_{" of each magnitude, 0 to 32768
// (that of -32768): its digits and "}" in the low bytes of a word, as a word
// stands in memory where its low byte comes first, and the text's length
// in the high byte, which no text reaches. A literal's digits are then one
// look-up and one store, where working them out from a table of four
// digits took more steps than the rest of the literal: text-30000,
// strike-32000 and 30,000 clauses of random indices 2.5 to 4.5 % faster,
// for 256 KB of table; wide-32000, which writes each of its 32,000 indices
// about twice and so reads all of the table for little use, 1 to 2 % slower.
constexpr size_t kMostMagnitude = 32768;
constexpr int kLengthShift = 56;
static_assert(kMostDigits + 1 <= kLengthShift / 8);
struct MagnitudeTexts {
  std::array<uint64_t, kMostMagnitude + 1> words{};
};
// Counts up from 0, the digits in a word, so that the table is made in
// few steps of the compiler's evaluation, which some compilers limit.
constexpr MagnitudeTexts MakeMagnitudeTexts() {
  MagnitudeTexts made;
  uint64_t digits = 1;
  uint64_t text = '0';  // the digits of value, its first in the low byte
  const uint64_t end = static_cast<unsigned char>(texts::kIndexEnd[0]);
  for (size_t value = 0; value <= kMostMagnitude; ++value) {
    made.words[value] = text | end << (8 * digits) | (digits + 1) << kLengthShift;
    // The last digit up by one, each 9 before it becoming 0; all nines
    // become a 1 and as many zeros.
    for (uint64_t at = digits;;) {
      if (at == 0) {
        text = text << 8 | '1';
        ++digits;
        break;
      }
      const uint64_t shift = 8 * --at;
      if ((text >> shift & 0xFF) != '9') {
        text += uint64_t{1} << shift;
        break;
      }
      text -= uint64_t{'9' - '0'} << shift;
    }
  }
  return made;
}
constexpr MagnitudeTexts kMagnitudeTexts = MakeMagnitudeTexts();

// The text of magnitude value from kMagnitudeTexts, "}" and all, on a
// machine of either byte order.
template <typename Out>
void PutMagnitude(Out& out, uint32_t value) {
  const uint64_t word = kMagnitudeTexts.words[value];
  std::array<char, 8> text{};
  for (size_t k = 0; k < text.size(); ++k) text[k] = static_cast<char>(word >> (8 * k));
  out.Put(std::string_view(text.data(), static_cast<size_t>(word >> kLengthShift)));
}

// "\neg " for a negative literal, then "X_{", the magnitude's digits and
// "}". |-32768| is 32768. Clause sets are mostly literals, whose signs and
// numbers of digits change from one to the next: the text is put without a
// branch on either, in two stores of eight characters, the second from
// kMagnitudeTexts as it stands. On a machine that keeps a word's high
// byte first, the text is put as for a name.
void PutLiteral(Piece& out, Literal literal) {
  const bool negative = literal < 0;
  const LiteralStart& start = kLiteralStarts[negative];
  out.PutPadded<8>(start.text.data(), start.length);
  const auto value = static_cast<uint32_t>(negative ? -literal : literal);
  if constexpr (std::endian::native == std::endian::little) {
    const uint64_t word = kMagnitudeTexts.words[value];
    out.PutWord(word, static_cast<size_t>(word >> kLengthShift));
  } else {
    PutMagnitude(out, value);
  }
}

// The variable of name: "X_{5}", "p" or "p_{1}".
template <typename Out>
void PutVariable(Out& out, const VariableName& name) {
  if (name.letter == 0) {
    out.Put(texts::kPlainLiteral);
  } else {
    out.Put(name.letter);
    if (name.index < 0) return;
    out.Put(texts::kNameIndex);
  }
  PutMagnitude(out, static_cast<uint32_t>(name.index));
}

// A literal of a formula with names.
void PutLiteral(Piece& out, Literal literal, const VariableName* names) {
  if (literal < 0) out.Put(texts::kNegation);
  PutVariable(out, NameOf(names, literal));
}

// Writes the literals from to to of clause, of those not behind the last
// the separator and the wraps behind it, counting them. Where the piece
// stands and the counter are held in locals: a character put may alias
// out or counter, so each would be stored and loaded again around it.
template <typename N>
void PutLiterals(Piece& out, const Klausel& clause, int from, int to, int& counter,
                 const VariableName* names) {
  Piece piece = out;
  int counted = counter;
  const Literal* const literals = clause.begin();
  const int last = clause.Count() - 1;
  for (int k = from; k < to; ++k) {
    const Literal literal = literals[k];
    if (names == nullptr) [[likely]] {
      PutLiteral(piece, literal);
      counted += Weight(literal);
    } else {
      PutLiteral(piece, literal, names);
      counted += Weight(literal, names);
    }
    if (k == last) break;
    piece.Put(N::kLiteralSeparator);
    if (counted > kWrapInside) {
      piece.Put(N::kWrap);
      counted = 0;
    }
  }
  out = piece;
  counter = counted;
}

// Writes clause with the separators and the wraps inside it, counting its
// literals. names are those of a formula with names, or null.
template <typename N>
void PutClause(Piece& out, const Klausel& clause, int& counter, const VariableName* names) {
  const int count = clause.Count();
  if (count == 0) {
    out.Put(N::kOpenSingle);
    out.Put(N::kEmptyClause);
    out.Put(N::kCloseSingle);
    if (N::kEmptyClauseCounts) ++counter;
    return;
  }
  // Each text put on its own: one of two texts of different lengths,
  // chosen first, would be copied at a length known only then, and the two
  // ends of a short clause would cost more than a literal.
  constexpr bool kSameEnds = N::kOpen == N::kOpenSingle && N::kClose == N::kCloseSingle;
  if (kSameEnds || count > 1) {
    out.Put(N::kOpen);
  } else {
    out.Put(N::kOpenSingle);
  }
  PutLiterals<N>(out, clause, 0, count, counter, names);
  if (kSameEnds || count > 1) {
    out.Put(N::kClose);
  } else {
    out.Put(N::kCloseSingle);
  }
}

// The names of klauseln's variables for PutClause: null for indices only.
const VariableName* NamesOf(const Klauseln& klauseln) {
  return klauseln.Names().empty() ? nullptr : klauseln.Names().data();
}

// A line of notation N is written clause by clause: its start at once,
// each clause through putClause(piece, clause, counter) into room for it
// (RoomFor its literals, and at least least), with the separator and a wrap
// before each but the first, and the end at EndLine. The clauses are
// written into pieces of kPieceRoom, a new one opened when the next clause
// may not fit: most clauses are short, and a piece each would cost more
// than writing it.
// Where a line of notation stands while it is written.
struct NotationLine {
  TextBuffer* out = nullptr;
  TextBuffer::Piece piece;  // the room being filled
  size_t shortRoom = 0;     // what a clause of up to kShortClause literals needs
  int counter = 0;          // the wrap counter
  int written = 0;          // clauses
};
constexpr size_t kPieceRoom = 4096;
constexpr size_t kShortClause = 4;  // literals; the room of such clauses is reckoned once

template <typename N>
void BeginLine(NotationLine& line, TextBuffer& out, size_t least) {
  out.Append(N::kStart);
  line = NotationLine{&out, out.Open(kPieceRoom), std::max(least, RoomFor<N>(kShortClause)), 0, 0};
}

// Room for room characters in the line's piece, in a new piece if need be.
inline void LineRoom(NotationLine& line, size_t room) {
  if (line.piece.Left() < room) {
    line.out->Close(line.piece);
    line.piece = line.out->Open(std::max(room, kPieceRoom));
  }
}

// A clause longer than this is written in parts of as many literals, each
// in room of its own: room for all of a long clause at once would be fresh
// memory behind the report's buffer for each line that holds it.
constexpr int kLiteralsAtOnce = 64;

template <typename N>
void LongClause(NotationLine& line, const Klausel& clause, const VariableName* names) {
  const int count = clause.Count();
  constexpr size_t kPartRoom = RoomFor<N>(kLiteralsAtOnce);
  line.piece.Put(N::kOpen);  // in the room LineClause made for the ends
  for (int from = 0; from < count; from += kLiteralsAtOnce) {
    LineRoom(line, kPartRoom);
    PutLiterals<N>(line.piece, clause, from, std::min(count, from + kLiteralsAtOnce), line.counter,
                   names);
  }
  line.piece.Put(N::kClose);
}

// Writes a clause of more than kShortClause literals.
template <typename N, typename PutOne>
void LineClause(NotationLine& line, const Klausel& clause, size_t least, PutOne putClause,
                const VariableName* names) {
  const auto literals = static_cast<size_t>(clause.Count());
  const bool isLong = literals > static_cast<size_t>(kLiteralsAtOnce);
  // A long clause gets room for its ends here, and for each part as it comes.
  const size_t room = isLong ? RoomFor<N>(0) : std::max(least, RoomFor<N>(literals));
  LineRoom(line, room);
  if (line.written++ > 0) {
    line.piece.Put(N::kClauseSeparator);
    if (line.counter > kWrapBetween) {
      line.piece.Put(N::kWrap);
      line.counter = 0;
    }
  }
  if (isLong) {
    LongClause<N>(line, clause, names);
  } else {
    putClause(line.piece, clause, line.counter);
  }
}

// Writes the clauses from clause on, up to last or the first of more than
// kShortClause literals, each through putShort(piece, clause, counter) into
// the room the line reckoned for such clauses; returns where it stopped.
// Most lines are made of short clauses, and where the line stands is held
// in locals here, for the reason PutLiterals gives.
template <typename N, typename PutShort>
const Klausel* ShortClauses(NotationLine& line, const Klausel* clause, const Klausel* last,
                            PutShort putShort) {
  Piece piece = line.piece;
  int counter = line.counter;
  int written = line.written;
  const size_t room = line.shortRoom;
  for (; clause != last && static_cast<size_t>(clause->Count()) <= kShortClause; ++clause) {
    if (piece.Left() < room) {
      line.out->Close(piece);
      piece = line.out->Open(std::max(room, kPieceRoom));
    }
    if (written++ > 0) {
      piece.Put(N::kClauseSeparator);
      if (counter > kWrapBetween) {
        piece.Put(N::kWrap);
        counter = 0;
      }
    }
    putShort(piece, *clause, counter);
  }
  line.piece = piece;
  line.counter = counter;
  line.written = written;
  return clause;
}

// Writes the clauses of klauseln into line: the short ones through
// putShort, the others through putClause.
template <typename N, typename PutShort, typename PutOne>
void LineClauses(NotationLine& line, const Klauseln& klauseln, size_t least, PutShort putShort,
                 PutOne putClause) {
  const VariableName* const names = NamesOf(klauseln);
  for (const Klausel* clause = klauseln.begin(); clause != klauseln.end();) {
    clause = ShortClauses<N>(line, clause, klauseln.end(), putShort);
    if (clause == klauseln.end()) break;
    LineClause<N>(line, *clause++, least, putClause, names);
  }
}

// A clause of a formula without names, of at most kShortClause literals:
// PutClause with every call in it made inline, so that the piece and the
// counter stay in the caller's locals.
template <typename N>
[[gnu::flatten]] inline void PutShortClause(Piece& piece, const Klausel& clause, int& counter) {
  PutClause<N>(piece, clause, counter, nullptr);
}

template <typename N>
void EndLine(NotationLine& line) {
  line.out->Close(line.piece);
  if (line.written == 0) line.out->Append(N::kNoClauses);
  line.out->Append(N::kEnd);
  line = {};
}

template <typename N>
void AppendPlain(const Klauseln& klauseln, TextBuffer& out) {
  NotationLine line;
  BeginLine<N>(line, out, 0);
  const VariableName* const names = NamesOf(klauseln);
  const auto put = [names](Piece& piece, const Klausel& clause, int& counter) {
    PutClause<N>(piece, clause, counter, names);
  };
  if (names == nullptr) {
    LineClauses<N>(line, klauseln, 0, PutShortClause<N>, put);
  } else {
    LineClauses<N>(line, klauseln, 0, put, put);
  }
  EndLine<N>(line);
}

// A notation is written into the report file's buffer straight, piece by
// piece, rather than made apart and copied there.
template <typename Append>
void PutNotationLine(Append append) {
  TextBuffer& pieces = STD::RecordBuffer(kReportFile);
  append(pieces);
  pieces.Append("\r\n");
}

}  // namespace

static_assert(ClauseSetWriter::kKeptRoom >= ClauseSetNotation::kOpen.size() +
                                                ClauseSetWriter::kKeptLiterals * kMostLiteral +
                                                (ClauseSetWriter::kKeptLiterals - 1) *
                                                    ClauseSetNotation::kLiteralSeparator.size() +
                                                ClauseSetNotation::kClose.size());

VariableText::VariableText(const VariableNames& names, Literal positive) {
  // The text's own room, written as a piece of the report is.
  struct Room {
    VariableText& text;
    void Put(char c) { text.text_[text.size_++] = c; }
    void Put(std::string_view piece) {
      piece.copy(text.text_ + text.size_, piece.size());
      text.size_ += piece.size();
    }
  } room{*this};
  PutVariable(room,
              names.empty() ? VariableName{0, positive} : names[static_cast<size_t>(positive) - 1]);
}

std::string FormulaText(const Klauseln& klauseln) {
  TextBuffer text;
  AppendPlain<FormulaNotation>(klauseln, text);
  return text.Text();
}

std::string ClauseSetText(const Klauseln& klauseln) {
  TextBuffer text;
  AppendPlain<ClauseSetNotation>(klauseln, text);
  return text.Text();
}

void PutFormulaLine(const Klauseln& klauseln) {
  // The formula is written once per formula: nothing to keep.
  PutNotationLine([&klauseln](TextBuffer& out) { AppendPlain<FormulaNotation>(klauseln, out); });
}

void ClauseSetWriter::Forget() {
  kept_ = {};
  mask_ = 0;
  writings_ = 0;
  // The lines keep their room for the next formula's.
  for (Line& line : lines_) line.sameTail = 0;
}

// Writes clause afresh through copies of piece and counter, whose own
// places are then never known outside their caller, so that it holds them
// in registers.
inline void PutAfresh(Piece& piece, const Klausel& clause, int& counter,
                      const VariableName* names) {
  Piece fresh = piece;
  int counted = counter;
  PutClause<ClauseSetNotation>(fresh, clause, counted, names);
  piece = fresh;
  counter = counted;
}

inline void ClauseSetWriter::PutKept(Piece& piece, const Klausel& clause, int& counter,
                                     const VariableName* names) {
  const int count = clause.Count();
  if (count == 0 || static_cast<size_t>(count) > kKeptLiterals) {
    PutAfresh(piece, clause, counter, names);
    return;
  }
  Kept& kept = kept_[(reinterpret_cast<uintptr_t>(&clause) / sizeof(Klausel)) & mask_];
  uint64_t literals = 0;
  const Literal* const begin = clause.begin();
  for (int k = count - 1; k >= 0; --k) literals = literals << 16 | static_cast<uint16_t>(begin[k]);
  const bool same = kept.count == count && kept.literals == literals;
  // A clause's text does not depend on where it stands, but for a wrap
  // inside it: then the clause is written afresh.
  if (same && (count == 1 || counter + kept.beforeLast <= kWrapInside)) {
    piece.PutPadded<kKeptRoom>(kept.text, kept.length);
    counter += kept.all;
    return;
  }
  const int before = counter;
  const size_t mark = piece.Size();
  PutAfresh(piece, clause, counter, names);
  if (same) return;
  const auto weight = [names](Literal literal) {
    return names == nullptr ? Weight(literal) : Weight(literal, names);
  };
  int all = 0;
  for (const Literal literal : clause) all += weight(literal);
  const int beforeLast = all - weight(clause.end()[-1]);
  if (count > 1 && before + beforeLast > kWrapInside) return;  // its text holds a wrap
  const std::string_view text = piece.Since(mark);
  kept.count = static_cast<uint8_t>(count);
  kept.literals = literals;
  kept.beforeLast = static_cast<uint8_t>(beforeLast);
  kept.all = static_cast<uint8_t>(all);
  kept.length = static_cast<uint8_t>(text.size());
  std::memcpy(kept.text, text.data(), text.size());
}

void ClauseSetWriter::Append(const Klauseln& klauseln, TextBuffer& out, int16_t sameTail) {
  ++writings_;
  const int16_t count = klauseln.ClauseCount();
  sameTail = std::min(sameTail, count);
  for (Line& line : lines_) line.sameTail = std::min(line.sameTail, sameTail);
  // A small set is written afresh about as fast as its texts are copied.
  constexpr int16_t kWorthKeeping = 32;
  const bool keepTexts = writings_ >= 3 && (!kept_.empty() || count >= kWorthKeeping);
  if (keepTexts && kept_.empty()) {
    // A place for each clause: the clauses stand one after the other in
    // memory, so their places differ while the table is at least as long
    // as the set, which only shrinks from here.
    const size_t places = std::bit_ceil(static_cast<size_t>(count) + 1);
    kept_.assign(places, Kept{});
    mask_ = places - 1;
  }
  if (count >= kWorthLines && sameTail >= count / 2) {
    AppendByLines(klauseln, out, keepTexts);
  } else if (keepTexts) {
    AppendKept(klauseln, out);
  } else {
    AppendPlain<ClauseSetNotation>(klauseln, out);
  }
}

namespace {
// The room a clause of a clause set needs while kept texts are copied.
constexpr size_t kKeptLeast = ClauseSetWriter::kKeptRoom +
                              ClauseSetNotation::kClauseSeparator.size() +
                              ClauseSetNotation::kWrap.size();
}  // namespace

void ClauseSetWriter::AppendKept(const Klauseln& klauseln, TextBuffer& out) {
  NotationLine line;
  BeginLine<ClauseSetNotation>(line, out, kKeptLeast);
  const VariableName* const names = NamesOf(klauseln);
  const auto put = [this, names](Piece& piece, const Klausel& clause, int& counter) {
    PutKept(piece, clause, counter, names);
  };
  LineClauses<ClauseSetNotation>(line, klauseln, kKeptLeast, put, put);
  EndLine<ClauseSetNotation>(line);
}

void ClauseSetWriter::AppendByLines(const Klauseln& klauseln, TextBuffer& out, bool keepTexts) {
  using N = ClauseSetNotation;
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
  const VariableName* const names = NamesOf(klauseln);
  const auto put = [this, names, keepTexts](Piece& piece, const Klausel& clause, int& counter) {
    if (keepTexts) {
      PutKept(piece, clause, counter, names);
    } else {
      PutAfresh(piece, clause, counter, names);
    }
  };
  Line& line = scratch_;
  if (line.text == nullptr || line.handedOn) {
    line.text = std::make_shared<TextBuffer>();
    line.handedOn = false;
  }
  TextBuffer& text = *line.text;
  text.Clear();
  line.marks.clear();
  NotationLine at;
  BeginLine<N>(at, text, kKeptLeast);
  bool keeping = true;  // the line is written apart, to be kept
  const Klausel* const clauses = klauseln.begin();
  for (int16_t j = 0; j < count; ++j) {
    const size_t written = text.View().size() + at.piece.Size();
    if (keeping && written > kLongestKept) {
      // Too long to keep: what is written goes on, and the rest follows it.
      text.Close(at.piece);
      out.Append(text.View());
      at.out = &out;
      at.piece = out.Open(kPieceRoom);
      keeping = false;
    }
    const ClauseMark mark{static_cast<uint32_t>(written), std::min(at.counter, kWrapBetween + 1)};
    if (j >= earliest) {
      for (size_t k = 0; k < kKeptLines; ++k) {
        Line& kept = lines_[k];
        if (j < from[k]) continue;
        const ClauseMark& there = kept.marks[kept.marks.size() - static_cast<size_t>(count - j)];
        if (there.counter != mark.counter) continue;
        at.out->Close(at.piece);
        if (keeping) out.Append(text.View());
        out.AppendShared(kept.text->View().substr(there.at), kept.text);
        kept.handedOn = true;
        out.Append(N::kEnd);
        kept.used = writings_;
        return;
      }
    }
    if (keeping) line.marks.push_back(mark);
    LineClause<N>(at, clauses[j], kKeptLeast, put, names);
  }
  at.out->Close(at.piece);
  if (keeping) out.Append(text.View());
  out.Append(N::kEnd);
  if (!keeping) return;
  // The line is kept in place of one that holds nothing of the set any
  // more, or else of the one copied from longest ago.
  Line* oldest = &lines_[0];
  for (Line& kept : lines_) {
    if (kept.sameTail == 0 || kept.used < oldest->used) oldest = &kept;
    if (kept.sameTail == 0) break;
  }
  std::swap(*oldest, line);
  oldest->sameTail = count;
  oldest->used = writings_;
}

void ClauseSetWriter::PutLine(const Klauseln& klauseln, int16_t sameTail) {
  PutNotationLine(
      [this, &klauseln, sameTail](TextBuffer& out) { Append(klauseln, out, sameTail); });
}

}  // namespace quarnelle
