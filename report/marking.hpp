// The marking algorithm for Horn formulas, one round at a time. Each clause
// is an implication: its negative literals' atoms the premise (1 when it
// has none), its positive literal the conclusion (0 when it has none). A
// premise is fulfilled when all its atoms are marked. Round k looks at the
// marks of the rounds before it only: when an implication with the
// conclusion 0 has its premise fulfilled, the formula is unsatisfiable;
// otherwise the implications whose premise is fulfilled and whose
// conclusion is not marked fire, and their conclusions are marked; when
// none fires, the formula is satisfiable, the marked atoms 1 and all others
// 0 its least model. A round decides or marks, never both.
//
// The run calls Start for each formula and then Next and PutRound until a
// round decides, letting the window process its events between two rounds,
// as it does between two deletion steps (report/run.cpp).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "clause/klauseln.hpp"
#include "report/run_window.hpp"
#include "support/report_file.hpp"

namespace quarnelle {

// The index of the first clause of klauseln with more than one positive
// literal, -1 for none: the set is a Horn formula when there is none.
int16_t FirstNotHorn(const Klauseln& klauseln);

class Marking {
 public:
  struct Round {
    enum class Kind : uint8_t { Marks, Unsatisfiable, Satisfiable };
    Kind kind = Kind::Satisfiable;
    // Marks: the implications that fire, by their clause's index, in clause
    // order. Unsatisfiable: the first implication with the conclusion 0
    // whose premise is fulfilled. Satisfiable: none.
    std::vector<int16_t> implications;
    // Marks: the atoms marked, in the order of the first implication that
    // fires with each.
    std::vector<Literal> atoms;
  };

  // Starts the rounds of klauseln, which must be a Horn formula (FirstNotHorn
  // is -1) and stay unchanged until the last round. The memory of the
  // formula before is kept for this one.
  void Start(const Klauseln& klauseln);

  // The next round. Must not be called after a round that decided.
  const Round& Next();

  // Whether the variable of atom, a positive literal of the formula, is
  // marked.
  bool Marked(Literal atom) const { return marked_[static_cast<size_t>(atom)] == kMarked; }

  // The atoms marked so far, in the order marked.
  std::span<const Literal> MarkedInOrder() const { return order_; }

 private:
  // What marked_ holds of a variable; kMarkedNow while a round collects
  // the atoms it marks.
  static constexpr uint8_t kUnmarked = 0;
  static constexpr uint8_t kMarkedNow = 1;
  static constexpr uint8_t kMarked = 2;
  const Klauseln* klauseln_ = nullptr;
  std::vector<uint8_t> marked_;       // by variable
  std::vector<int32_t> unfulfilled_;  // by implication: premise atoms not marked
  std::vector<Literal> conclusion_;   // by implication: its atom, 0 for the conclusion 0
  // By variable, the implications whose premise holds it, as lists threaded
  // through next_: where each list begins (-1 for none), and for each entry
  // its implication and the entry after it.
  std::vector<int32_t> first_;
  std::vector<int32_t> next_;
  std::vector<int16_t> holder_;
  std::vector<int16_t> fulfilled_;  // implications whose premise the last round fulfilled
  std::vector<int16_t> nextFulfilled_;
  std::vector<Literal> order_;
  Round round_;
};

// Writes round, the round marking has just made of klauseln, to out: a
// round that marks says which implications fire and which atoms they mark,
// then shows the implication form with the atoms marked so far; a round
// that decides writes the verdict, the model after "satisfiable", and sets
// the window caption to idle. Returns the outcome when it decided.
std::optional<Outcome> PutRound(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                                const Marking& marking, const Marking::Round& round);

// The one step of a formula that is no Horn formula: clause notHorn, the
// first with more than one positive literal, is named and the marking
// algorithm not run; sets the window caption to idle.
void PutNotHornForMarking(RunWindow& window, TextWriter& out, const Klauseln& klauseln,
                          int16_t notHorn);

}  // namespace quarnelle
