#include "report/notation.hpp"

#include <cstring>
#include <string_view>

#include "report/report_file_number.hpp"
#include "report/report_texts.hpp"
#include "support/report_file.hpp"

namespace quarnelle {
namespace {

// The two notations differ only in their texts (texts::FormulaNotation and
// texts::ClauseSetNotation); the literal counter and its limits are shared.
// The counter counts the literals written since the last wrap (in the
// formula also each empty clause) across clause boundaries, a literal whose
// index has three digits or more as two, since it takes about twice the
// room: a wrap follows the separator after a literal that brings it above
// 14 inside a clause, or the separator between two clauses once it is above
// 11. A clause's last literal is never tested, so the text never ends in a
// wrap.
using texts::ClauseSetNotation;
using texts::FormulaNotation;

constexpr int kWrapInside = 14;
constexpr int kWrapBetween = 11;

// What a literal counts towards the wrap counter: 2 outside -99 to 99.
int Weight(Literal literal) {
  return 1 + (static_cast<unsigned>(literal + 99) > 198u);
}

// The weights of a clause's literals: of all but the last, and of all.
struct ClauseWeights {
  int beforeLast;
  int all;
};
ClauseWeights WeightsOf(const Klausel& clause) {
  if (clause.Count() == 0) return {0, 0};
  int all = 0;
  for (const Literal literal : clause) all += Weight(literal);
  return {all - Weight(*(clause.end() - 1)), all};
}

// Room one literal may take: "\neg X_{32768" and the longest separator.
constexpr size_t kLiteralRoom = 13 + 6;
// Room a clause takes besides its literals and inner wraps.
constexpr size_t kClauseRoom = 32;

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

// The decimal digits of a magnitude of at most 32768.
char* PutDigits(char* at, int value) {
  if (value < 10) {
    *at = static_cast<char>('0' + value);
    return at + 1;
  }
  if (value < 100) {
    std::memcpy(at, kPairs + 2 * value, 2);
    return at + 2;
  }
  if (value < 1000) {
    *at = static_cast<char>('0' + value / 100);
    std::memcpy(at + 1, kPairs + 2 * (value % 100), 2);
    return at + 3;
  }
  if (value < 10000) {
    std::memcpy(at, kPairs + 2 * (value / 100), 2);
    std::memcpy(at + 2, kPairs + 2 * (value % 100), 2);
    return at + 4;
  }
  *at = static_cast<char>('0' + value / 10000);
  std::memcpy(at + 1, kPairs + 2 * (value / 100 % 100), 2);
  std::memcpy(at + 3, kPairs + 2 * (value % 100), 2);
  return at + 5;
}

// "\neg " for a negative literal, then "X_{" and the magnitude's digits; the
// caller writes the closing text. |-32768| is 32768.
char* PutLiteral(char* at, Literal literal) {
  const int value = literal;
  if (value < 0) return PutDigits(Put(at, texts::kNegatedLiteral), -value);
  return PutDigits(Put(at, texts::kPlainLiteral), value);
}

// Writes clause with the separators and the wraps inside it, counting its
// literals; returns the new end.
template <typename N>
char* PutClause(char* at, const Klausel& clause, int& counter) {
  const size_t count = static_cast<size_t>(clause.Count());
  if (count == 0) {
    at = Put(at, N::kOpenSingle);
    at = Put(at, N::kEmptyClause);
    at = Put(at, N::kCloseSingle);
    if (N::kEmptyClauseCounts) ++counter;
    return at;
  }
  at = Put(at, count > 1 ? N::kOpen : N::kOpenSingle);
  const Literal* literal = clause.begin();
  for (const Literal* const lastLiteral = clause.end() - 1; literal != lastLiteral; ++literal) {
    at = Put(PutLiteral(at, *literal), N::kLiteralSeparator);
    counter += Weight(*literal);
    if (counter > kWrapInside) {
      at = Put(at, N::kWrap);
      counter = 0;
    }
  }
  at = Put(PutLiteral(at, *literal), N::kLastLiteralEnd);
  counter += Weight(*literal);
  return Put(at, count > 1 ? N::kClose : N::kCloseSingle);
}

// Copies a kept text. Most are short: copying a fixed 32 bytes (the memo
// store and the output both keep room behind their ends) is cheaper than a
// call of memcpy.
constexpr size_t kShortCopy = Klauseln::kMemoSlack;
char* PutMemo(char* at, std::string_view memo) {
  if (memo.size() <= kShortCopy) {
    std::memcpy(at, memo.data(), kShortCopy);
  } else {
    std::memcpy(at, memo.data(), memo.size());
  }
  return at + memo.size();
}

constexpr int kRendersBeforeMemo = 2;

// A kept text carries the weights of its clause, packed in its tag.
uint32_t Packed(ClauseWeights weights) {
  return static_cast<uint32_t>(weights.beforeLast) << 16 | static_cast<uint32_t>(weights.all);
}
ClauseWeights Unpacked(uint32_t tag) {
  return {static_cast<int>(tag >> 16), static_cast<int>(tag & 0xFFFF)};
}

// Writes clause as PutClause does, but from its text kept in the clause
// set's memo when it has one, and keeps its text once it has been written
// more than kRendersBeforeMemo times unchanged: most clauses are written a
// few times only (the introduction, a step or two), and keeping their texts
// would cost more memory than it saves work. The text of a clause does not
// depend on where it stands, except for a wrap inside it; a clause that
// needs one is written literal by literal, and the counter is carried
// across both kinds alike.
template <typename N>
char* PutRemembered(char* at, const Klausel& clause, const Klauseln& klauseln, int& counter) {
  const int count = clause.Count();
  const auto kept = klauseln.MemoOf(clause);
  // A literal counts 2 at most, so a short clause behind a low counter has
  // no wrap inside whatever its weights; only a longer one is weighed.
  if (count > 1 && counter + 2 * (count - 1) > kWrapInside) {
    const ClauseWeights weights = kept ? Unpacked(kept->tag) : WeightsOf(clause);
    if (counter + weights.beforeLast > kWrapInside) return PutClause<N>(at, clause, counter);
  }
  if (kept) {
    counter += count == 0 ? int{N::kEmptyClauseCounts} : Unpacked(kept->tag).all;
    return PutMemo(at, kept->text);
  }
  char* const begin = at;
  at = PutClause<N>(at, clause, counter);
  if (klauseln.MemoMisses(clause) > kRendersBeforeMemo) {
    klauseln.SetMemo(clause, std::string_view(begin, static_cast<size_t>(at - begin)),
                     Packed(WeightsOf(clause)));
  }
  return at;
}

// The notation of the set; with remember set, the clauses' texts are kept
// from one writing of the set to the next (see PutRemembered).
template <typename N, bool remember>
void AppendNotation(const Klauseln& klauseln, TextBuffer& out) {
  out.Append(N::kStart);
  int counter = 0;
  const Klausel* const last = klauseln.end() - 1;
  for (const Klausel* clause = klauseln.begin(); clause != klauseln.end(); ++clause) {
    const int count = clause->Count();
    // A wrap inside a clause follows 15 counts at least, and a literal counts
    // 2 at most: a wrap per 8 literals, and one more for the counter that
    // stands before the clause.
    char* at = out.Reserve(static_cast<size_t>(count) * kLiteralRoom +
                           static_cast<size_t>(count / 8 + 2) * N::kWrap.size() + kClauseRoom +
                           kShortCopy);
    if constexpr (remember) {
      at = PutRemembered<N>(at, *clause, klauseln, counter);
    } else {
      at = PutClause<N>(at, *clause, counter);
    }
    if (clause != last) {
      at = Put(at, N::kClauseSeparator);
      if (counter > kWrapBetween) {
        at = Put(at, N::kWrap);
        counter = 0;
      }
    }
    out.Commit(at);
  }
  if (klauseln.ClauseCount() == 0) out.Append(N::kNoClauses);
  out.Append(N::kEnd);
}

// The pieces of a notation on their way to the report file; kept from one
// line to the next, so that its room is made once.
TextBuffer& ReportPieces() {
  static TextBuffer pieces([](std::string_view piece) { STD::PutText(kReportFile, piece); });
  return pieces;
}

template <typename Append>
void PutNotationLine(const Klauseln& klauseln, Append append) {
  TextBuffer& pieces = ReportPieces();
  pieces.Clear();
  append(klauseln, pieces);
  pieces.Append("\r\n");
  pieces.Flush();
}

}  // namespace

void AppendFormulaText(const Klauseln& klauseln, TextBuffer& out) {
  // The formula is written once per formula: nothing to remember.
  AppendNotation<FormulaNotation, false>(klauseln, out);
}

void AppendClauseSetText(const Klauseln& klauseln, TextBuffer& out) {
  AppendNotation<ClauseSetNotation, true>(klauseln, out);
}

void PutFormulaLine(const Klauseln& klauseln) {
  PutNotationLine(klauseln, AppendFormulaText);
}

void PutClauseSetLine(const Klauseln& klauseln) {
  PutNotationLine(klauseln, AppendClauseSetText);
}

std::string FormulaText(const Klauseln& klauseln) {
  TextBuffer text;
  AppendFormulaText(klauseln, text);
  return text.Text();
}

std::string ClauseSetText(const Klauseln& klauseln) {
  TextBuffer text;
  AppendClauseSetText(klauseln, text);
  return text.Text();
}

}  // namespace quarnelle
