#include "reader/tree.hpp"

#include <algorithm>
#include <cassert>
#include <span>

#include "clause/limits.hpp"
#include "reader/messages.hpp"

namespace quarnelle {
namespace {

using Kind = Node::Kind;

// A literal's variable above this is a name, by its number among the names.
constexpr uint32_t kNamed = 1u << 16;

size_t Bit(Literal literal) {
  return static_cast<size_t>(literal + 32768);
}

// A literal node before its variable is numbered, by variable and sign: a
// variable is an index or kNamed plus the number of a name, and a formula
// has no more names than indices.
size_t ClauseBit(const Node& literal) {
  return (static_cast<size_t>(literal.link) << 1) | (literal.Has(Node::kNegated) ? 1 : 0);
}

// The literal of a literal node whose variable is numbered.
Literal LiteralOf(const Node& node) {
  const auto code = static_cast<Literal>(node.link);
  return node.Has(Node::kNegated) ? static_cast<Literal>(-code) : code;
}

bool IsLeaf(Kind kind) {
  return kind == Kind::Variable || kind == Kind::Constant || kind == Kind::Empty;
}

}  // namespace

void Tree::Clear() {
  if (clauseInTable_ != UINT32_MAX) EndLongClause(clauseInTable_);
  nodes_.clear();
  ends_.clear();
  scratch_.clear();
  if (!names_.empty()) {
    names_.clear();
    nameIds_.clear();
    namesCounted_.clear();
    countedNames_ = 0;
  }
  for (const uint16_t index : indicesCounted_) indexCounted_[index] = false;
  indicesCounted_.clear();
}

bool Tree::Count(uint32_t variable, bool maybeConstant) {
  if (variable >= kNamed) {
    const uint32_t name = variable - kNamed;
    if (name >= namesCounted_.size()) namesCounted_.resize(name + 1, false);
    if (maybeConstant || namesCounted_[name]) return true;
    namesCounted_[name] = true;
    if (countedNames_++ == 0) {
      // The first name counted: the indices read before it count too.
      indexCounted_.resize(static_cast<size_t>(kLargestIndex) + 1, false);
      for (const Node& node : nodes_) {
        if (node.kind == Kind::Variable && node.link < kNamed && !indexCounted_[node.link]) {
          indexCounted_[node.link] = true;
          indicesCounted_.push_back(static_cast<uint16_t>(node.link));
        }
      }
    }
  } else {
    if (countedNames_ == 0 || indexCounted_[variable]) return true;
    indexCounted_[variable] = true;
    indicesCounted_.push_back(static_cast<uint16_t>(variable));
  }
  return countedNames_ + indicesCounted_.size() <= static_cast<size_t>(kLargestIndex);
}

uint32_t Tree::Named(VariableName name) {
  const auto [found, added] = nameIds_.try_emplace(name, static_cast<uint32_t>(names_.size()));
  if (added) names_.push_back(std::move(name));
  return kNamed + found->second;
}

uint32_t Tree::End(uint32_t k) const {
  if (k + 1 == Size()) return lastEnd_;
  if (nodes_[k].kind == Kind::Empty) return nodes_[k].begin;
  const auto found =
      std::lower_bound(ends_.begin(), ends_.end(), k,
                       [](const NodeEnd& end, uint32_t node) { return end.node < node; });
  assert(found != ends_.end() && found->node == k);
  return found->end;
}

uint32_t Tree::Start(uint32_t k) const {
  return IsLeaf(nodes_[k].kind) ? k : nodes_[k].link;
}

void Tree::Reserve(size_t textSize) {
  // A literal takes a byte and its separator one more: room for a node
  // every two bytes is seldom outgrown, so that the nodes of a long formula
  // are not copied, old and new room held at once; room never filled costs
  // no memory. Beyond 128 Mi nodes (a text of 256 MB) the room grows as
  // it is filled, rather than asking for gigabytes at once.
  nodes_.reserve(std::min<size_t>(textSize / 2 + 16, size_t{1} << 27));
}

bool Tree::AddToLongClause(uint32_t clause, const Node& literal, uint32_t end) {
  if (clauseInTable_ == UINT32_MAX) {
    for (uint32_t k = clause; k < Size(); ++k) clauseSeen_.set(ClauseBit(nodes_[k]));
    clauseInTable_ = clause;
  }
  assert(ClauseBit(literal) < clauseSeen_.size());
  if (clauseSeen_.test(ClauseBit(literal))) return false;
  clauseSeen_.set(ClauseBit(literal));
  Add(literal, end);
  return true;
}

void Tree::EndLongClause(uint32_t clause) {
  for (uint32_t k = clause; k < Size(); ++k) clauseSeen_.reset(ClauseBit(nodes_[k]));
  clauseInTable_ = UINT32_MAX;
}

size_t Tree::PushParts(uint32_t k) {
  const size_t from = scratch_.size();
  const uint32_t first = nodes_[k].link;
  if (IsLeaf(nodes_[k].kind) || first == k) return from;
  if (nodes_[k].Has(Node::kFlat)) {
    for (uint32_t part = first; part < k; ++part) scratch_.push_back(part);
    return from;
  }
  for (uint32_t part = k - 1;; part = Start(part) - 1) {
    scratch_.push_back(part);
    if (Start(part) == first) break;
  }
  std::reverse(scratch_.begin() + static_cast<long>(from), scratch_.end());
  return from;
}

template <typename Each>
bool Tree::ForEachPart(uint32_t k, const Each& each) {
  if (nodes_[k].Has(Node::kFlat)) {
    for (uint32_t part = nodes_[k].link; part < k; ++part) {
      if (!each(part)) return false;
    }
    return true;
  }
  const size_t from = PushParts(k);
  bool all = true;
  for (size_t p = from; p < scratch_.size() && all; ++p) all = each(scratch_[p]);
  scratch_.resize(from);
  return all;
}

bool Tree::Refuse(size_t at, std::string explanation) {
  refusal_ = messages::At(text_, at, std::move(explanation));
  return false;
}

bool Tree::IsLetterAlone(const Node& node, uint32_t letter) const {
  return node.kind == Kind::Variable && node.link == letter && !node.Has(Node::kNegated);
}

void Tree::DecideTrueAndFalse() {
  for (const auto& [word, value] : {std::pair{"T", true}, std::pair{"F", false}}) {
    const auto found = nameIds_.find(VariableName{word, -1});
    if (found == nameIds_.end()) continue;
    const uint32_t letter = kNamed + found->second;
    size_t all = 0;
    size_t alone = 0;
    for (uint32_t k = 0; k < Size(); ++k) {
      const Node& node = nodes_[k];
      if (node.kind == Kind::Variable && node.link == letter) ++all;
      if (node.kind != Kind::Implies) continue;
      // The premise stands first unless the arrow points left.
      const uint32_t right = k - 1;
      const uint32_t left = Start(right) - 1;
      const bool premiseLeft = !node.Has(Node::kLeftward);
      const uint32_t side = value == premiseLeft ? left : right;
      if (IsLetterAlone(nodes_[side], letter)) ++alone;
    }
    if (all == 0 || all != alone) continue;
    for (Node& node : nodes_) {
      if (node.kind == Kind::Variable && node.link == letter) {
        node.kind = Kind::Constant;
        node.flags = value ? Node::kTrue : 0;
        node.spelling = value ? TypedItem::Kind::True : TypedItem::Kind::False;
      }
    }
  }
}

bool Tree::NumberVariables(FormulaSet& set) {
  const bool named = std::any_of(nodes_.begin(), nodes_.end(), [](const Node& node) {
    return node.kind == Kind::Variable && node.link >= kNamed;
  });
  if (!named) return true;  // each literal's number is its index
  // Numbers by first appearance, 0 for none yet.
  std::vector<int16_t> ofIndex(static_cast<size_t>(kLargestIndex) + 1, 0);
  std::vector<int16_t> ofName(names_.size(), 0);
  int16_t numbered = 0;
  for (Node& node : nodes_) {
    if (node.kind != Kind::Variable) continue;
    int16_t& code = node.link >= kNamed ? ofName[node.link - kNamed] : ofIndex[node.link];
    if (code == 0) {
      if (numbered == kLargestIndex) {
        return Refuse(node.begin, messages::TooManyVariables(
                                      messages::Quoted(messages::LiteralText(text_, node.begin))));
      }
      code = ++numbered;
      set.AddName(node.link >= kNamed ? names_[node.link - kNamed]
                                      : VariableName{"", static_cast<int16_t>(node.link)});
    }
    node.link = static_cast<uint32_t>(code);
  }
  return true;
}

void Tree::ItemList::Start(bool once) {
  EndTable();
  items_.clear();
  once_ = once;
}

void Tree::ItemList::EndTable() {
  if (!tableInUse_) return;
  for (const Item& item : items_) {
    if (!item.constant) seen_.reset(Bit(item.literal));
  }
  constants_[0] = constants_[1] = false;
  tableInUse_ = false;
}

void Tree::ItemList::PushIntoLong(const Item& item) {
  if (!tableInUse_) {
    for (const Item& kept : items_) {
      if (kept.constant) {
        constants_[kept.value ? 1 : 0] = true;
      } else {
        seen_.set(Bit(kept.literal));
      }
    }
    tableInUse_ = true;
  }
  if (item.constant) {
    if (constants_[item.value ? 1 : 0]) return;
    constants_[item.value ? 1 : 0] = true;
  } else {
    if (seen_.test(Bit(item.literal))) return;
    seen_.set(Bit(item.literal));
  }
  items_.push_back(item);
}

bool Tree::ItemOf(uint32_t k, Item& item) const {
  const Node& node = nodes_[k];
  if (node.kind == Kind::Variable) {
    item = {false, false, LiteralOf(node), node.begin};
    return true;
  }
  const Node* constant = &node;
  bool negated = false;
  if (node.kind == Kind::Not) {
    negated = true;
    constant = &nodes_[k - 1];
  }
  if (constant->kind != Kind::Constant) return false;
  item = {true, constant->Has(Node::kTrue) != negated, 0, node.begin};
  return true;
}

bool Tree::Items(uint32_t k, Kind kind, ItemList& items, std::string_view why, uint32_t conjunct,
                 bool quiet) {
  Item item;
  if (ItemOf(k, item)) {
    items.Push(item);
    return true;
  }
  const Node& node = nodes_[k];
  if (node.kind == kind || (node.kind == Kind::Set && kind == Kind::Or)) {
    return ForEachPart(
        k, [&](uint32_t part) { return Items(part, kind, items, why, conjunct, quiet); });
  }
  if (quiet) return false;
  if (why.empty()) why = WhyNot(conjunct);
  return Refuse(
      node.begin,
      messages::NotHornShape(messages::Quoted(text_.substr(node.begin, End(k) - node.begin)), why));
}

std::string_view Tree::WhyNot(uint32_t k) {
  std::string_view why = "eine Klausel verbindet Literale mit ∨";
  ForEachPart(k, [&](uint32_t part) {
    if (nodes_[part].kind == Kind::And) {
      why = "ein ∨ verbindet hier ein ∧";
      return false;
    }
    if (nodes_[part].kind == Kind::Implies) {
      why = "eine Implikation steht in einer Klausel";
      return false;
    }
    return true;
  });
  return why;
}

bool Tree::PutClauses(uint32_t root, FormulaSet& set) {
  if (nodes_[root].kind == Kind::And) {
    return ForEachPart(root, [this, &set](uint32_t part) { return PutClauses(part, set); });
  }
  if (nodes_[root].Has(Node::kOnce)) return AddClauseOnce(root, set);
  const auto add = [this, &set](std::span<const Item> premise, std::span<const Item> conclusion,
                                uint32_t at) { return AddClause(premise, conclusion, at, set); };
  return EachClause(root, false, add);
}

size_t Tree::ClausesOf(uint32_t k) {
  if (nodes_[k].kind == Kind::And) {
    size_t clauses = 0;
    ForEachPart(k, [&](uint32_t part) {
      clauses += ClausesOf(part);
      return true;
    });
    return clauses;
  }
  size_t clauses = 0;
  const auto count = [&clauses](std::span<const Item>, std::span<const Item>, uint32_t) {
    ++clauses;
    return true;
  };
  // A conjunct of another shape is refused once the clauses are made.
  return EachClause(k, true, count) ? clauses : 1;
}

size_t Tree::ClausesOfParts(uint32_t first) {
  size_t clauses = 0;
  for (uint32_t k = Size(); k > first;) {
    const uint32_t part = k - 1;
    clauses += ClausesOf(part);
    k = Start(part);
  }
  return clauses;
}

uint32_t Tree::ConjunctOfClause(uint32_t k, size_t& clause) {
  if (nodes_[k].kind != Kind::And) {
    const size_t clauses = ClausesOf(k);
    if (clause < clauses) return k;
    clause -= clauses;
    return UINT32_MAX;
  }
  uint32_t found = UINT32_MAX;
  ForEachPart(k, [&](uint32_t part) {
    found = ConjunctOfClause(part, clause);
    return found == UINT32_MAX;
  });
  return found;
}

template <typename Put>
bool Tree::EachClause(uint32_t k, bool quiet, const Put& put) {
  // A false premise or a true conclusion gives no clause; a true premise or
  // a false conclusion adds no literal.
  const auto gives = [](std::span<const Item> premise, std::span<const Item> conclusion) {
    return std::none_of(premise.begin(), premise.end(),
                        [](const Item& item) { return item.constant && !item.value; }) &&
           std::none_of(conclusion.begin(), conclusion.end(),
                        [](const Item& item) { return item.constant && item.value; });
  };
  const Node& node = nodes_[k];
  if (node.kind != Kind::Implies) {
    conclusion_.Start(true);
    if (!Items(k, Kind::Or, conclusion_, {}, k, quiet)) return false;
    return !gives({}, conclusion_.All()) || put({}, conclusion_.All(), node.begin);
  }
  const uint32_t right = k - 1;
  const uint32_t left = Start(right) - 1;
  const uint32_t premise = node.Has(Node::kLeftward) ? right : left;
  const uint32_t conclusion = node.Has(Node::kLeftward) ? left : right;
  // The premise: one conjunction, or each literal of a disjunction for
  // itself; the conclusion: one disjunction, or each literal of a
  // conjunction for itself.
  const Kind premiseKind = nodes_[premise].kind;
  const bool eachPremise = premiseKind == Kind::Or;
  premise_.Start(!eachPremise);
  if (premiseKind == Kind::Or) {
    if (!Items(premise, Kind::Or, premise_, "die Prämisse ist eine Disjunktion von Literalen", k,
               quiet)) {
      return false;
    }
  } else if (premiseKind == Kind::Set) {
    const bool all = ForEachPart(premise, [&](uint32_t part) {
      return Items(part, Kind::And, premise_, "in einer Menge stehen nur Literale", k, quiet);
    });
    if (!all) return false;
  } else if (premiseKind != Kind::Empty &&
             !Items(premise, Kind::And, premise_, "die Prämisse ist eine Konjunktion von Literalen",
                    k, quiet)) {
    return false;
  }
  const Kind conclusionKind = nodes_[conclusion].kind;
  const bool eachConclusion = conclusionKind == Kind::And;
  conclusion_.Start(!eachConclusion);
  if (conclusionKind == Kind::Empty) {
    conclusion_.Push(Item{true, false, 0, 0});  // a constant's place is never asked
  } else if (!Items(conclusion, eachConclusion ? Kind::And : Kind::Or, conclusion_,
                    eachConclusion ? "die Folgerung ist eine Konjunktion von Literalen"
                                   : "die Folgerung ist eine Disjunktion von Literalen",
                    k, quiet)) {
    return false;
  }
  const std::span<const Item> premises(premise_.All());
  const std::span<const Item> conclusions(conclusion_.All());
  const size_t ifs = eachPremise ? premises.size() : 1;
  const size_t thens = eachConclusion ? conclusions.size() : 1;
  for (size_t i = 0; i < ifs; ++i) {
    const std::span<const Item> if_ = eachPremise ? premises.subspan(i, 1) : premises;
    for (size_t t = 0; t < thens; ++t) {
      const std::span<const Item> then = eachConclusion ? conclusions.subspan(t, 1) : conclusions;
      if (gives(if_, then) && !put(if_, then, node.begin)) return false;
    }
  }
  return true;
}

bool Tree::RoomForClause(uint32_t at, FormulaSet& set) {
  return set.ClausesOfFormula() < static_cast<size_t>(kMostClauses) ||
         Refuse(at, messages::TooManyClauses(messages::Quoted(messages::ClauseText(text_, at))));
}

bool Tree::AddClauseOnce(uint32_t k, FormulaSet& set) {
  if (!RoomForClause(nodes_[k].begin, set)) return false;
  std::vector<Literal>& literals = set.Literals();
  for (uint32_t part = nodes_[k].link; part < k; ++part) {
    const Node& node = nodes_[part];
    if (part - nodes_[k].link == static_cast<uint32_t>(kMostLiterals)) {
      return Refuse(node.begin, messages::TooManyLiterals(
                                    messages::Quoted(messages::LiteralText(text_, node.begin))));
    }
    literals.push_back(LiteralOf(node));
  }
  set.EndClause();
  return true;
}

bool Tree::AddClause(std::span<const Item> premise, std::span<const Item> conclusion, uint32_t at,
                     FormulaSet& set) {
  if (!RoomForClause(at, set)) return false;
  clauseBegin_ = set.Literals().size();
  for (const Item& item : premise) {
    if (!item.constant && !AddLiteral(static_cast<Literal>(-item.literal), item.at, set)) {
      return false;
    }
  }
  for (const Item& item : conclusion) {
    if (!item.constant && !AddLiteral(item.literal, item.at, set)) return false;
  }
  EndClauseTable(set.Literals());
  set.EndClause();
  return true;
}

bool Tree::AddLiteral(Literal literal, uint32_t at, FormulaSet& set) {
  std::vector<Literal>& literals = set.Literals();
  const size_t count = literals.size() - clauseBegin_;
  if (count < kSearched) {
    if (std::find(literals.begin() + static_cast<long>(clauseBegin_), literals.end(), literal) ==
        literals.end()) {
      literals.push_back(literal);
    }
    return true;
  }
  if (!tableInUse_) {
    for (size_t k = clauseBegin_; k < literals.size(); ++k) seen_.set(Bit(literals[k]));
    tableInUse_ = true;
  }
  if (seen_.test(Bit(literal))) return true;
  if (count == static_cast<size_t>(kMostLiterals)) {
    EndClauseTable(literals);
    return Refuse(at,
                  messages::TooManyLiterals(messages::Quoted(messages::LiteralText(text_, at))));
  }
  seen_.set(Bit(literal));
  literals.push_back(literal);
  return true;
}

void Tree::EndClauseTable(const std::vector<Literal>& literals) {
  if (!tableInUse_) return;
  for (size_t k = clauseBegin_; k < literals.size(); ++k) seen_.reset(Bit(literals[k]));
  tableInUse_ = false;
}

void Tree::PutTyped(uint32_t root, FormulaSet& set) {
  if (std::none_of(nodes_.begin(), nodes_.end(),
                   [](const Node& node) { return node.kind == Kind::Implies; })) {
    return;
  }
  Typed(root, set.Typed());
}

void Tree::Typed(uint32_t k, std::vector<TypedItem>& typed) {
  using Piece = TypedItem::Kind;
  const Node& node = nodes_[k];
  for (int p = 0; p < node.parens; ++p) typed.push_back({Piece::Open});
  switch (node.kind) {
    case Kind::Variable:
      typed.push_back({Piece::Variable, LiteralOf(node)});
      break;
    case Kind::Constant:
      typed.push_back({node.spelling});
      break;
    case Kind::Not:
      typed.push_back({Piece::Not});
      Typed(k - 1, typed);
      break;
    case Kind::And:
    case Kind::Or:
    case Kind::Set:
    case Kind::Implies: {
      const Piece separator = node.kind == Kind::And      ? Piece::And
                              : node.kind == Kind::Or     ? Piece::Or
                              : node.kind == Kind::Set    ? Piece::SetSeparator
                              : node.Has(Node::kLeftward) ? Piece::ImpliedBy
                                                          : Piece::Implies;
      if (node.kind == Kind::Set) typed.push_back({Piece::SetOpen});
      bool first = true;
      ForEachPart(k, [&](uint32_t part) {
        if (!first) typed.push_back({separator});
        first = false;
        Typed(part, typed);
        return true;
      });
      if (node.kind == Kind::Set) typed.push_back({Piece::SetClose});
      break;
    }
    case Kind::Empty:
      break;
  }
  for (int p = 0; p < node.parens; ++p) typed.push_back({Piece::Close});
}

}  // namespace quarnelle
