#include "report/marking.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string_view>

#include "report/deletion.hpp"
#include "report/notation.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {
namespace {

// Writes the items of a list of count, each by putItem(k): "a", "a und b",
// "a, b und c".
template <typename PutItem>
void PutList(TextWriter& out, size_t count, PutItem putItem) {
  for (size_t k = 0; k < count; ++k) {
    if (k > 0) out.Put(k + 1 == count ? texts::kListLast : texts::kListSeparator);
    putItem(k);
  }
}

void PutInlineImplication(TextWriter& out, const Klauseln& klauseln, int16_t index) {
  out.Put(texts::kInlineMath);
  PutImplication(out, klauseln, index);
  out.Put(texts::kInlineMath);
}

// The implications of indices, ascending, each once: a clause the formula
// holds twice fires twice and is named once.
std::vector<int16_t> Distinct(const Klauseln& klauseln, std::span<const int16_t> indices) {
  std::vector<int16_t> distinct(indices.begin(), indices.end());
  const auto literals = [&klauseln](int16_t index) {
    const Klausel& clause = klauseln.Slot(index);
    return std::span<const Literal>(clause.begin(), clause.end());
  };
  const auto before = [&](int16_t a, int16_t b) {
    const auto x = literals(a);
    const auto y = literals(b);
    if (std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end())) return true;
    return std::equal(x.begin(), x.end(), y.begin(), y.end()) && a < b;
  };
  std::sort(distinct.begin(), distinct.end(), before);
  const auto same = [&](int16_t a, int16_t b) {
    const auto x = literals(a);
    const auto y = literals(b);
    return std::equal(x.begin(), x.end(), y.begin(), y.end());
  };
  distinct.erase(std::unique(distinct.begin(), distinct.end(), same), distinct.end());
  std::sort(distinct.begin(), distinct.end());
  return distinct;
}

}  // namespace

int16_t FirstNotHorn(const Klauseln& klauseln) {
  int16_t index = 0;
  for (const Klausel& clause : klauseln) {
    if (std::count_if(clause.begin(), clause.end(), [](Literal literal) { return literal > 0; }) >
        1) {
      return index;
    }
    ++index;
  }
  return -1;
}

// Each atom's list of implications is made once per formula, so that a
// round touches only the implications of the atoms it marks: the rounds of
// a formula take time linear in its size, whatever their number (but for
// sorting what each round fulfils). The tables keep their memory from one
// formula to the next, and only the entries of the formula's own variables
// are set, so that a text of many small formulas costs no more than their
// size either.
void Marking::Start(const Klauseln& klauseln) {
  klauseln_ = &klauseln;
  const auto count = static_cast<size_t>(klauseln.ClauseCount());
  size_t largest = 0;
  for (const Klausel& clause : klauseln) {
    for (const Literal literal : clause) {
      largest = std::max(largest, static_cast<size_t>(std::abs(literal)));
    }
  }
  if (marked_.size() <= largest) {
    marked_.resize(largest + 1);
    first_.resize(largest + 1);
  }
  for (const Klausel& clause : klauseln) {
    for (const Literal literal : clause) {
      const auto atom = static_cast<size_t>(std::abs(literal));
      marked_[atom] = 0;
      first_[atom] = -1;
    }
  }
  unfulfilled_.assign(count, 0);
  conclusion_.assign(count, 0);
  next_.clear();
  holder_.clear();
  fulfilled_.clear();
  order_.clear();
  int16_t index = 0;
  for (const Klausel& clause : klauseln) {
    const auto j = static_cast<size_t>(index);
    for (const Literal literal : clause) {
      if (literal > 0) {
        conclusion_[j] = literal;
        continue;
      }
      const auto atom = static_cast<size_t>(-literal);
      ++unfulfilled_[j];
      next_.push_back(first_[atom]);
      holder_.push_back(index);
      first_[atom] = static_cast<int32_t>(next_.size() - 1);
    }
    if (unfulfilled_[j] == 0) fulfilled_.push_back(index);
    ++index;
  }
}

const Marking::Round& Marking::Next() {
  assert(klauseln_ != nullptr);
  round_.implications.clear();
  round_.atoms.clear();
  // The implications whose premise the marks so far fulfil and whose
  // conclusion is not marked are among those that the last round
  // fulfilled: one fulfilled before fired then, or decided.
  std::sort(fulfilled_.begin(), fulfilled_.end());
  for (const int16_t j : fulfilled_) {
    if (conclusion_[static_cast<size_t>(j)] == 0) {
      round_.kind = Round::Kind::Unsatisfiable;
      round_.implications.push_back(j);
      return round_;
    }
  }
  for (const int16_t j : fulfilled_) {
    uint8_t& marked = marked_[static_cast<size_t>(conclusion_[static_cast<size_t>(j)])];
    if (marked == kMarked) continue;
    round_.implications.push_back(j);
    if (marked == kUnmarked) {
      marked = kMarkedNow;
      round_.atoms.push_back(conclusion_[static_cast<size_t>(j)]);
    }
  }
  if (round_.implications.empty()) {
    round_.kind = Round::Kind::Satisfiable;
    return round_;
  }
  round_.kind = Round::Kind::Marks;
  nextFulfilled_.clear();
  for (const Literal atom : round_.atoms) {
    marked_[static_cast<size_t>(atom)] = kMarked;
    order_.push_back(atom);
    for (int32_t entry = first_[static_cast<size_t>(atom)]; entry >= 0;
         entry = next_[static_cast<size_t>(entry)]) {
      const int16_t j = holder_[static_cast<size_t>(entry)];
      if (--unfulfilled_[static_cast<size_t>(j)] == 0) nextFulfilled_.push_back(j);
    }
  }
  fulfilled_.swap(nextFulfilled_);
  return round_;
}

std::optional<Outcome> PutRound(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                                const Marking& marking, const Marking::Round& round) {
  using Kind = Marking::Round::Kind;
  out.PutLine(texts::kStep);
  if (round.kind == Kind::Unsatisfiable) {
    out.Put(texts::kRoundOneImplication);
    PutInlineImplication(out, klauseln, round.implications.front());
    out.PutLine(texts::kMarkingUnsatisfiable);
    window.SetCaption(kIdleCaption);
    return Outcome::Unsatisfiable;
  }
  if (round.kind == Kind::Satisfiable) {
    out.PutLine(texts::kMarkingSatisfiable);
    out.PutLine(ModelText(klauseln.Names(), marking.MarkedInOrder()));
    window.SetCaption(kIdleCaption);
    return Outcome::Satisfiable;
  }
  const std::vector<int16_t> implications = Distinct(klauseln, round.implications);
  const bool one = implications.size() == 1;
  out.Put(one ? texts::kRoundOneImplication : texts::kRoundImplications);
  PutList(out, implications.size(),
          [&](size_t k) { PutInlineImplication(out, klauseln, implications[k]); });
  out.Put(one ? texts::kRoundOneFulfilled : texts::kRoundFulfilled);
  out.Put(round.atoms.size() == 1 ? texts::kRoundOneAtom : texts::kRoundAtoms);
  PutList(out, round.atoms.size(), [&](size_t k) {
    out.Put(texts::kInlineMath);
    out.Put(VariableText(klauseln.Names(), round.atoms[k]));
    out.Put(texts::kInlineMath);
  });
  out.PutLine(texts::kRoundMarked);
  PutImplicationLine(out, klauseln, &marking);
  out.Put(STD::kLineBreak);
  return std::nullopt;
}

void PutNotHornForMarking(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                          int16_t notHorn) {
  out.PutLine(texts::kStep);
  out.Put(texts::kNotHornClauseStart);
  out.Put(ClauseText(klauseln, notHorn));
  out.Put(texts::kNotHornClauseEnd);
  out.PutLine(texts::kMarkingNotHorn);
  window.SetCaption(kIdleCaption);
}

}  // namespace quarnelle
