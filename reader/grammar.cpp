// The typed notation, one formula per line; the tokens are those of
// spellings.hpp and tokenizer.hpp, a formula's lines are joined as
// FormulaLines says. Each rule is the function of its name below.
//
//   text        = { formula } ;                  one formula a line, blank lines between
//   formula     = [ mark ] [ name ] ( ClauseSet | FormulaNotation ) ;
//   mark        = [ "(" ] ( digits [ letters ] | letters ) ( ")" | "." ) ;
//   name        = word [ digits ] "=" ;          a word that begins with A to Z
//
//   ClauseSet   = OuterSet | Clauses ;
//   OuterSet    = "{" { "," | Clause } [ "}" AfterOuterSet ] ;
//   AfterOuterSet = { "," } [ "." ] ;
//   Clauses     = { "," | Clause | bare Clause } [ "." ] ;
//   Clause      = "{" [ Literal ] { ( "," | "∨" ) [ Literal ] } [ "}" ]   braced
//               | Literal { "," [ Literal ] } ;                   bare: in a formula without "{"
//   Literal     = [ "¬" ] ( word | number ) ;
//
//   FormulaNotation = Implication [ "." ] ;
//   Implication = [ Joined(∨) ] [ arrow [ Joined(∨) ] ] ;          one side at least
//   Joined(∨)   = Joined(∧) { "∨" Joined(∧) } ;
//   Joined(∧)   = Unary { "∧" Unary } ;
//   Unary       = [ "¬" ] Primary ;
//   Primary     = "(" Implication ")" | Set | constant | word ;
//   Set         = "{" { "," | Unary } [ "}" ] ;
//
// A line ends the formula; where it goes on (FormulaLines), its break is a
// blank. The "}" of a clause or set and the "}" of an outer set may be
// left off at the formula's end. The first two tokens "{" "{" begin an
// outer set. Clauses follow each other with commas or without; empty items
// are skipped. A constant is ⊤, ⊥, ∅, 1 or 0 in any spelling; T and F are
// words that the tree may make constants.
//
// Which notation a formula is in is decided before either is read
// (Decide): the formula notation when a connective, an arrow or a
// parenthesis stands outside braces, or a constant symbol anywhere.
#include "reader/grammar.hpp"

#include <algorithm>
#include <optional>

#include "clause/limits.hpp"
#include "reader/messages.hpp"

namespace quarnelle {
namespace {

using Kind = TokenKind;
namespace m = messages;

constexpr int kDeepestNesting = 100;  // parentheses and braces inside each other

bool IsArrow(TokenKind kind) {
  return kind == Kind::Implies || kind == Kind::ImpliedBy;
}

bool IsArrow(const Token& token) {
  return IsArrow(token.kind);
}

// A connective, an arrow or a parenthesis: a token of the formula notation
// that the clause-set notation has only inside braces, if at all.
bool IsFormulaToken(TokenKind kind) {
  return kind == Kind::And || kind == Kind::Or || kind == Kind::Implies ||
         kind == Kind::ImpliedBy || kind == Kind::Iff || kind == Kind::LParen ||
         kind == Kind::RParen;
}

bool IsConstant(TokenKind kind) {
  return kind == Kind::True || kind == Kind::False || kind == Kind::EmptySet;
}

// A word's letters as they name a variable: "\_" is "_".
std::string WordOf(std::string_view letters) {
  std::string word;
  word.reserve(letters.size());
  for (size_t k = 0; k < letters.size(); ++k) {
    if (letters[k] == '\\' && k + 1 < letters.size() && letters[k + 1] == '_') continue;
    word += letters[k];
  }
  return word;
}

// A word of a name or mark: a variable's word, or a keyword spelled so.
bool IsAnyWord(const Token& token) {
  return token.kind == Kind::Word || token.SpelledAsWord();
}

}  // namespace

bool Grammar::Refuse(size_t at, std::string explanation) {
  refusal_ = m::At(text_, at, std::move(explanation));
  return false;
}

bool Grammar::RefuseToken(const Token& token) {
  if (token.kind == Kind::NoUtf8) {
    return Refuse(token.begin, m::NoUtf8(static_cast<unsigned char>(text_[token.begin])));
  }
  if (token.kind == Kind::Greek) {
    return Refuse(token.begin, m::GreekOnlyAsAName(m::Quoted(Between(token.begin, token.end))));
  }
  if (token.kind == Kind::Command) {
    const std::string_view command = Between(token.begin, token.end);
    for (const Spelling& row : kSpellings) {
      // A row of the command's letters and a sign behind them: "\set"
      // without its "{".
      const char sign = row.text.back();
      if (command.size() > 1 && row.text.size() == command.size() + 1 &&
          row.text.substr(0, command.size()) == command &&
          !((sign >= 'a' && sign <= 'z') || (sign >= 'A' && sign <= 'Z'))) {
        return Refuse(token.begin, m::CommandWithoutItsSign(m::Quoted(command),
                                                            row.text.substr(command.size())));
      }
    }
    return Refuse(token.begin, m::UnknownCommand(m::Quoted(command)));
  }
  return Refuse(token.begin, m::UnknownCharacter(text_, token.begin));
}

bool Grammar::BadUtf8At(size_t end) {
  return CharacterAt(text_, end).kind == Character::Kind::NoUtf8 &&
         !Refuse(end, m::NoUtf8(static_cast<unsigned char>(text_[end])));
}

// --- A formula ------------------------------------------------------------------

bool Grammar::ReadFormula(FormulaRead& read) {
  tokens_.StartFormula();
  for (;;) {
    const Token& next = tokens_.PeekRaw(0);
    if (next.kind == Kind::End) return false;
    if (next.kind != Kind::LineEnd) break;
    lineStart_ = tokens_.Take().end;
  }
  tree_.Clear();
  formulaBegin_ = tokens_.PeekRaw(0).begin;
  read.span = FormulaSpan{lineStart_, formulaBegin_, formulaBegin_, 0, 0, false};
  read.root = 0;
  read.mark.clear();
  read.name.reset();
  if (!ReadPrefix(read)) return false;
  tokens_.StartFormula();
  const Decision decision = Decide();
  read.span.formulaNotation = decision.notation == Notation::Formula;
  const bool ok = read.span.formulaNotation ? FormulaNotation() : ClauseSet(decision.holdsBrace);
  if (!ok) return false;
  read.root = tree_.Size() - 1;
  read.endsInArrow = read.span.formulaNotation && endsInArrow_;
  read.span.end = formulaEnd_;
  read.span.lineEnd = tokens_.PeekRaw(0).begin;
  previousLineEnd_ = read.span.lineEnd;
  braceLeftOpen_ = braceLeftOpen_ || tokens_.Lines().braces > 0;
  return true;
}

// Looks at the formula's tokens from the next one on, as its grammar will
// see them from the state lines, until look returns true for one (then
// true) or the formula ends (then false). With keep, they are kept for the
// grammar, up to FormulaTokens::kMostKept; beyond those kept, the rest are
// read and dropped.
template <typename Look>
bool Grammar::LookAhead(FormulaLines lines, bool keep, const Look& look) {
  const size_t kept = keep ? std::max(tokens_.Ahead(), FormulaTokens::kMostKept) : tokens_.Ahead();
  // Behind those, a tokeniser of its own reads on.
  std::optional<Tokenizer> after;
  for (size_t k = 0;; ++k) {
    Token token;
    if (k < kept) {
      token = tokens_.PeekRaw(k);
    } else {
      if (!after) after.emplace(tokens_.After());
      after->Read(token);
    }
    if (token.kind == Kind::End) return false;
    if (token.kind == Kind::LineEnd) {
      if ((lines.goesOn || lines.parens > 0) && !tokens_.BlankFrom(token.end)) continue;
      return false;
    }
    Kind kind = token.kind;
    if (kind == Kind::Word && lines.VeeIsOr() && IsVee(token, text_)) kind = Kind::Or;
    if (look(kind, token, lines)) return true;
    lines.Took(kind, token);
  }
}

// Decides the notation by the formula's tokens from the next one on,
// looking no further than it must: the formula notation at a connective, an
// arrow or a parenthesis outside braces, or at a constant symbol anywhere; a
// clause set at a comma outside braces, or at "{" "{" at its start, which no
// formula read in the formula notation has; and a clause set at the
// formula's end. The tokens looked at are kept for the grammar. A formula
// that begins with a literal is looked at to its end or its first "{", since
// literals without braces are a clause only in a formula without braces.
Grammar::Decision Grammar::Decide() {
  Decision decision;
  if (tokens_.PeekRaw(0).kind == Kind::Open && tokens_.PeekRaw(1).kind == Kind::Open) {
    decision.holdsBrace = true;
    return decision;
  }
  bool clauseSet = false;  // a comma outside braces was seen
  bool bare = false;       // the formula begins with a literal
  bool begun = false;      // a token other than a comma was seen
  LookAhead(FormulaLines{}, true, [&](Kind kind, const Token& token, const FormulaLines& lines) {
    if (!begun && kind != Kind::Comma) {
      begun = true;
      bare = kind == Kind::Not || kind == Kind::Word || kind == Kind::Number ||
             ((kind == Kind::True || kind == Kind::False) && token.SpelledAsWord());
    }
    if (!clauseSet && ((IsFormulaToken(kind) && lines.braces == 0) ||
                       (IsConstant(kind) && !token.SpelledAsWord()))) {
      decision.notation = Notation::Formula;
      return true;
    }
    if (kind == Kind::Open) {
      decision.holdsBrace = true;
      if (clauseSet) return true;
    }
    if (kind == Kind::Comma && lines.braces == 0) {
      clauseSet = true;
      if (!bare || decision.holdsBrace) return true;
    }
    return false;
  });
  return decision;
}

// --- The mark and name ------------------------------------------------------------

// The mark ("a)", "(a)", "1.", "3a)") and the name ("F =") a formula may
// begin with.
bool Grammar::ReadPrefix(FormulaRead& read) {
  size_t prefixEnd = formulaBegin_;
  const Token& first = tokens_.PeekRaw(0);
  if (first.kind != Kind::LParen && first.kind != Kind::Number && !IsAnyWord(first) &&
      first.kind != Kind::Greek) {
    return true;
  }
  if (const size_t taken = ReadMark(read.mark, 0)) {
    for (size_t k = 0; k < taken; ++k) tokens_.Take();
    prefixEnd = tokens_.PeekRaw(0).begin;
  }
  const Token word = tokens_.PeekRaw(0);
  const bool greek = word.kind == Kind::Greek;
  if (IsAnyWord(word) || greek) {
    int32_t index = word.Index() >= 0 ? static_cast<int32_t>(word.value) : -1;
    size_t equalsAt = 1;
    if (tokens_.PeekRaw(1).kind == Kind::Number && word.Index() < 0 &&
        (greek || word.NameEnd() - word.NameBegin() == 1)) {
      // "F 3 ≡": the index apart from its letter.
      index = static_cast<int32_t>(tokens_.PeekRaw(1).value);
      equalsAt = 2;
    }
    const Token equals = tokens_.PeekRaw(equalsAt);
    if (equals.kind == Kind::Other && text_[equals.begin] == ':') {
      return Refuse(equals.begin, m::ColonAfterAName(m::Quoted(Between(word.begin, equals.end)),
                                                     Between(word.begin, equals.begin)));
    }
    if (equals.kind == Kind::Equals) {
      // A name begins with an upper-case letter, or is a Greek letter,
      // which the heading writes as its command.
      const char letter = text_[word.NameBegin()];
      if (!greek && (letter < 'A' || letter > 'Z')) {
        return Refuse(word.begin, m::NameInLowerCase(m::Quoted(Between(word.begin, equals.end))));
      }
      if (index > kLargestIndex) {
        return Refuse(word.begin,
                      m::NameIndexOutOfRange(m::Quoted(Between(word.begin, equals.end))));
      }
      const Spelling* row = word.Row();
      VariableName name{
          greek ? std::string(row->as.empty() ? row->text : row->as) : WordOf(Letters(word)),
          static_cast<int16_t>(index)};
      if (name.word.size() > kLongestWord) {
        return Refuse(word.begin, m::WordTooLong(m::Quoted(Between(word.begin, word.end))));
      }
      read.name = std::move(name);
      for (size_t k = 0; k <= equalsAt; ++k) tokens_.Take();
      prefixEnd = equals.end;
    }
  }
  read.span.prefixEnd = prefixEnd;
  if (prefixEnd != formulaBegin_ && Ends(tokens_.PeekRaw(0))) {
    return Refuse(tokens_.PeekRaw(0).begin,
                  m::MissingFormulaAfter(m::Quoted(Between(formulaBegin_, prefixEnd))));
  }
  return true;
}

// The enumeration mark that begins at the next token: "(" when it has one,
// then its digits and letters as typed (ASCII only, so that it goes into
// the heading as it stands) and its ")" or "."; put into mark. Returns how
// many tokens it takes, 0 for none.
size_t Grammar::ReadMark(std::string& mark, size_t from) {
  const auto ascii = [this](const Token& token, bool letters) {
    return std::all_of(text_.begin() + static_cast<long>(token.begin),
                       text_.begin() + static_cast<long>(token.end), [letters](char c) {
                         return letters ? (c | 0x20) >= 'a' && (c | 0x20) <= 'z'
                                        : c >= '0' && c <= '9';
                       });
  };
  const auto shortLetters = [&ascii](const Token& token) {
    return IsAnyWord(token) && token.Index() < 0 && token.end - token.begin <= 4 &&
           ascii(token, true);
  };
  size_t k = from;
  Token token = tokens_.PeekRaw(k++);
  const bool parenthesised = token.kind == Kind::LParen;
  if (parenthesised) token = tokens_.PeekRaw(k++);
  const size_t begin = token.begin;
  if (token.kind == Kind::Number && token.end - token.begin <= 3 && ascii(token, false)) {
    const Token& behind = tokens_.PeekRaw(k);
    if (!parenthesised && behind.kind == Kind::Dot && behind.Joined()) {
      // "1." with a blank behind: "1.5" is no mark.
      const size_t end = behind.end;
      if (tokens_.PeekRaw(k + 1).Joined()) return 0;
      mark = std::string(Between(begin, end));
      return k + 1 - from;
    }
    if (shortLetters(behind) && behind.Joined()) token = tokens_.PeekRaw(k++);
  } else if (!shortLetters(token)) {
    return 0;
  }
  const Token close = tokens_.PeekRaw(k++);
  if (close.kind != Kind::RParen || !close.Joined()) return 0;
  if (parenthesised && !MarkBefore(tokens_.PeekRaw(k), tokens_.PeekRaw(k + 1))) return 0;
  mark.assign(parenthesised ? 1 : 0, '(');
  mark.append(Between(begin, close.end));
  return k - from;
}

// Whether "(a)" is a mark before behind and the token after it: where a
// formula follows that does not begin with a connective, an arrow or a
// dot ("(a) ∧ b" and "(q)" alone are formulas); but before an arrow where
// LaTeX's mathematics begins behind it ("(c) $\rightarrow x_2$"), and
// before v or V as a variable, followed by an arrow, "=", a comma or the
// line's end ("(b) V → q"; but "(b) V c" is (b) ∨ c).
bool Grammar::MarkBefore(const Token& behind, const Token& after) const {
  if (Ends(behind) || behind.kind == Kind::And || behind.kind == Kind::Or ||
      behind.kind == Kind::Iff || behind.kind == Kind::Dot) {
    return false;
  }
  if ((behind.flags & Token::kAfterMath) != 0) return true;
  if (IsVee(behind, text_)) {
    return IsArrow(after) || after.kind == Kind::Equals || after.kind == Kind::Comma || Ends(after);
  }
  return !IsArrow(behind);
}

// --- The clause-set notation -------------------------------------------------------

bool Grammar::ClauseSet(bool holdsBrace) {
  clauses_ = 0;
  const Token& first = tokens_.Peek();
  if (first.kind == Kind::Open && tokens_.PeekRaw(1).kind == Kind::Open) {
    tokens_.Take();
    if (!OuterSet()) return false;
  } else if (!Clauses(holdsBrace)) {
    return false;
  }
  // The formula: the conjunction of its clauses.
  tree_.AddOver(
      Node{Node::Kind::And, 0, TypedItem::Kind::True, 0, static_cast<uint32_t>(formulaBegin_), 0},
      0, static_cast<uint32_t>(clauses_), static_cast<uint32_t>(formulaEnd_));
  return true;
}

bool Grammar::Clauses(bool holdsBrace) {
  size_t lastEnd = tokens_.Peek().begin;
  for (;;) {
    const Token& token = tokens_.Peek();
    switch (token.kind) {
      case Kind::LineEnd:
      case Kind::End:
        formulaEnd_ = lastEnd;
        return clauses_ > 0 || Refuse(formulaBegin_, m::CommasOnly());
      case Kind::Comma:
        lastEnd = tokens_.Take().end;
        break;
      case Kind::Open: {
        const Token open = tokens_.Take();
        if (!Clause(open, false)) return false;
        lastEnd = clauseEnd_;
        break;
      }
      case Kind::Close:
        return Refuse(token.begin, UnmatchedCloseMessage());
      case Kind::Dot: {
        const size_t at = token.begin;
        if (!FinalDot()) return Refuse(at, m::DotInside(m::Quoted(".")));
        lastEnd = formulaEnd_;
        break;
      }
      case Kind::True:
      case Kind::False:
        if (!token.SpelledAsWord()) return NotInTheClauseSet(token, false, false);
        [[fallthrough]];
      case Kind::Not:
      case Kind::Word:
      case Kind::Number: {
        if (token.kind == Kind::Not && tokens_.PeekRaw(1).kind == Kind::Open) {
          return NegatedSet(token, tokens_.PeekRaw(1));
        }
        if (token.kind == Kind::Word && tokens_.PeekRaw(1).kind == Kind::Equals) {
          return ClauseLabel(token, tokens_.PeekRaw(1));
        }
        // Literals without braces are one clause, in a formula without braces.
        if (holdsBrace) {
          return Refuse(token.begin, m::LiteralOutsideBraces(m::LiteralText(text_, token.begin)));
        }
        const Token first = token;
        if (!Clause(first, true)) return false;
        lastEnd = clauseEnd_;
        break;
      }
      default:
        return NotInTheClauseSet(token, false, false);
    }
  }
}

// "{", clauses, "}" and nothing but commas behind; the formula's end closes
// the set too. The set's "{" is read.
bool Grammar::OuterSet() {
  size_t lastEnd = tokens_.Peek().begin;
  for (;;) {
    const Token& token = tokens_.Peek();
    switch (token.kind) {
      case Kind::LineEnd:
      case Kind::End:
        formulaEnd_ = lastEnd;
        return true;
      case Kind::Comma:
        lastEnd = tokens_.Take().end;
        break;
      case Kind::Open: {
        const Token open = tokens_.Take();
        if (!Clause(open, false)) return false;
        lastEnd = clauseEnd_;
        break;
      }
      case Kind::Close:
        lastEnd = tokens_.Take().end;
        return AfterOuterSet(lastEnd);
      case Kind::True:
      case Kind::False:
        if (!token.SpelledAsWord()) return NotInTheClauseSet(token, false, false);
        [[fallthrough]];
      case Kind::Not:
      case Kind::Word:
      case Kind::Number:
        if (token.kind == Kind::Not && tokens_.PeekRaw(1).kind == Kind::Open) {
          return NegatedSet(token, tokens_.PeekRaw(1));
        }
        if (token.kind == Kind::Word && tokens_.PeekRaw(1).kind == Kind::Equals) {
          return ClauseLabel(token, tokens_.PeekRaw(1));
        }
        return Refuse(token.begin, m::LiteralInSet(m::Quoted(m::LiteralText(text_, token.begin))));
      default:
        return NotInTheClauseSet(token, false, false);
    }
  }
}

bool Grammar::AfterOuterSet(size_t lastEnd) {
  for (;;) {
    const Token& behind = tokens_.Peek();
    if (Ends(behind)) {
      formulaEnd_ = lastEnd;
      return true;
    }
    if (behind.kind == Kind::Comma) {
      lastEnd = tokens_.Take().end;
      continue;
    }
    if (behind.kind == Kind::Dot) {
      const size_t at = behind.begin;
      if (FinalDot()) return true;
      return Refuse(at, m::TextAfterSet(m::Quoted(m::RestOfLine(text_, at))));
    }
    if (behind.kind == Kind::NoUtf8) return RefuseToken(behind);
    if (IsFormulaToken(behind.kind) || (IsConstant(behind.kind) && !behind.SpelledAsWord())) {
      return NotInTheClauseSet(behind, false, false);
    }
    return Refuse(behind.begin, m::TextAfterSet(m::Quoted(m::RestOfLine(text_, behind.begin))));
  }
}

// A clause from start, its "{" (read) or, without braces, its first
// literal: literals separated by commas, empty items skipped, to its "}"
// or the formula's end.
bool Grammar::Clause(const Token& start, bool bare) {
  const uint32_t first = tree_.Size();
  bool literalRead = false;  // since the last comma
  bool wasLetter = false;    // the literal read last was one letter
  clauseEnd_ = start.end;
  if (clauses_ == static_cast<size_t>(kMostClauses)) {
    return Refuse(start.begin, m::TooManyClauses(m::Quoted(m::ClauseText(text_, start.begin))));
  }
  ++clauses_;
  const auto end = [&] {
    tree_.EndClause(first);
    tree_.AddOver(Node{Node::Kind::Set, 0, TypedItem::Kind::True, Node::kOnce,
                       static_cast<uint32_t>(start.begin), 0},
                  first, tree_.Size() - first, static_cast<uint32_t>(clauseEnd_));
    return true;
  };
  for (;;) {
    const Token& token = tokens_.Peek();
    switch (token.kind) {
      case Kind::LineEnd:
      case Kind::End:
        return end();  // closed by the formula's end
      case Kind::Or:
        // Inside braces ∨ separates literals as a comma does: {¬p ∨ q}.
        if (bare) return NotInTheClauseSet(token, literalRead, false);
        [[fallthrough]];
      case Kind::Comma:
        clauseEnd_ = tokens_.Take().end;
        literalRead = false;
        break;
      case Kind::Close:
        if (bare) return Refuse(token.begin, UnmatchedCloseMessage());
        clauseEnd_ = tokens_.Take().end;
        return end();
      case Kind::Open:
        return Refuse(token.begin, m::BraceInsideClause());
      case Kind::Dot: {
        const size_t at = token.begin;
        if (bare && FinalDot()) {
          clauseEnd_ = formulaEnd_;
          return end();
        }
        return Refuse(at, m::DotInside(m::Quoted(".")));
      }
      case Kind::True:
      case Kind::False:
        if (!token.SpelledAsWord()) return NotInTheClauseSet(token, literalRead, !bare);
        [[fallthrough]];
      case Kind::Not:
      case Kind::Word:
      case Kind::Number:
        if (literalRead) {
          std::string missing = m::MissingComma(m::Quoted(m::LiteralText(text_, token.begin)));
          if (wasLetter && token.kind == Kind::Number) missing += m::NameIndexApart();
          return Refuse(token.begin, std::move(missing));
        }
        if (!Literal(first, wasLetter)) return false;
        literalRead = true;
        break;
      default:
        return NotInTheClauseSet(token, literalRead, !bare);
    }
  }
}

// A literal of a clause set: a negation at most and a variable.
bool Grammar::Literal(uint32_t clause, bool& wasLetter) {
  Token token = tokens_.Take();
  const size_t literalStart = token.begin;
  bool negated = false;
  if (token.kind == Kind::Not) {
    negated = true;
    if (tokens_.Peek().kind == Kind::Open) return NegatedSet(token, tokens_.Peek());
    token = tokens_.Take();
    if (token.kind == Kind::Not) {
      return Refuse(token.begin, m::SecondSign(m::Quoted(Between(literalStart, token.end))));
    }
  }
  clauseEnd_ = token.end;
  switch (token.kind) {
    case Kind::Word:
      wasLetter = token.NameEnd() - token.NameBegin() == 1 && token.Index() < 0;
      return Variable(clause, token, literalStart, negated);
    case Kind::Number:
      wasLetter = false;
      return Indexed(clause, token, literalStart, negated);
    case Kind::True:
    case Kind::False:
      if (token.SpelledAsWord()) {
        return Refuse(token.begin, m::Reserved(m::Quoted(Between(token.begin, token.end))));
      }
      return NotInTheClauseSet(token, false, true);
    case Kind::LineEnd:
    case Kind::End:
    case Kind::Comma:
    case Kind::Close:
    case Kind::Open:
      return Refuse(token.begin, m::MissingVariable(m::Quoted(Between(literalStart, token.begin))));
    default:
      return NotInTheClauseSet(token, false, true);
  }
}

// The literal of a word: x or X with an index is X_n, anything else a name.
bool Grammar::Variable(uint32_t clause, const Token& word, size_t literalStart, bool negated) {
  if (BadByteAt(word.end)) return false;
  if (IsIndexedX(word, text_)) return Indexed(clause, word, literalStart, negated);
  VariableName name{WordOf(Letters(word)), word.Index()};
  if (word.Index() >= 0 && word.value > kLargestIndex) {
    return Refuse(literalStart,
                  m::NameIndexOutOfRange(m::Quoted(m::LiteralText(text_, literalStart))));
  }
  if (name.word.size() > kLongestWord) {
    return Refuse(word.begin, m::WordTooLong(m::Quoted(Between(word.begin, word.end))));
  }
  const uint32_t variable = tree_.Named(std::move(name));
  // A literal the clause holds already was counted with it.
  return !tree_.AddToClause(clause,
                            Node{Node::Kind::Variable, 0, TypedItem::Kind::True,
                                 negated ? Node::kNegated : uint8_t{0},
                                 static_cast<uint32_t>(literalStart), variable},
                            static_cast<uint32_t>(word.end)) ||
         Counted(variable, false, literalStart);
}

// The literal of X_n, n a number or the index of x.
bool Grammar::Indexed(uint32_t clause, const Token& token, size_t literalStart, bool negated) {
  if (BadByteAt(token.end)) return false;
  if ((token.flags & Token::kSignedIndex) != 0) {
    // "x-3": the sign stands between x and its index.
    if (negated) {
      return Refuse(token.NameEnd(), m::SecondSign(m::Quoted(Between(literalStart, token.end))));
    }
    negated = true;
  }
  const int32_t index = static_cast<int32_t>(token.value);
  if (index < 1 || index > kLargestIndex) {
    return Refuse(literalStart, m::IndexOutOfRange(m::Quoted(m::LiteralText(text_, literalStart))));
  }
  return !tree_.AddToClause(clause,
                            Node{Node::Kind::Variable, 0, TypedItem::Kind::True,
                                 negated ? Node::kNegated : uint8_t{0},
                                 static_cast<uint32_t>(literalStart), Tree::Indexed(index)},
                            static_cast<uint32_t>(token.end)) ||
         Counted(Tree::Indexed(index), false, literalStart);
}

// Counts a variable just read: false, with the refusal at the literal at
// at, for one more than the formula may have.
bool Grammar::Counted(uint32_t variable, bool maybeConstant, size_t at) {
  return tree_.Count(variable, maybeConstant) ||
         Refuse(at, m::TooManyVariables(m::Quoted(m::LiteralText(text_, at))));
}

// A "}" with no "{" of its formula: when an earlier formula ended with a
// brace open, its "{" is likely that one, on a line of its own.
std::string Grammar::UnmatchedCloseMessage() const {
  return braceLeftOpen_ ? m::SetOverLines() : m::UnmatchedClose();
}

// A word and "=" among clauses, "C2 = {¬p, q}": a label of a clause, which
// is refused; the message shows the clauses of the line without their
// labels.
bool Grammar::ClauseLabel(const Token& word, const Token& equals) {
  std::string clauses;
  Tokenizer line(text_, formulaBegin_, lineStart_);
  int depth = 0;
  size_t open = 0;
  for (Token token;;) {
    line.Read(token);
    if (Ends(token)) break;
    if (token.kind == Kind::Open && depth++ == 0) open = token.begin;
    if (token.kind == Kind::Close && depth > 0 && --depth == 0) {
      if (!clauses.empty()) clauses += ", ";
      clauses += Between(open, token.end);
    }
  }
  return Refuse(word.begin,
                m::ClauseLabel(m::Quoted(Between(word.begin, equals.end)), m::Quoted(clauses)));
}

// A negation before a set: refused, as no normal form has it.
bool Grammar::NegatedSet(const Token& sign, const Token& open) {
  return Refuse(sign.begin, m::NegatedSet(m::Quoted(Between(sign.begin, open.end))));
}

// A "." behind which the formula ends is dropped; false for any other.
bool Grammar::FinalDot() {
  const Token dot = tokens_.Take();
  if (!Ends(tokens_.Peek())) return false;
  formulaEnd_ = dot.end;
  return true;
}

// A token that has no place in a clause set: a connective, an arrow, a
// parenthesis or a constant symbol, a name's sign, or what is no token of
// the notation. Inside a clause's braces a connective or an arrow is
// taken for a missing comma; outside them it belongs to the formula
// notation, which this formula is not in.
bool Grammar::NotInTheClauseSet(const Token& token, bool afterLiteral, bool inBraces) {
  const std::string quoted = m::Quoted(Between(token.begin, token.end));
  switch (token.kind) {
    case Kind::Equals:
      return Refuse(token.begin, m::NameNotAtStart(quoted));
    case Kind::True:
    case Kind::False:
    case Kind::EmptySet:
      return Refuse(token.begin, m::FormulaTokenInClauseSet(quoted));
    case Kind::And:
    case Kind::Or:
    case Kind::Implies:
    case Kind::ImpliedBy:
    case Kind::Iff:
    case Kind::LParen:
    case Kind::RParen:
      if (!inBraces) return Refuse(token.begin, m::FormulaTokenInClauseSet(quoted));
      if (afterLiteral) {
        return Refuse(token.begin, m::MissingComma(m::Quoted(m::LiteralText(text_, token.begin))));
      }
      if (token.kind == Kind::RParen) return Refuse(token.begin, m::UnmatchedParenthesis());
      if (token.kind == Kind::LParen || token.kind == Kind::Iff) {
        return Refuse(token.begin, m::NotInAClause(quoted));
      }
      return Refuse(token.begin, m::MissingOperandAtStart(quoted));
    default:
      return RefuseToken(token);
  }
}

// --- The formula notation ---------------------------------------------------------

bool Grammar::FormulaNotation() {
  nesting_ = 0;
  endsInArrow_ = false;
  const Token& first = tokens_.Peek();
  if ((first.kind == Kind::And || first.kind == Kind::Or) && first.begin == formulaBegin_ &&
      previousLineEnd_ != SIZE_MAX &&
      lineStart_ == previousLineEnd_ + LineBreakAt(text_, previousLineEnd_)) {
    // "p ∨ q" on one line, "∧ r" on the next: the line before ended the
    // formula.
    return Refuse(first.begin,
                  m::WrappedBeforeConnective(m::Quoted(Between(first.begin, first.end))));
  }
  const uint32_t root = Implication(true);
  if (root == kFailed) return false;
  const Token& behind = tokens_.Peek();
  if (behind.kind == Kind::Dot) {
    const Token dot = tokens_.Take();
    if (!Ends(tokens_.Peek())) return Refuse(dot.begin, m::DotInside(m::Quoted(".")));
    formulaEnd_ = dot.end;
  } else if (behind.kind == Kind::LParen && RemarkFollows()) {
    return false;
  } else if (!Ends(behind)) {
    UnexpectedFail(behind, false, Connective{});
    return false;
  } else {
    formulaEnd_ = tree_.End(root);
  }
  return true;
}

// Whether a parenthesis behind the whole formula holds no connective, no
// arrow and no negation up to its close or the line's end, as a remark
// does: "(p → q) (erfüllbar?)"; then it is refused as such.
bool Grammar::RemarkFollows() {
  const Token& open = tokens_.PeekRaw(0);
  size_t end = open.end;
  int depth = 0;
  for (size_t k = 0;; ++k) {
    const Token& token = tokens_.PeekRaw(k);
    if (Ends(token)) break;
    end = token.end;
    if (token.kind == Kind::And || token.kind == Kind::Or || token.kind == Kind::Not ||
        IsArrow(token) || token.kind == Kind::Iff) {
      return false;
    }
    if (token.kind == Kind::LParen) ++depth;
    if (token.kind == Kind::RParen && --depth == 0) break;
  }
  Refuse(open.begin, m::RemarkBehindTheFormula(m::Quoted(Between(open.begin, end))));
  return true;
}

// An implication or what binds tighter: an arrow between two sides,
// either of which may be empty (an empty premise is true, an empty
// conclusion false).
uint32_t Grammar::Implication(bool top) {
  const uint32_t start = tree_.Size();
  const Token& first = tokens_.Peek();
  uint32_t left;
  if (IsArrow(first)) {
    const auto at = static_cast<uint32_t>(first.begin);
    left = tree_.Add(Node{Node::Kind::Empty, 0, TypedItem::Kind::True, 0, at, 0}, at);
  } else {
    left = Joined(Node::Kind::Or, top);
    if (left == kFailed) return kFailed;
  }
  const Token& arrow = tokens_.Peek();
  if (arrow.kind == Kind::Iff) {
    return Fail(arrow.begin, m::NotHornShape(m::Quoted(Between(arrow.begin, arrow.end)),
                                             "eine Äquivalenz ist keine Horn-Klausel"));
  }
  if (!IsArrow(arrow)) return left;
  const Token taken = tokens_.Take();
  const Token& after = tokens_.Peek();
  uint32_t right;
  if (after.kind == Kind::RParen || Ends(after) || after.kind == Kind::Dot) {
    if (after.kind != Kind::RParen) {
      // Nothing behind the arrow in its line: a goal, "p ∧ q →", unless the
      // next line might be what follows the arrow.
      endsInArrow_ = true;
      if (!GoalBefore(after.kind == Kind::Dot ? 1 : 0)) {
        return Fail(taken.begin, m::ArrowAtALineEnd(m::Quoted(Between(taken.begin, taken.end)),
                                                    taken.kind == Kind::ImpliedBy));
      }
    }
    const auto at = static_cast<uint32_t>(taken.end);
    right = tree_.Add(Node{Node::Kind::Empty, 0, TypedItem::Kind::True, 0, at, 0}, at);
  } else {
    right = Joined(Node::Kind::Or, false);
    if (right == kFailed) return kFailed;
  }
  const Token& chained = tokens_.Peek();
  if (IsArrow(chained) || chained.kind == Kind::Iff) {
    return Fail(chained.begin, m::ArrowsChained(m::Quoted(Between(chained.begin, chained.end))));
  }
  return tree_.AddOver(
      Node{Node::Kind::Implies, 0, TypedItem::Kind::True,
           taken.kind == Kind::ImpliedBy ? Node::kLeftward : uint8_t{0}, tree_[left].begin, 0},
      start, 2, tree_.End(right));
}

// Whether the line that ends k raw tokens ahead (behind an arrow, and a
// dot there) ends the formula as a goal: when the next line is blank or
// there is none, or when it stands on its own, with a mark, a name, a
// brace or an arrow; otherwise the arrow is ambiguous.
bool Grammar::GoalBefore(size_t k) {
  const Token& lineEnd = tokens_.PeekRaw(k);
  if (lineEnd.kind == Kind::End || tokens_.BlankFrom(lineEnd.end)) return true;
  const size_t first = k + 1;
  for (size_t at = first;; ++at) {
    const Token& token = tokens_.PeekRaw(at);
    if (Ends(token)) break;
    if (token.kind == Kind::Open || token.kind == Kind::Close || IsArrow(token)) return true;
  }
  std::string mark;
  size_t name = first + ReadMark(mark, first);
  if (!mark.empty()) return true;
  if (!IsAnyWord(tokens_.PeekRaw(name))) return false;
  if (tokens_.PeekRaw(name + 1).kind == Kind::Number) ++name;
  return tokens_.PeekRaw(name + 1).kind == Kind::Equals;
}

// A disjunction of conjunctions, or a conjunction of what binds tighter.
uint32_t Grammar::Joined(Node::Kind kind, bool top) {
  const bool disjunction = kind == Node::Kind::Or;
  const Kind joiner = disjunction ? Kind::Or : Kind::And;
  const uint32_t start = tree_.Size();
  uint32_t last = disjunction ? Joined(Node::Kind::And, top) : Unary();
  if (last == kFailed || tokens_.Peek().kind != joiner) return last;
  // The conjunction at the formula's top: its parts are its conjuncts. Once
  // they are more than a formula has clauses, their clauses are counted as
  // they are read, unless an arrow follows; a formula of fewer conjuncts
  // has its clauses counted as they are made.
  bool counting = top && !disjunction;
  size_t clauses = 0;
  const uint32_t first = last;
  uint32_t parts = 1;
  while (tokens_.Peek().kind == joiner) {
    tokens_.Take();
    last = disjunction ? Joined(Node::Kind::And, false) : Unary();
    if (last == kFailed) return kFailed;
    ++parts;
    if (counting && parts > static_cast<uint32_t>(kMostClauses)) {
      clauses += parts == static_cast<uint32_t>(kMostClauses) + 1 ? tree_.ClausesOfParts(start)
                                                                  : tree_.ClausesOf(last);
      if (clauses > static_cast<size_t>(kMostClauses)) {
        if (!ArrowAhead()) return TooManyClauses(last, clauses);
        counting = false;  // the conjunction is a premise
      }
    }
  }
  return tree_.AddOver(Node{kind, 0, TypedItem::Kind::True, 0, tree_[first].begin, 0}, start, parts,
                       tree_.End(last));
}

// Whether an arrow follows at the formula's top, from the next token on.
bool Grammar::ArrowAhead() {
  return LookAhead(tokens_.Lines(), false, [](Kind kind, const Token&, const FormulaLines& lines) {
    return IsArrow(kind) && lines.parens == 0;
  });
}

// The conjuncts read so far, the last of them at part, give clauses
// clauses, more than a formula has: refused at the conjunct of the first
// clause too many.
uint32_t Grammar::TooManyClauses(uint32_t part, size_t clauses) {
  size_t clause = tree_.ClausesOf(part) - (clauses - static_cast<size_t>(kMostClauses));
  const uint32_t conjunct = tree_.ConjunctOfClause(part, clause);
  const uint32_t at = tree_[conjunct == UINT32_MAX ? part : conjunct].begin;
  return Fail(at, m::TooManyClauses(m::Quoted(m::ClauseText(text_, at))));
}

uint32_t Grammar::Unary() {
  if (tokens_.Peek().kind != Kind::Not) return Primary();
  const Token sign = tokens_.Take();
  const Token& second = tokens_.Peek();
  if (second.kind == Kind::Not) {
    return Fail(second.begin, m::SecondSign(m::Quoted(Between(sign.begin, second.end))));
  }
  if (second.kind == Kind::Open) {
    NegatedSet(sign, second);
    return kFailed;
  }
  const uint32_t start = tree_.Size();
  const uint32_t operand = Unary();
  if (operand == kFailed) return kFailed;
  Node& node = tree_[operand];
  if (node.parens > 0) {
    return Fail(sign.begin, m::NegatedParenthesis(m::Quoted(Between(sign.begin, node.begin + 1))));
  }
  if (node.kind == Node::Kind::Variable) {
    if (node.Has(Node::kNegated)) {  // "¬x-3"
      return Fail(node.begin + 1,
                  m::SecondSign(m::Quoted(Between(sign.begin, tree_.End(operand)))));
    }
    node.flags |= Node::kNegated;
    node.begin = static_cast<uint32_t>(sign.begin);
    return operand;
  }
  return tree_.AddOver(
      Node{Node::Kind::Not, 0, TypedItem::Kind::True, 0, static_cast<uint32_t>(sign.begin), 0},
      start, 1, tree_.End(operand));
}

uint32_t Grammar::Constant(const Token& token, bool value, TypedItem::Kind spelling) {
  return tree_.Add(Node{Node::Kind::Constant, 0, spelling, value ? Node::kTrue : uint8_t{0},
                        static_cast<uint32_t>(token.begin), 0},
                   static_cast<uint32_t>(token.end));
}

uint32_t Grammar::Primary() {
  // The token before the operand: a connective, an arrow or a negation
  // that the operand's absence leaves alone, for the messages.
  const FormulaLines& before = tokens_.Lines();
  const Connective connective{before.last == Kind::And || before.last == Kind::Or ||
                                  before.last == Kind::Implies || before.last == Kind::ImpliedBy ||
                                  before.last == Kind::Not,
                              before.lastBegin, before.lastEnd};
  const Token token = tokens_.Take();
  switch (token.kind) {
    case Kind::LParen: {
      if (++nesting_ > kDeepestNesting) {
        return Fail(token.begin, m::TooDeep(m::Quoted("("), kDeepestNesting));
      }
      const uint32_t inner = Implication(false);
      if (inner == kFailed) return kFailed;
      const Token& close = tokens_.Peek();
      if (close.kind != Kind::RParen) {
        if (Ends(close)) return Fail(token.begin, m::OpenParenthesis());
        return UnexpectedFail(close, false, Connective{});
      }
      --nesting_;
      const Token closing = tokens_.Take();
      Node& node = tree_[inner];
      node.parens = static_cast<uint8_t>(std::min(node.parens + 1, 255));
      node.begin = std::min(node.begin, static_cast<uint32_t>(token.begin));
      tree_.SetLastEnd(static_cast<uint32_t>(closing.end));
      return inner;
    }
    case Kind::Open:
      if (++nesting_ > kDeepestNesting) {
        return Fail(token.begin, m::TooDeep(m::Quoted("{"), kDeepestNesting));
      }
      return Set(token);
    case Kind::True:
      return Constant(token, true, TypedItem::Kind::True);
    case Kind::False:
      return Constant(token, false, TypedItem::Kind::False);
    case Kind::EmptySet:
      return Constant(token, true, TypedItem::Kind::EmptySet);
    case Kind::Number: {
      const std::string_view digits = Between(token.begin, token.end);
      if (digits == "1") return Constant(token, true, TypedItem::Kind::One);
      if (digits == "0") return Constant(token, false, TypedItem::Kind::Zero);
      return Fail(token.begin, m::BareNumber(m::Quoted(digits), digits));
    }
    case Kind::Word:
      return WordOperand(token);
    case Kind::And:
    case Kind::Or:
      if (token.SpelledAsWord()) {
        return Fail(token.begin,
                    m::MissingOperandAtStart(m::Quoted(Between(token.begin, token.end))));
      }
      break;
    default:
      break;
  }
  if (Ends(token) || token.kind == Kind::RParen) {
    if (token.kind == Kind::RParen && !connective.taken) {
      return Fail(token.begin, m::UnmatchedParenthesis());
    }
    return Fail(token.begin, MissingOperandMessage(token, connective));
  }
  return UnexpectedFail(token, true, connective);
}

// What is missing where an operand must stand and token stands.
std::string Grammar::MissingOperandMessage(const Token& token, const Connective& connective) {
  if (connective.taken) {
    const std::string quoted = m::Quoted(Between(connective.begin, connective.end));
    return Ends(token) ? m::EndsAfter(quoted) : m::MissingOperand(quoted);
  }
  return m::MissingOperandAtStart(m::Quoted(Between(token.begin, token.end)));
}

uint32_t Grammar::WordOperand(const Token& token) {
  if (BadByteAt(token.end)) return kFailed;
  const auto begin = static_cast<uint32_t>(token.begin);
  const auto end = static_cast<uint32_t>(token.end);
  uint32_t variable;
  if (IsIndexedX(token, text_)) {
    if (token.value < 1 || token.value > kLargestIndex) {
      return Fail(token.begin, m::IndexOutOfRange(m::Quoted(Between(token.begin, token.end))));
    }
    variable = Tree::Indexed(static_cast<int32_t>(token.value));
  } else {
    VariableName name{WordOf(Letters(token)), token.Index()};
    if (token.Index() >= 0 && token.value > kLargestIndex) {
      return Fail(token.begin, m::NameIndexOutOfRange(m::Quoted(Between(token.begin, token.end))));
    }
    if (name.word.size() > kLongestWord) {
      return Fail(token.begin, m::WordTooLong(m::Quoted(Between(token.begin, token.end))));
    }
    variable = tree_.Named(std::move(name));
  }
  const uint8_t negated = (token.flags & Token::kSignedIndex) != 0 ? Node::kNegated : uint8_t{0};
  // T and F may be constants: they count once decided (NumberVariables).
  const bool maybeConstant = token.Index() < 0 && token.NameEnd() - token.NameBegin() == 1 &&
                             (text_[token.NameBegin()] == 'T' || text_[token.NameBegin()] == 'F');
  if (!Counted(variable, maybeConstant, token.begin)) return kFailed;
  return tree_.Add(Node{Node::Kind::Variable, 0, TypedItem::Kind::True, negated, begin, variable},
                   end);
}

// A braced set: literals and constants separated by commas.
uint32_t Grammar::Set(const Token& open) {
  const uint32_t first = tree_.Size();
  bool itemRead = false;
  uint32_t items = 0;
  uint32_t lastEnd = 0;  // of its last item
  for (;;) {
    const Token& token = tokens_.Peek();
    if (token.kind == Kind::Close || Ends(token)) {
      // A set still open at the formula's end is closed by it.
      const size_t end = token.kind == Kind::Close ? tokens_.Take().end
                         : first == tree_.Size()   ? open.end
                                                   : lastEnd;
      --nesting_;
      return tree_.AddOver(
          Node{Node::Kind::Set, 0, TypedItem::Kind::True, 0, static_cast<uint32_t>(open.begin), 0},
          first, items, static_cast<uint32_t>(std::max<size_t>(end, open.end)));
    }
    if (token.kind == Kind::Comma) {
      tokens_.Take();
      itemRead = false;
      continue;
    }
    if (itemRead) {
      return Fail(token.begin, m::MissingComma(m::Quoted(m::LiteralText(text_, token.begin))));
    }
    const uint32_t item = Unary();
    if (item == kFailed) return kFailed;
    const Node& read = tree_[item];
    const bool literal = read.kind == Node::Kind::Variable || read.kind == Node::Kind::Constant ||
                         read.kind == Node::Kind::Not;
    if (!literal || read.parens > 0) {
      return Fail(read.begin, m::NotHornShape(m::Quoted(Between(read.begin, tree_.End(item))),
                                              "in einer Menge stehen nur Literale"));
    }
    lastEnd = tree_.End(item);
    itemRead = true;
    ++items;
  }
}

// A token that cannot stand where it stands: behind a whole part, or where
// an operand must stand (operandExpected).
uint32_t Grammar::UnexpectedFail(const Token& token, bool operandExpected,
                                 const Connective& connective) {
  switch (token.kind) {
    case Kind::RParen:
      return Fail(token.begin, operandExpected ? MissingOperandMessage(token, connective)
                                               : m::UnmatchedParenthesis());
    case Kind::Comma:
      return Fail(token.begin, m::CommaOutsideBraces());
    case Kind::Close:
      return Fail(token.begin, UnmatchedCloseMessage());
    case Kind::Equals:
      return Fail(token.begin, m::NameNotAtStart(m::Quoted(Between(token.begin, token.end))));
    case Kind::Dot:
      return Fail(token.begin, m::DotInside(m::Quoted(".")));
    case Kind::Word:
    case Kind::Number:
    case Kind::Not:
    case Kind::LParen:
    case Kind::Open:
    case Kind::True:
    case Kind::False:
    case Kind::EmptySet:
      return Fail(token.begin, m::MissingConnective(m::Quoted(m::LiteralText(text_, token.begin))));
    case Kind::And:
    case Kind::Or:
    case Kind::Implies:
    case Kind::ImpliedBy:
      return Fail(token.begin,
                  MissingOperandMessage(token, operandExpected ? connective : Connective{}));
    default:
      if (token.kind == Kind::Other && text_[token.begin] == ';') {
        return Fail(token.begin, m::SemicolonInAFormula());
      }
      RefuseToken(token);
      return kFailed;
  }
}

}  // namespace quarnelle
