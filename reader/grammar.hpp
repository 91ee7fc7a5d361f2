// The grammars of the typed notation: a recursive descent for each, whose
// functions match the rules written at the head of grammar.cpp one for
// one. A formula's mark and name are read first; then Decide tells its
// notation from its tokens, and that notation's grammar reads it from
// start to end into a Tree (tree.hpp). The first place that leaves the
// notation is refused, with what was expected there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "clause/variable_names.hpp"
#include "reader/refusal.hpp"
#include "reader/tokenizer.hpp"
#include "reader/tree.hpp"

namespace quarnelle {

// Where a formula stands in the typed text, in bytes: from its first token
// (its mark or name when it has one) to behind its last, prefixEnd behind
// the mark and name.
struct FormulaSpan {
  size_t lineStart;  // of its first line
  size_t begin;
  size_t prefixEnd;
  size_t end;
  size_t lineEnd;  // of its last line: behind the blanks and skipped LaTeX after it
  bool formulaNotation;
  int32_t shownLine = 0;  // where the box shows it, counted from 0
};

// One formula as the grammar read it; its tree is in the Tree.
struct FormulaRead {
  FormulaSpan span{};
  uint32_t root = 0;
  std::string mark;                  // "b)", empty for none
  std::optional<VariableName> name;  // "F_3"
  bool endsInArrow = false;          // its line ends in an arrow: "p ∧ q →", "D ←"
};

class Grammar {
 public:
  // With pieces, every token read and the LaTeX skipped are kept there, for
  // the formula box.
  Grammar(std::string_view text, Tree& tree, std::optional<Refusal>& refusal,
          std::vector<Token>* pieces)
      : text_(text), tree_(tree), refusal_(refusal), tokens_(text, pieces) {}

  // Reads the next formula into the tree, emptied first, and into read.
  // False at the end of the text, and when the text is refused.
  bool ReadFormula(FormulaRead& read);

 private:
  enum class Notation { ClauseSet, Formula };
  struct Decision {
    Notation notation = Notation::ClauseSet;
    bool holdsBrace = false;  // an "{" stands in the formula
  };
  Decision Decide();
  template <typename Look>
  bool LookAhead(FormulaLines lines, bool keep, const Look& look);

  // The mark and name.
  bool ReadPrefix(FormulaRead& read);
  size_t ReadMark(std::string& mark, size_t from);
  bool MarkBefore(const Token& behind, const Token& after) const;

  // The clause-set notation.
  bool ClauseSet(bool holdsBrace);
  bool Clauses(bool holdsBrace);
  bool OuterSet();
  bool AfterOuterSet(size_t lastEnd);
  bool Clause(const Token& start, bool bare);
  // The literal goes into the clause whose nodes begin at clause.
  bool Literal(uint32_t clause, bool& wasLetter);
  bool Variable(uint32_t clause, const Token& word, size_t literalStart, bool negated);
  bool Indexed(uint32_t clause, const Token& token, size_t literalStart, bool negated);
  bool FinalDot();
  bool Counted(uint32_t variable, bool maybeConstant, size_t at);
  bool NegatedSet(const Token& sign, const Token& open);
  bool ClauseLabel(const Token& word, const Token& equals);
  std::string UnmatchedCloseMessage() const;
  bool RemarkFollows();
  bool NotInTheClauseSet(const Token& token, bool afterLiteral, bool inBraces);

  // The formula notation.
  bool FormulaNotation();
  uint32_t Implication(bool top);
  bool GoalBefore(size_t k);
  uint32_t Joined(Node::Kind kind, bool top);
  bool ArrowAhead();
  uint32_t TooManyClauses(uint32_t part, size_t clauses);
  uint32_t Unary();
  uint32_t Primary();
  uint32_t Set(const Token& open);
  uint32_t WordOperand(const Token& token);
  uint32_t Constant(const Token& token, bool value, TypedItem::Kind spelling);
  // The token taken before an operand, when it is a connective, an arrow
  // or a negation.
  struct Connective {
    bool taken = false;
    size_t begin = 0;
    size_t end = 0;
  };
  uint32_t UnexpectedFail(const Token& token, bool operandExpected, const Connective& connective);
  std::string MissingOperandMessage(const Token& token, const Connective& connective);

  // Both.
  // A byte that is no UTF-8 right behind a literal, at end, is refused
  // before the literal's own faults.
  bool BadByteAt(size_t end) {
    return end < text_.size() && static_cast<unsigned char>(text_[end]) >= 0x80 && BadUtf8At(end);
  }
  bool BadUtf8At(size_t end);
  bool RefuseToken(const Token& token);
  bool Refuse(size_t at, std::string explanation);
  static constexpr uint32_t kFailed = UINT32_MAX;
  uint32_t Fail(size_t at, std::string explanation) {
    Refuse(at, std::move(explanation));
    return kFailed;
  }
  std::string_view Between(size_t begin, size_t end) const {
    return text_.substr(begin, end - begin);
  }
  std::string_view Letters(const Token& word) const {
    return Between(word.NameBegin(), word.NameEnd());
  }
  static bool Ends(const Token& token) {
    return token.kind == TokenKind::LineEnd || token.kind == TokenKind::End;
  }

  std::string_view text_;
  Tree& tree_;
  std::optional<Refusal>& refusal_;
  FormulaTokens tokens_;
  size_t lineStart_ = 0;               // of the line being read
  size_t previousLineEnd_ = SIZE_MAX;  // where the formula read last ended its line
  bool braceLeftOpen_ = false;         // a formula read ended with a brace open
  size_t formulaBegin_ = 0;
  size_t formulaEnd_ = 0;
  size_t clauses_ = 0;        // of the clause set being read
  size_t clauseEnd_ = 0;      // behind the clause read last
  int nesting_ = 0;           // parentheses and braces open around the part being read
  bool endsInArrow_ = false;  // the formula being read ends in an arrow: "p ∧ q →"
};

}  // namespace quarnelle
