#include "report/marking.hpp"

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <string_view>

#include "report/deletion.hpp"
#include "report/long_lines.hpp"
#include "report/notation.hpp"
#include "report/report_texts.hpp"

namespace quarnelle {
namespace {

// A sentence of a round, made whole before it is written, with where a
// line may break: between two items of its lists and after a connective of
// an implication. A round that many implications fulfil names them all in
// one sentence, far longer than a line TeX reads whole.
class Sentence {
 public:
  void Put(std::string_view text) { text_ += text; }

  // The items of a list of count, each put by putItem(k): "a", "a und b",
  // "a, b und c"; a line may break after each separator.
  template <typename PutItem>
  void PutList(size_t count, PutItem putItem) {
    for (size_t k = 0; k < count; ++k) {
      if (k > 0) {
        Put(k + 1 == count ? texts::kListLast : texts::kListSeparator);
        breaks_.push_back(text_.size() - 1);
      }
      putItem(k);
    }
  }

  // "$(p\wedge q\rightarrow r)$", the implication of clause index.
  void PutImplication(const Klauseln& klauseln, int16_t index) {
    Put(texts::kInlineMath);
    AppendImplication(text_, breaks_, klauseln, index);
    Put(texts::kInlineMath);
  }

  // Writes the sentence and a line break to out.
  void PutLine(TextWriter& out) const {
    const LinePart parts[] = {{text_, breaks_}, {STD::kLineBreak, {}}};
    PutLongLine(out, parts);
  }

 private:
  std::string text_;
  std::vector<size_t> breaks_;
};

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
  if (round.kind == Kind::Satisfiable) {
    out.PutLine(texts::kMarkingSatisfiable);
    PutModelLine(out, klauseln.Names(), marking.MarkedInOrder());
    window.SetCaption(kIdleCaption);
    return Outcome::Satisfiable;
  }
  Sentence sentence;
  if (round.kind == Kind::Unsatisfiable) {
    sentence.Put(texts::kRoundOneImplication);
    sentence.PutImplication(klauseln, round.implications.front());
    sentence.Put(texts::kMarkingUnsatisfiable);
    sentence.PutLine(out);
    window.SetCaption(kIdleCaption);
    return Outcome::Unsatisfiable;
  }
  const std::vector<int16_t> implications = Distinct(klauseln, round.implications);
  const bool one = implications.size() == 1;
  sentence.Put(one ? texts::kRoundOneImplication : texts::kRoundImplications);
  sentence.PutList(implications.size(),
                   [&](size_t k) { sentence.PutImplication(klauseln, implications[k]); });
  sentence.Put(one ? texts::kRoundOneFulfilled : texts::kRoundFulfilled);
  sentence.Put(round.atoms.size() == 1 ? texts::kRoundOneAtom : texts::kRoundAtoms);
  sentence.PutList(round.atoms.size(), [&](size_t k) {
    sentence.Put(texts::kInlineMath);
    sentence.Put(VariableText(klauseln.Names(), round.atoms[k]));
    sentence.Put(texts::kInlineMath);
  });
  sentence.Put(texts::kRoundMarked);
  sentence.PutLine(out);
  PutImplicationLine(out, klauseln, &marking);
  out.Put(STD::kLineBreak);
  return std::nullopt;
}

void PutNotHornForMarking(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                          int16_t notHorn) {
  out.PutLine(texts::kStep);
  const std::string after = std::string(texts::kNotHornClauseEnd) +
                            std::string(texts::kMarkingNotHorn) + std::string(STD::kLineBreak);
  PutClauseLine(out, klauseln, notHorn, texts::kNotHornClauseStart, after);
  window.SetCaption(kIdleCaption);
}

}  // namespace quarnelle
