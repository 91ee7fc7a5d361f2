// The tree of one formula as typed, which its grammar builds (grammar.cpp):
// conjunctions and disjunctions, implications with their premise and
// conclusion, sets and clauses, literals and constants, each with its place
// in the typed text. From it come, each in one place: the constants T and
// F (DecideTrueAndFalse), the numbers of the variables (NumberVariables),
// the clauses with each literal once (PutClauses) and the formula as typed
// for the report (PutTyped); both notations alike.
//
// The nodes stand in the order the grammar ends them: a node's parts, each
// with the parts of its own, stand right before it, and its link names
// the first node of its parts. A clause set is a conjunction of clauses, a
// clause a set of literals.
#pragma once

#include <bitset>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "clause/variable_names.hpp"
#include "reader/formula_set.hpp"
#include "reader/refusal.hpp"
#include "reader/typed_item.hpp"

namespace quarnelle {

struct Node {
  enum class Kind : uint8_t {
    Variable,  // a literal: a variable, negated or not
    Constant,  // true or false
    Empty,     // an empty premise (true) or conclusion (false)
    Not,       // a negation of what is no variable: ¬⊤
    And,
    Or,
    Implies,  // its parts the two sides as typed
    Set,      // a braced set: in a conjunction a clause, in a premise a conjunction
  };
  Kind kind = Kind::Empty;
  uint8_t parens = 0;  // pairs of parentheses around it as typed
  // A constant: how it was written, True, False, One, Zero or EmptySet.
  TypedItem::Kind spelling = TypedItem::Kind::True;
  uint8_t flags = 0;
  uint32_t begin = 0;  // its place in the text, its parentheses included; its end: Tree::End
  // A literal: its variable (Tree::Variable), once numbered its number; an
  // inner node: its first part's first node, or itself for none.
  uint32_t link = 0;

  static constexpr uint8_t kNegated = 1;   // a literal
  static constexpr uint8_t kTrue = 2;      // a constant
  static constexpr uint8_t kLeftward = 4;  // an implication written with ←: its left side follows
  static constexpr uint8_t kFlat = 8;      // an inner node whose parts are one node each
  static constexpr uint8_t kOnce = 16;     // a clause whose literals stand once each (AddToClause)
  bool Has(uint8_t flag) const { return (flags & flag) != 0; }
};
// A formula of a million literals has a million nodes: each byte here is a
// megabyte there, and memory first touched is much of the reading's time.
static_assert(sizeof(Node) == 12);

class Tree {
 public:
  // A refusal found in the tree goes to refusal, placed in text.
  Tree(std::string_view text, std::optional<Refusal>& refusal) : text_(text), refusal_(refusal) {}

  // Empties the tree for the next formula.
  void Clear();

  // Adds a node that ends at end in the text.
  uint32_t Add(const Node& node, uint32_t end) {
    nodes_.push_back(node);
    lastEnd_ = end;
    return static_cast<uint32_t>(nodes_.size() - 1);
  }
  // Adds an inner node over the nodes from first on, which are its parts,
  // parts of them.
  uint32_t AddOver(Node node, uint32_t first, uint32_t parts, uint32_t end) {
    node.link = first;
    if (parts == Size() - first) node.flags |= Node::kFlat;
    const uint32_t k = Add(node, end);
    if (!node.Has(Node::kOnce)) ends_.push_back({k, end});
    return k;
  }
  // Where node k ends in the text: known for the node added last, an inner
  // node but a clause of kOnce, and an empty side. The grammar asks for a
  // literal's end only while it is the node added last.
  uint32_t End(uint32_t k) const;
  // The node added last ends at end: its parentheses were read.
  void SetLastEnd(uint32_t end) {
    lastEnd_ = end;
    if (!ends_.empty() && ends_.back().node == Size() - 1) ends_.back().end = end;
  }
  // Adds a literal node of the braced clause whose nodes begin at clause,
  // unless the clause holds that literal already; false then. A clause
  // keeps each literal once (PutClauses), so a clause of many repeats,
  // "{x1, x1, ...}", keeps no node for them. EndClause ends the clause.
  bool AddToClause(uint32_t clause, const Node& literal, uint32_t end) {
    if (Size() - clause >= kSearched) return AddToLongClause(clause, literal, end);
    for (uint32_t k = clause; k < Size(); ++k) {
      if (nodes_[k].link == literal.link && nodes_[k].flags == literal.flags) return false;
    }
    Add(literal, end);
    return true;
  }
  void EndClause(uint32_t clause) {
    if (clauseInTable_ != UINT32_MAX) EndLongClause(clause);
  }
  // Makes room for the nodes of a formula of a text of the given size.
  void Reserve(size_t textSize);
  Node& operator[](uint32_t k) { return nodes_[k]; }
  const Node& operator[](uint32_t k) const { return nodes_[k]; }
  uint32_t Size() const { return static_cast<uint32_t>(nodes_.size()); }

  // The variable of a literal: X with index, or a name, by the number of
  // its first appearance among the formula's names.
  static uint32_t Indexed(int32_t index) { return static_cast<uint32_t>(index); }
  uint32_t Named(VariableName name);

  // Counts the variable of a literal just read, unless it is T or F where
  // they may stand for constants (maybeConstant); false when the formula has
  // more variables than there are numbers, which only a formula with names
  // can have. (NumberVariables counts again, once T and F are decided.)
  bool Count(uint32_t variable, bool maybeConstant);

  // After the formula is read: T is true where every T of the formula is a
  // whole premise, F false where every F is a whole conclusion.
  void DecideTrueAndFalse();
  // Numbers the variables in the order typed: by their indices when all are
  // X with an index, otherwise 1, 2, ... with names, which go to set. False,
  // with the refusal, for more variables than there are numbers.
  bool NumberVariables(FormulaSet& set);
  // Puts the clauses of the conjunction at root into set, each literal
  // once: one clause for each conjunct, and one for each pair of a
  // premise's and a conclusion's part of an implication. False, with the
  // refusal, for a conjunct of another shape or a limit passed.
  bool PutClauses(uint32_t root, FormulaSet& set);
  // How many clauses node k, a conjunct or a conjunction of them, gives
  // (one for a conjunct of another shape, which is refused later); and the
  // conjunct that gives its clause'th clause, counted from 0, or
  // UINT32_MAX, with clause less the clauses it gives.
  size_t ClausesOf(uint32_t k);
  // The clauses of the subtrees from first to the last node.
  size_t ClausesOfParts(uint32_t first);
  uint32_t ConjunctOfClause(uint32_t k, size_t& clause);
  // Puts the formula at root as typed into set, when it holds an arrow.
  void PutTyped(uint32_t root, FormulaSet& set);

 private:
  // Up to this many literals a clause or a list of items is searched for a
  // literal it holds; from then on a table of all literals, so that a long
  // clause is not read in quadratic time.
  static constexpr size_t kSearched = 16;
  // A clause of kSearched literals or more: by the table clauseSeen_.
  bool AddToLongClause(uint32_t clause, const Node& literal, uint32_t end);
  void EndLongClause(uint32_t clause);
  // A literal or a constant, as a clause takes it.
  struct Item {
    bool constant;
    bool value;  // of a constant
    Literal literal;
    uint32_t at;  // its place in the text
  };
  // The items of a premise or a conclusion being made clauses. When they
  // make one clause together (Start(true)), a long list keeps no literal
  // and no constant twice, so that "p ∨ p ∨ ..." of millions takes no room
  // for its repeats; AddClause drops them anyway. Short lists keep all,
  // since looking them up costs more than the repeats.
  class ItemList {
   public:
    void Start(bool once);
    void Push(const Item& item) {
      if (!once_ || items_.size() < kSearched) {
        items_.push_back(item);
      } else {
        PushIntoLong(item);
      }
    }
    const std::vector<Item>& All() const { return items_; }

   private:
    void PushIntoLong(const Item& item);
    void EndTable();
    std::vector<Item> items_;
    bool once_ = false;
    bool tableInUse_ = false;
    bool constants_[2] = {false, false};  // a false, a true constant kept, once in the table
    std::bitset<65536> seen_;
  };
  // The first node of node k's parts, and k's parts in the order typed,
  // pushed on scratch_.
  uint32_t Start(uint32_t k) const;
  size_t PushParts(uint32_t k);
  // Calls each(part) for node k's parts in the order typed, until it
  // returns false (then false). A node of kFlat is walked in place: a
  // conjunction of millions of literals needs no list of them.
  template <typename Each>
  bool ForEachPart(uint32_t k, const Each& each);
  bool ItemOf(uint32_t k, Item& item) const;
  // The items that node k joins by kind (And or Or), nested joins of the
  // same kind flattened; false, with the refusal, when a part is neither an
  // item nor such a join: why it is not the shape, or, empty, why the
  // conjunct's parts are none (WhyNot).
  bool Items(uint32_t k, Node::Kind kind, ItemList& items, std::string_view why, uint32_t conjunct,
             bool quiet);
  std::string_view WhyNot(uint32_t k);
  // Calls put(premise, conclusion, at) for each clause that conjunct k
  // gives, in order: one for a clause, one for each pair of a premise's and
  // a conclusion's part of an implication; a false premise or a true
  // conclusion gives none. False when put is, or, with the refusal unless
  // quiet, for a conjunct of another shape.
  template <typename Put>
  bool EachClause(uint32_t k, bool quiet, const Put& put);
  bool AddClause(std::span<const Item> premise, std::span<const Item> conclusion, uint32_t at,
                 FormulaSet& set);
  // A clause of kOnce: its literals go into set as they stand.
  bool AddClauseOnce(uint32_t k, FormulaSet& set);
  bool RoomForClause(uint32_t at, FormulaSet& set);
  bool AddLiteral(Literal literal, uint32_t at, FormulaSet& set);
  // Empties the table of the clause being added, whose literals end
  // literals, when it was used.
  void EndClauseTable(const std::vector<Literal>& literals);
  void Typed(uint32_t k, std::vector<TypedItem>& typed);
  bool Refuse(size_t at, std::string explanation);
  bool IsLetterAlone(const Node& node, uint32_t letter) const;

  std::string_view text_;
  std::optional<Refusal>& refusal_;
  std::vector<Node> nodes_;
  // Where the inner nodes end, by node, and the node added last.
  struct NodeEnd {
    uint32_t node;
    uint32_t end;
  };
  std::vector<NodeEnd> ends_;
  uint32_t lastEnd_ = 0;
  std::vector<uint32_t> scratch_;  // the parts of the nodes being walked, a stack
  ItemList premise_;               // of the implication being made clauses
  ItemList conclusion_;            // or of the clause
  // The formula's names, by the number of their first appearance, and
  // those numbers by name.
  struct NameHash {
    size_t operator()(const VariableName& name) const {
      return std::hash<std::string>()(name.word) * 31 + static_cast<size_t>(name.index + 1);
    }
  };
  std::vector<VariableName> names_;
  std::unordered_map<VariableName, uint32_t, NameHash> nameIds_;
  // The variables counted while the formula is read: its names, and, once
  // it has one, its distinct indices, by a table of all indices.
  std::vector<bool> namesCounted_;  // by the number of a name
  size_t countedNames_ = 0;
  std::vector<bool> indexCounted_;
  std::vector<uint16_t> indicesCounted_;
  // The clause being added: where its literals begin, and a table of all
  // literals once it is long.
  size_t clauseBegin_ = 0;
  bool tableInUse_ = false;
  std::bitset<65536> seen_;
  // The braced clause being read, once it is long: where its nodes begin,
  // UINT32_MAX for none, and a table of the literals its nodes hold, by
  // variable and sign.
  // The tables of literals stand in the tree itself (56 KB, on the stack of
  // ReadTypedText): a long clause allocates nothing in the middle of a
  // reading.
  uint32_t clauseInTable_ = UINT32_MAX;
  std::bitset<(size_t{1} << 18)> clauseSeen_;
};

}  // namespace quarnelle
