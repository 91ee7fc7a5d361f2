// The clauses of every formula of a text, in the order typed; each clause
// holds its literals in the order typed, each once. A formula with names
// has its variables numbered as Klauseln::Names tells. The reader fills it
// (reader/tree.cpp), the report run reads it.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "clause/klausel.hpp"
#include "clause/variable_names.hpp"
#include "reader/typed_item.hpp"

namespace quarnelle {

class FormulaSet {
 public:
  class Formula {
   public:
    int32_t ClauseCount() const { return static_cast<int32_t>(clauses_.size()); }
    std::span<const Literal> Clause(int32_t index) const {
      const size_t begin = index == 0 ? first_ : clauses_[static_cast<size_t>(index) - 1];
      return {literals_ + begin, clauses_[static_cast<size_t>(index)] - begin};
    }
    // Empty for a formula of indices only.
    std::span<const VariableName> Names() const { return names_; }
    // The enumeration mark as typed ("b)"), empty for none.
    std::string_view Mark() const { return mark_; }
    // The formula's name ("F_3"), null for none.
    const VariableName* Name() const { return name_; }
    // The formula as typed, when it was typed in implication form (with
    // an arrow); empty otherwise.
    std::span<const TypedItem> Typed() const { return typed_; }

   private:
    friend class FormulaSet;
    const Literal* literals_ = nullptr;
    size_t first_ = 0;                   // where the first clause's literals begin
    std::span<const uint32_t> clauses_;  // where each clause's literals end
    std::span<const VariableName> names_;
    std::string_view mark_;
    const VariableName* name_ = nullptr;
    std::span<const TypedItem> typed_;
  };

  int32_t Count() const { return static_cast<int32_t>(formulas_.size()); }

  // Formula index, 0 to Count - 1.
  Formula At(int32_t index) const;

  // Whether a formula has a mark or a name: then every formula gets its
  // heading.
  bool AnyHeading() const;

  // --- Filling it, formula by formula ---------------------------------------

  // The literals of the formula being filled: a clause's literals are
  // pushed here, then EndClause ends the clause.
  std::vector<Literal>& Literals() { return literals_; }
  void EndClause() { clauseEnds_.push_back(static_cast<uint32_t>(literals_.size())); }
  // How many clauses the formula being filled has.
  size_t ClausesOfFormula() const { return clauseEnds_.size() - FirstOfFormula().clauses; }
  // The names of its variables, in the order of their numbers.
  void AddName(VariableName name) { names_.push_back(std::move(name)); }
  std::vector<TypedItem>& Typed() { return typed_; }
  // Ends the formula being filled, with its mark and name.
  void EndFormula(std::string mark, std::optional<VariableName> name);

  // Makes room for a text of the given size: its literals and clauses
  // cannot be more than that.
  void Reserve(size_t textSize);

 private:
  // What the reading keeps of each formula, by where it ends in the lists,
  // and its heading in headings_, -1 for none.
  // A text has less than 4 GiB, so that each count fits 32 bits.
  struct Ends {
    uint32_t clauses;  // behind its last clause in clauseEnds_
    uint32_t names;    // behind its last name in names_
    uint32_t typed;    // behind its last item in typed_
    int32_t heading;
  };
  struct Heading {
    std::string mark;
    std::optional<VariableName> name;
  };
  Ends FirstOfFormula() const { return formulas_.empty() ? Ends{0, 0, 0, -1} : formulas_.back(); }

  std::vector<Literal> literals_;
  std::vector<uint32_t> clauseEnds_;  // behind the last literal of each clause
  std::vector<VariableName> names_;   // of the formulas with names, one after the other
  std::vector<TypedItem> typed_;      // of the formulas in implication form, one after the other
  std::vector<Ends> formulas_;
  std::vector<Heading> headings_;  // of the formulas with a mark or a name
};

}  // namespace quarnelle
