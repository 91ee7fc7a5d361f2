// Random Horn formulas written in each notation a course writes them in:
// as a clause set, in conjunctive normal form, in implication form and as
// LaTeX source, with indices, letters or words for variables, in every
// spelling of the connectives and constants and now and then over several
// lines. Each writing must give the clauses of the clause set, literals in
// the same order, and the report's verdict must be that of a truth table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "reader/typed_text.hpp"
#include "tests/reader/clauses_text.hpp"
#include "tests/test_helpers.hpp"

namespace quarnelle {
namespace {

// A Horn clause: the variables of its premise, each negated in the clause,
// then its conclusion, a variable or none (0).
struct HornClause {
  std::vector<int> premise;  // variables 1 to n
  int conclusion = 0;
};

using Random = std::mt19937;

size_t Pick(Random& random, size_t n) {
  return static_cast<size_t>(random() % n);
}
template <typename T>
const T& OneOf(Random& random, const std::vector<T>& choices) {
  return choices[Pick(random, choices.size())];
}

std::vector<HornClause> RandomHornFormula(Random& random, int variables) {
  std::vector<HornClause> formula(Pick(random, 7) + 1);
  for (HornClause& clause : formula) {
    std::vector<int> all;
    for (int v = 1; v <= variables; ++v) all.push_back(v);
    std::shuffle(all.begin(), all.end(), random);
    all.resize(std::min(all.size(), Pick(random, 4)));
    clause.premise = all;
    if (Pick(random, 4) != 0)
      clause.conclusion = static_cast<int>(Pick(random, static_cast<size_t>(variables))) + 1;
  }
  return formula;
}

// How the variables are named: by indices, letters or words.
enum class Naming { Indices, Letters, Words };

const std::vector<std::string> kLetters = {"p", "q", "r", "s", "u", "w"};
const std::vector<std::string> kWords = {"rain", "wet", "sun", "has_friends", "AK", "happy2"};

// The variable v as typed outside LaTeX source.
std::string Variable(Random& random, Naming naming, int v) {
  const std::string index = std::to_string(v);
  switch (naming) {
    case Naming::Indices:
      return OneOf(random, std::vector<std::string>{"x", "X", "x_"}) + index;
    case Naming::Letters:
      return kLetters[static_cast<size_t>(v - 1)];
    case Naming::Words:
      return kWords[static_cast<size_t>(v - 1)];
  }
  return {};
}

// The variable v in LaTeX source.
std::string LatexVariable(Random& random, Naming naming, int v) {
  switch (naming) {
    case Naming::Indices: {
      const std::string index = std::to_string(v);
      const size_t way = Pick(random, 3);
      return way == 0 ? "x_{" + index + "}" : way == 1 ? "x_" + index : "X_{" + index + "} ";
    }
    case Naming::Letters:
      return kLetters[static_cast<size_t>(v - 1)];
    case Naming::Words: {
      std::string word = kWords[static_cast<size_t>(v - 1)];
      if (const size_t underscore = word.find('_'); underscore != std::string::npos) {
        word.insert(underscore, "\\");
      }
      return OneOf(random, std::vector<std::string>{"\\text{", "\\mathit{", "\\mathrm{"}) + word +
             "}";
    }
  }
  return {};
}

// The spellings of one notation, as the writer picks them: signs of
// negation before a variable, connectives and arrows between operands,
// constants.
struct Writing {
  bool latex;
  std::vector<std::string> nots, ands, ors, arrows, lefts, trues, falses, empties;
  // The constants that stand only as a whole premise or conclusion: T, F.
  std::vector<std::string> wholeOnly;
};

bool IsCommand(std::string_view text) {
  return text.size() > 1 && text[0] == '\\' && std::isalpha(static_cast<unsigned char>(text[1]));
}

// The spellings of the reader's table for plain lines (every sign and word
// but LaTeX's commands) or for LaTeX source (its commands), each with the
// blanks it needs: a word between blanks, a sign with them or without
// (not a sign that ends in a backslash, which a letter behind it would
// make a command). 1 and 0 are numbers, no rows, and are added.
Writing FromTable(bool latex) {
  Writing writing{latex, {}, {}, {}, {}, {}, {"1"}, {"0"}, {}, {}};
  for (const Spelling& row : kSpellings) {
    const std::string text(row.text);
    const bool word = std::isalpha(static_cast<unsigned char>(text[0])) != 0;
    if (row.where == Where::LatexLines || IsCommand(text) != latex) continue;
    if (row.token == TokenKind::True || row.token == TokenKind::False) {
      (row.token == TokenKind::True ? writing.trues : writing.falses).push_back(text);
      if (row.where == Where::WholePremise || row.where == Where::WholeConclusion) {
        writing.wholeOnly.push_back(text);
      }
      continue;
    }
    if (row.token == TokenKind::EmptySet) {
      writing.empties.push_back(text);
      continue;
    }
    std::vector<std::string>* into = row.token == TokenKind::Not         ? &writing.nots
                                     : row.token == TokenKind::And       ? &writing.ands
                                     : row.token == TokenKind::Or        ? &writing.ors
                                     : row.token == TokenKind::Implies   ? &writing.arrows
                                     : row.token == TokenKind::ImpliedBy ? &writing.lefts
                                                                         : nullptr;
    if (into == nullptr) continue;
    if (row.token == TokenKind::Not) {
      into->push_back(word || latex ? text + " " : text);
      if (!word && !latex) into->push_back(text + " ");
      if (latex) into->push_back(text);  // the writer puts a blank where a letter follows
      continue;
    }
    into->push_back(" " + text + " ");
    if (!word && text.back() != '\\') into->push_back(latex ? text + " " : text);
  }
  return writing;
}

const Writing kPlain = FromTable(false);
const Writing kLatex = FromTable(true);

class Writer {
 public:
  Writer(Random& random, Naming naming, const Writing& spelling)
      : random_(random), naming_(naming), spelling_(spelling) {}

  std::string Var(int v) {
    return spelling_.latex ? LatexVariable(random_, naming_, v) : Variable(random_, naming_, v);
  }
  std::string Not(int v) {
    std::string sign = OneOf(random_, spelling_.nots);
    std::string var = Var(v);
    // "\neg" right before a letter would make one command of both.
    if (sign.back() != ' ' && sign[0] == '\\' && var[0] != '\\') sign += ' ';
    return sign + var;
  }
  // ∧ between conjuncts, now and then at a line's end.
  std::string And() {
    std::string spelled = OneOf(random_, spelling_.ands);
    if (Pick(random_, 5) == 0) spelled += "\r\n";
    return spelled;
  }
  std::string Or() { return OneOf(random_, spelling_.ors); }
  std::string Arrow() { return OneOf(random_, spelling_.arrows); }
  // True and false; T and F only where they stand alone as a whole premise
  // or conclusion, which is where a caller asks for them.
  std::string True(bool alone) { return Constant(spelling_.trues, alone); }
  std::string False(bool alone) { return Constant(spelling_.falses, alone); }

  // The formula in conjunctive normal form: (¬p ∨ ¬q ∨ r) ∧ s.
  std::string Cnf(const std::vector<HornClause>& formula) {
    std::string text;
    for (size_t k = 0; k < formula.size(); ++k) {
      if (k > 0) text += And();
      const HornClause& clause = formula[k];
      std::vector<std::string> literals;
      for (const int v : clause.premise) literals.push_back(Not(v));
      if (clause.conclusion != 0) literals.push_back(Var(clause.conclusion));
      if (literals.empty()) {
        // A line of "0" or "false" alone would be a clause set, which
        // refuses them.
        text += formula.size() == 1 ? (spelling_.latex ? "\\bot" : "⊥") : False(false);
        continue;
      }
      const bool parens = literals.size() > 1 || Pick(random_, 4) == 0;
      if (parens) text += "(";
      for (size_t l = 0; l < literals.size(); ++l) {
        if (l > 0) text += Or();
        text += literals[l];
      }
      if (parens) text += ")";
    }
    return text;
  }

  // The formula in implication form: (p ∧ q → r) ∧ (⊤ → s) ∧ (p → ⊥).
  std::string Implications(const std::vector<HornClause>& formula) {
    std::string text;
    for (size_t k = 0; k < formula.size(); ++k) {
      if (k > 0) text += And();
      const HornClause& clause = formula[k];
      std::string premise;
      if (clause.premise.empty()) {
        const size_t way = Pick(random_, 3);
        premise = way == 0 ? True(true) : way == 1 ? "" : OneOf(random_, spelling_.empties);
      } else if (!spelling_.latex && Pick(random_, 6) == 0) {
        premise = "{";
        for (size_t l = 0; l < clause.premise.size(); ++l) {
          premise += (l > 0 ? ", " : "") + Var(clause.premise[l]);
        }
        premise += "}";
      } else {
        for (size_t l = 0; l < clause.premise.size(); ++l) {
          if (l > 0) premise += OneOf(random_, spelling_.ands);
          premise += Var(clause.premise[l]);
        }
      }
      const std::string conclusion = clause.conclusion != 0  ? Var(clause.conclusion)
                                     : Pick(random_, 3) == 0 ? ""
                                                             : False(true);
      text += "(";
      if (clause.conclusion != 0 && premise[0] != '{' && Pick(random_, 5) == 0) {
        text += conclusion + OneOf(random_, spelling_.lefts) + premise;
      } else {
        text += premise + Arrow() + conclusion;
      }
      text += ")";
    }
    return text;
  }

 private:
  std::string Constant(const std::vector<std::string>& spellings, bool alone) {
    for (;;) {
      const std::string& spelled = OneOf(random_, spellings);
      const auto& only = spelling_.wholeOnly;
      if (alone || std::find(only.begin(), only.end(), spelled) == only.end()) return spelled;
    }
  }

  Random& random_;
  Naming naming_;
  const Writing& spelling_;
};

// The formula as a clause set: {-p, -q, r}, {s}.
std::string ClauseSet(Random& random, Naming naming, const std::vector<HornClause>& formula) {
  std::string text = Pick(random, 4) == 0 ? "{" : "";
  const bool outer = !text.empty();
  for (size_t k = 0; k < formula.size(); ++k) {
    if (k > 0) text += OneOf(random, std::vector<std::string>{", ", ",", " ", ",\r\n"});
    text += "{";
    const HornClause& clause = formula[k];
    bool first = true;
    const auto put = [&](const std::string& literal) {
      text += (first ? "" : ", ") + literal;
      first = false;
    };
    for (const int v : clause.premise) {
      put(OneOf(random, std::vector<std::string>{"-", "¬"}) + Variable(random, naming, v));
    }
    if (clause.conclusion != 0) put(Variable(random, naming, clause.conclusion));
    text += "}";
  }
  if (outer) text += "}";
  return text;
}

std::string Latex(Random& random, const std::string& formula) {
  const size_t way = Pick(random, 3);
  return way == 0   ? "$" + formula + "$"
         : way == 1 ? "\\(" + formula + "\\)"
                    : "\\[ " + formula + " \\]";
}

// Whether some assignment of the variables satisfies every clause.
bool Satisfiable(const std::vector<HornClause>& formula, int variables) {
  for (unsigned assignment = 0; assignment < (1u << variables); ++assignment) {
    const auto value = [assignment](int v) { return (assignment >> (v - 1) & 1u) != 0; };
    bool all = true;
    for (const HornClause& clause : formula) {
      bool holds = clause.conclusion != 0 && value(clause.conclusion);
      for (const int v : clause.premise) holds = holds || !value(v);
      all = all && holds;
    }
    if (all) return true;
  }
  return false;
}

// The clauses of a text's one formula by the names of their variables.
std::string ClausesByName(const std::string& typed) {
  const FormulaReading read = ReadTypedText(typed);
  if (read.refusal) return "refused: " + read.refusal->explanation;
  if (read.formulas.Count() != 1) return "formulas: " + std::to_string(read.formulas.Count());
  return test::ClausesText(read.formulas.At(0));
}

TEST(FormulaNotation, EveryNotationGivesTheClauseSetAndTheTruthTablesVerdict) {
  Random random(20261225);
  for (int round = 0; round < 1000; ++round) {
    const int variables = static_cast<int>(Pick(random, 6)) + 1;
    const auto naming = static_cast<Naming>(Pick(random, 3));
    const std::vector<HornClause> formula = RandomHornFormula(random, variables);
    const std::string set = ClauseSet(random, naming, formula);
    const std::string expected = ClausesByName(set);
    ASSERT_EQ(expected.find("refused"), std::string::npos) << set << "\n" << expected;
    Writer plain(random, naming, kPlain);
    Writer latex(random, naming, kLatex);
    const std::vector<std::string> writings = {plain.Cnf(formula), plain.Implications(formula),
                                               Latex(random, latex.Cnf(formula)),
                                               Latex(random, latex.Implications(formula))};
    for (const std::string& typed : writings) {
      ASSERT_EQ(ClausesByName(typed), expected) << typed << "\nas a clause set: " << set;
    }
    const std::string report = test::ReportOf(writings[static_cast<size_t>(round) % 4]);
    const bool satisfiable = report.find("Daher ist sie erf\"ullbar.") != std::string::npos;
    const bool unsatisfiable = report.find("Daher ist sie unerf\"ullbar.") != std::string::npos;
    ASSERT_NE(satisfiable, unsatisfiable) << set;
    ASSERT_EQ(satisfiable, Satisfiable(formula, variables)) << set;
  }
}

}  // namespace
}  // namespace quarnelle
