// The report's texts: every German sentence and LaTeX piece of the document,
// in the order in which the document shows them. Each text is written with
// one PutLine, which adds a line break; a text that ends in a line break of
// its own is followed by an empty line, which ends a LaTeX paragraph. An
// umlaut is written in the shorthand of the german babel package, a double
// quote before the plain vowel ("u for ü).
#pragma once

#include <array>
#include <string_view>

namespace quarnelle::texts {

// The preamble. \schritt opens each numbered step and verdict.
inline constexpr std::array<std::string_view, 9> kPreamble{
    "\\documentclass{article}",
    "\\usepackage[german]{babel}",
    "\\setlength{\\parindent}{0cm}",
    "\\setlength{\\oddsidemargin}{0cm}",
    "\\setlength{\\evensidemargin}{0cm}",
    "\\setlength{\\textwidth}{16cm}",
    "\\newcommand{\\schritt}{\\par\\vspace{5mm}\\addtocounter{countschritt}{1}$\\arabic{"
    "countschritt}$. Schritt\\par\\nopagebreak}",
    "\\newcounter{countschritt}",
    "\\begin{document}",
};
// Before "\\begin{document}" when a variable or a formula's name is a word:
// a paragraph with a formula of long words may leave TeX no line break
// within its usual stretch, and TeX then runs the line past the text
// width. With this stretch it makes a looser line instead, in a last try
// that a paragraph which sets without it never reaches.
inline constexpr std::string_view kWordsStretch = "\\setlength{\\emergencystretch}{\\textwidth}";

// Before each formula when there are several or one has a mark or a name:
// "\textbf{2. Quarnelle}", "\textbf{b) Quarnelle $H$}". The formula's mark
// as typed, or its number and kHeadingNumbered, stands behind the start,
// then kHeadingQuarnelle, then the name between kHeadingName and
// kHeadingNameEnd when it has one.
inline constexpr std::string_view kHeadingStart = "\\par\\setcounter{countschritt}{0}\r\n\\textbf{";
inline constexpr std::string_view kHeadingNumbered = ".";
inline constexpr std::string_view kHeadingQuarnelle = " Quarnelle";
inline constexpr std::string_view kHeadingName = " $";
inline constexpr std::string_view kHeadingNameEnd = "$";
inline constexpr std::string_view kHeadingEnd = "}\\par\\nopagebreak";

// The introduction of a formula: the formula stands after the first text,
// its clause set after the last. A formula typed in implication form is
// shown as typed after the first text, then its conjunctive normal form
// after kIntroNormalForm, and then kIntroTestAfter in place of kIntroTest.
inline constexpr std::string_view kIntroHead = "Die Quarnelle\r\n";
inline constexpr std::string_view kIntroTest =
    "wird mit Hilfe des Streichungsalgorithmus' auf Erf\"ullbarkeit getestet.\r\n";
inline constexpr std::string_view kIntroNormalForm = "lautet in konjunktiver Normalform\r\n";
inline constexpr std::string_view kIntroTestAfter =
    "und wird mit Hilfe des Streichungsalgorithmus' auf Erf\"ullbarkeit getestet.\r\n";
inline constexpr std::string_view kIntroSet =
    "Die obige Quarnelle entspricht folgender Klauselmenge:\r\n";

// A formula with a clause of more than one positive literal is no Horn
// formula: the deletion report says so once after the clause set, the
// clause standing between the two texts, "Die Klausel $\{p,\:q\}$ ...".
inline constexpr std::string_view kNotHornClauseStart = "Die Klausel ";
inline constexpr std::string_view kNotHornClauseEnd =
    " enth\"alt mehr als ein positives Literal; die Klauselmenge ist daher keine Quarnelle.";

// The introduction of a formula tested with the marking algorithm: after
// the formula as kIntroHead shows it, its implication form, each clause
// (A1 ∧ … ∧ An → B), (1 → B) for a fact and (… → 0) for a clause without a
// positive literal. A formula that is no Horn formula shows its clause set
// instead, and then, as its one step, the clause and kMarkingNotHorn.
inline constexpr std::string_view kIntroImplications = "lautet in Implikationsschreibweise\r\n";
inline constexpr std::string_view kIntroMarkingTest =
    "und wird mit Hilfe des Markierungsalgorithmus auf Erf\"ullbarkeit getestet.\r\n";
inline constexpr std::string_view kIntroSetOnly = "entspricht folgender Klauselmenge:\r\n";
inline constexpr std::string_view kMarkingNotHorn =
    " Der Markierungsalgorithmus ist nur f\"ur Quarnellen definiert.";

// The notation of the formula and of the clause set. A literal is "\neg "
// when negative, then its variable: "X_{", the index and "}" for an index;
// the letter of a name, with "_{", its index and "}" when it has one; or a
// word between "\mathit{" and "}", each "_" of it written "\_".
inline constexpr std::string_view kNegation = "\\neg ";
inline constexpr std::string_view kPlainLiteral = "X_{";
inline constexpr std::string_view kNameIndex = "_{";
inline constexpr std::string_view kIndexEnd = "}";
inline constexpr std::string_view kWordStart = "\\mathit{";
inline constexpr std::string_view kWordUnderscore = "\\_";
inline constexpr std::string_view kWordEnd = "}";
struct FormulaNotation {
  static constexpr std::string_view kStart = "$";
  static constexpr std::string_view kOpen = "(";  // around a clause of more than one literal
  static constexpr std::string_view kClose = ")";
  static constexpr std::string_view kOpenSingle = "";  // around one literal or none
  static constexpr std::string_view kCloseSingle = "";
  static constexpr std::string_view kLiteralSeparator = "\\vee ";
  static constexpr std::string_view kClauseSeparator = "\\wedge ";
  static constexpr std::string_view kWrap = " $\\par $ ";
  static constexpr std::string_view kEmptyClause = "\\mathbf{0}";
  static constexpr bool kEmptyClauseCounts = true;
  // "$$" would open display math in LaTeX and stop the document with
  // "Missing $ inserted"; an empty group keeps the empty formula inline.
  static constexpr std::string_view kNoClauses = "{}";
  static constexpr std::string_view kEnd = "$\r\n";
};
// The formula as typed in implication form, piece by piece, a literal
// written as in the notation above; it wraps after a connective once the
// counter is above 14.
struct TypedNotation {
  static constexpr std::string_view kStart = "$";
  static constexpr std::string_view kNot = "\\neg ";
  static constexpr std::string_view kTrue = "\\top ";
  static constexpr std::string_view kFalse = "\\bot ";
  static constexpr std::string_view kOne = "1";
  static constexpr std::string_view kZero = "0";
  static constexpr std::string_view kEmptySet = "\\emptyset ";
  static constexpr std::string_view kAnd = "\\wedge ";
  static constexpr std::string_view kOr = "\\vee ";
  static constexpr std::string_view kImplies = "\\rightarrow ";
  static constexpr std::string_view kImpliedBy = "\\leftarrow ";
  static constexpr std::string_view kOpen = "(";
  static constexpr std::string_view kClose = ")";
  static constexpr std::string_view kSetOpen = "\\{";
  static constexpr std::string_view kSetSeparator = ",\\:";
  static constexpr std::string_view kSetClose = "\\}";
  static constexpr std::string_view kWrap = " $\\par $ ";
  static constexpr std::string_view kEnd = "$\r\n";
};
struct ClauseSetNotation {
  static constexpr std::string_view kStart = "$\\{";
  static constexpr std::string_view kOpen = "\\{";
  static constexpr std::string_view kClose = "\\}";
  static constexpr std::string_view kOpenSingle = "\\{";
  static constexpr std::string_view kCloseSingle = "\\}";
  static constexpr std::string_view kLiteralSeparator = ",\\:";
  static constexpr std::string_view kClauseSeparator = ",\\:";
  static constexpr std::string_view kWrap = "$\\par $";
  static constexpr std::string_view kEmptyClause = "";
  static constexpr bool kEmptyClauseCounts = false;
  static constexpr std::string_view kNoClauses = "";
  static constexpr std::string_view kEnd = "\\}$\r\n";
};

// Each step and each verdict opens with this line.
inline constexpr std::string_view kStep = "\\schritt";

// A step on the variable p, written as the notation writes it: its head,
// two lines with p standing between the pieces, and then the clause set
// after the step.
inline constexpr std::string_view kStepUnitStart = "Es existiert eine Klausel der Form $\\{";
inline constexpr std::string_view kStepUnitMiddle =
    "\\}$ in der Klauselmenge. Daher wird die Variable $";
inline constexpr std::string_view kStepUnitEnd = "$ auf ";  // then the value 1
inline constexpr std::string_view kStepUnitClose = " gesetzt.\\par";
inline constexpr std::string_view kStepStrikeStart = "Alle Vorkommen des Literals $\\neg ";
inline constexpr std::string_view kStepStrikeMiddle =
    "$ in den anderen Klauseln k\"onnen daher entfernt werden. Wenn das Literal $";
inline constexpr std::string_view kStepStrikeEnd =
    "$ in einer Klausel vorkommt, so kann die gesamte Klausel gestrichen werden:\r\n";

// The implication form of the marking algorithm, written as the formula
// notation writes it; an atom marked so far stands between kMarkedStart and
// kMarkedEnd.
struct ImplicationNotation {
  static constexpr std::string_view kStart = "$";
  static constexpr std::string_view kOpen = "(";
  static constexpr std::string_view kPremiseSeparator = "\\wedge ";
  static constexpr std::string_view kTrue = "1";  // the premise of a fact
  static constexpr std::string_view kImplies = "\\rightarrow ";
  // The conclusion of a clause without a positive literal.
  static constexpr std::string_view kFalse = "0";
  static constexpr std::string_view kClose = ")";
  static constexpr std::string_view kSeparator = "\\wedge ";
  static constexpr std::string_view kWrap = " $\\par $ ";
  static constexpr std::string_view kNoClauses = "{}";
  static constexpr std::string_view kEnd = "$\r\n";
  static constexpr std::string_view kMarkedStart = "\\underline{";
  static constexpr std::string_view kMarkedEnd = "}";
};

// A round of the marking algorithm that marks, after kStep: the
// implications whose premise is fulfilled, each "$(1\rightarrow p)$", and
// the atoms they mark, each "$p$"; a list of several joins its items by
// kListSeparator and its last by kListLast. Then the implication form with
// the atoms marked so far.
inline constexpr std::string_view kRoundOneImplication = "Die Pr\"amisse der Implikation ";
inline constexpr std::string_view kRoundImplications = "Die Pr\"amissen der Implikationen ";
inline constexpr std::string_view kRoundOneFulfilled = " ist erf\"ullt. Daher ";
inline constexpr std::string_view kRoundFulfilled = " sind erf\"ullt. Daher ";
inline constexpr std::string_view kRoundOneAtom = "wird ";
inline constexpr std::string_view kRoundAtoms = "werden ";
inline constexpr std::string_view kRoundMarked = " markiert:\r\n";
inline constexpr std::string_view kListSeparator = ", ";
inline constexpr std::string_view kListLast = " und ";
inline constexpr std::string_view kInlineMath = "$";

// The round that decides: an implication with the conclusion 0 whose
// premise is fulfilled, standing between the two texts; or none left to
// mark, and then the model as --model writes it.
inline constexpr std::string_view kMarkingUnsatisfiable =
    " ist erf\"ullt. Daher ist die Quarnelle unerf\"ullbar.";
inline constexpr std::string_view kMarkingSatisfiable =
    "Jede Implikation mit erf\"ullter Pr\"amisse hat eine markierte Folgerung, und keine hat "
    "die Folgerung $0$. Daher ist die Quarnelle erf\"ullbar.";

// The verdicts.
inline constexpr std::string_view kUnsatisfiable =
    "Die Klauselmenge enth\"alt die leere Klausel (bzw. Menge). Daher ist sie unerf\"ullbar.";
inline constexpr std::string_view kSatisfiable =
    "Die Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr. Daher ist sie "
    "erf\"ullbar.";
inline constexpr std::string_view kNotHorn =
    "Die Klauselmenge enth\"alt keine Klauseln der Form $\\{X_n\\}$ mehr, aber Klauseln mit mehr "
    "als einem positiven Literal. Sie ist keine Quarnelle; der Streichungsalgorithmus "
    "entscheidet ihre Erf\"ullbarkeit nicht.";

// With the model asked for, after the satisfiable verdict: "Ein Modell der
// Klauselmenge: $X_{6} = X_{1} = 1$, alle anderen Variablen $0$.", or the
// second text when no variable was set.
inline constexpr std::string_view kModelStart = "Ein Modell der Klauselmenge: ";
inline constexpr std::string_view kModelNone = "alle Variablen $0$.";
inline constexpr std::string_view kModelFirst = "$";
inline constexpr std::string_view kModelNext = " = ";
inline constexpr std::string_view kModelEnd = " = 1$, alle anderen Variablen $0$.";

// Where the verdict of a formula would stand when the run was cut short
// (cancelled, or the program ended during its run), after kStep: the
// report says so, and still ends as a document.
inline constexpr std::string_view kCutShort =
    "Der Lauf wurde hier abgebrochen; die Erf\"ullbarkeit dieser Quarnelle wurde nicht "
    "entschieden.";

// After each formula when there are several, and at the end.
inline constexpr std::string_view kGap = "\\vspace{1cm}";
inline constexpr std::string_view kDocumentEnd = "\\end{document}";

}  // namespace quarnelle::texts
