#include "reader/formula_set.hpp"

namespace quarnelle {

FormulaSet::Formula FormulaSet::At(int32_t index) const {
  const auto i = static_cast<size_t>(index);
  const Ends& ends = formulas_[i];
  const Ends first = i == 0 ? Ends{0, 0, 0, -1} : formulas_[i - 1];
  Formula formula;
  formula.literals_ = literals_.data();
  formula.first_ = first.clauses == 0 ? 0 : clauseEnds_[first.clauses - 1];
  formula.clauses_ = std::span(clauseEnds_).subspan(first.clauses, ends.clauses - first.clauses);
  formula.names_ = std::span(names_).subspan(first.names, ends.names - first.names);
  formula.typed_ = std::span(typed_).subspan(first.typed, ends.typed - first.typed);
  if (ends.heading >= 0) {
    const Heading& heading = headings_[static_cast<size_t>(ends.heading)];
    formula.mark_ = heading.mark;
    formula.name_ = heading.name ? &*heading.name : nullptr;
  }
  return formula;
}

bool FormulaSet::AnyHeading() const {
  return !headings_.empty();
}

void FormulaSet::EndFormula(std::string mark, std::optional<VariableName> name) {
  int32_t heading = -1;
  if (!mark.empty() || name) {
    heading = static_cast<int32_t>(headings_.size());
    headings_.push_back(Heading{std::move(mark), std::move(name)});
  }
  formulas_.push_back(Ends{static_cast<uint32_t>(clauseEnds_.size()),
                           static_cast<uint32_t>(names_.size()),
                           static_cast<uint32_t>(typed_.size()), heading});
}

void FormulaSet::Reserve(size_t textSize) {
  // Each literal takes a character and each clause two at least: room made
  // at once for the most there can be is never copied, and what is never
  // filled costs no memory.
  literals_.reserve(textSize / 2 + 1);
  clauseEnds_.reserve(textSize / 2 + 1);
}

}  // namespace quarnelle
