/*
 * Turns a DIMACS text into one formula in a single pass over its bytes. Read looks at the byte at
 * at_ and hands over to the step for a line break, a comment, the header or an integer, each of
 * which moves at_ on or refuses. Integers gather in literals_ and reach the FormulaSet only at the
 * 0 that ends their clause. The first refusal stops the loop, and its line and column come from
 * line_ and lineStart_, which therefore have to move together.
 */
#include "reader/dimacs.hpp"

#include <bitset>
#include <charconv>
#include <memory>
#include <vector>

#include "clause/klausel.hpp"
#include "clause/limits.hpp"
#include "support/shown_text.hpp"
#include "support/std_text.hpp"
#include "support/utf8.hpp"

namespace quarnelle {
namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Good for one Read: the counters are not set back, and refusal_ and set_ point into that call's
// result.
class DimacsReader {
 public:
  explicit DimacsReader(std::string_view text) : text_(text) {}

  FormulaReading Read() {
    FormulaReading read;
    refusal_ = &read.refusal;
    set_ = &read.formulas;
    while (at_ < text_.size() && !refusal_->has_value()) {
      const char c = text_[at_];
      if (c == '\n') {
        NextLine();
      } else if (const size_t blank = BlankAt(at_)) {
        at_ += blank;
      } else if (c == 'c' && LineStartsHere()) {
        // Allowed inside an open clause too, which simply goes on behind the comment.
        SkipLine();
      } else if (c == 'p' && LineStartsHere()) {
        Header();
      } else if (c == '%' && LineStartsHere() && Word(at_) == "%" && RestIsBlank(at_ + 1)) {
        // The benchmark files of SATLIB end in a line "%" and one "0":
        // what follows the "%" is no clause.
        break;
      } else {
        // Neither a line break nor a blank stands here, so the word is not empty and the loop
        // moves on.
        Token();
      }
    }
    if (refusal_->has_value()) return read;
    if (!header_) {
      Refuse(at_, "Die Datei hat keinen Kopf „p cnf VARIABLEN KLAUSELN“.");
    } else if (clauseOpen_) {
      // Refuse counts the column from lineStart_, so both line fields go back to where the clause
      // began.
      line_ = clauseLine_;
      lineStart_ = clauseLineStart_;
      Refuse(clauseStart_, "Diese Klausel ist nicht mit 0 abgeschlossen.");
    } else if (clauses_ == 0) {
      Refuse(at_, "Die Datei enthält keine Klausel.");
    } else {
      set_->EndFormula({}, std::nullopt);
    }
    return read;
  }

 private:
  // The length of the blank at byte at, 0 when none stands there: a blank
  // of ASCII, or a byte-order mark, which an editor may put before the
  // first line.
  size_t BlankAt(size_t at) const {
    // A line feed is not counted as a blank, because NextLine must see it; CR is one, so CR LF
    // makes one line.
    const char c = text_[at];
    if (c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v') return 1;
    return text_.substr(at, kByteOrderMark.size()) == kByteOrderMark ? kByteOrderMark.size() : 0;
  }

  // Blanks before at_ do not matter: an indented "c" or "p" still begins its line.
  bool LineStartsHere() const {
    for (size_t k = lineStart_; k < at_;) {
      const size_t blank = BlankAt(k);
      if (blank == 0) return false;
      k += blank;
    }
    return true;
  }

  // Whether only blanks follow byte at up to the end of its line.
  bool RestIsBlank(size_t at) const {
    while (at < text_.size() && text_[at] != '\n') {
      const size_t blank = BlankAt(at);
      if (blank == 0) return false;
      at += blank;
    }
    return true;
  }

  void NextLine() {
    ++at_;
    lineStart_ = at_;
    ++line_;
  }

  // Stops on the line feed, not behind it, so that Read still counts the line.
  void SkipLine() {
    while (at_ < text_.size() && text_[at_] != '\n') ++at_;
  }

  // Empty when at stands on a blank, a line feed or the text's end.
  std::string_view Word(size_t at) const {
    size_t end = at;
    while (end < text_.size() && text_[end] != '\n' && BlankAt(end) == 0) ++end;
    return text_.substr(at, end - at);
  }

  // "p cnf VARIABLES CLAUSES" on one line.
  void Header() {
    const size_t start = at_;
    if (header_) {
      Refuse(start, "Die Datei hat schon einen Kopf „p cnf …“; ein zweiter ist keiner.");
      return;
    }
    if (Word(start) != "p") {
      Refuse(start,
             "Der Kopf lautet „p cnf VARIABLEN KLAUSELN“, mit Leerzeichen zwischen "
             "„p“ und „cnf“.");
      return;
    }
    size_t at = at_ + 1;
    // Each call moves at past one word, so the four calls below must keep their order. A missing
    // word comes back empty, placed at the line's end: "p cnf 3" is refused there for its clause
    // count.
    const auto word = [&] {
      while (at < text_.size() && text_[at] != '\n' && BlankAt(at) != 0) at += BlankAt(at);
      const std::string_view w = Word(at);
      const size_t begin = at;
      at += w.size();
      return std::pair{w, begin};
    };
    const auto [format, formatAt] = word();
    const auto [variables, variablesAt] = word();
    const auto [clauses, clausesAt] = word();
    const auto [rest, restAt] = word();
    if (format != "cnf") {
      Refuse(formatAt, "Der Kopf lautet „p cnf VARIABLEN KLAUSELN“; hier fehlt „cnf“.");
      return;
    }
    constexpr std::string_view kTwoNumbers =
        "Der Kopf „p cnf VARIABLEN KLAUSELN“ nennt zwei Zahlen ab 0.";
    if (!Count(variables, variablesVowed_)) {
      Refuse(variablesAt, std::string(kTwoNumbers));
      return;
    }
    if (!Count(clauses, clausesVowed_)) {
      Refuse(clausesAt, std::string(kTwoNumbers));
      return;
    }
    if (!rest.empty()) {
      Refuse(restAt, "Nach „p cnf VARIABLEN KLAUSELN“ steht nichts mehr in der Zeile.");
      return;
    }
    header_ = true;
    at_ = at;
  }

  // The whole word must be a number: "3x", "+3", "-1" and one too large for long all fail.
  static bool Count(std::string_view word, long& value) {
    if (word.empty()) return false;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    return error == std::errc() && end == word.data() + word.size() && value >= 0;
  }

  // An integer of a clause.
  void Token() {
    const size_t start = at_;
    const std::string_view word = Word(at_);
    at_ += word.size();
    long value = 0;
    const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
    // from_chars leaves value at 0 on overflow, which would pass for the end of a clause. 32768
    // instead fails one of the two limits below: the header's count if that is smaller, otherwise
    // kLargestIndex.
    if (error == std::errc::result_out_of_range) value = kLargestIndex + 1L;
    if (end != word.data() + word.size() || word.empty() ||
        (error != std::errc() && error != std::errc::result_out_of_range)) {
      Refuse(start, Quoted(word) + " ist keine ganze Zahl; eine Klausel besteht aus " +
                        "ganzen Zahlen und endet mit 0.");
      return;
    }
    if (!header_) {
      Refuse(start, "Vor den Klauseln steht der Kopf „p cnf VARIABLEN KLAUSELN“.");
      return;
    }
    if (value == 0) {
      // A 0 with no clause open is a clause of its own, the empty one, and counts towards the
      // header's number.
      if (!clauseOpen_ && !StartClause(start)) return;
      EndClause();
      return;
    }
    if (!clauseOpen_ && !StartClause(start)) return;
    const long variable = value < 0 ? -value : value;
    if (variable > variablesVowed_) {
      Refuse(start, Quoted(word) + ": Der Kopf nennt nur " +
                        STD::NumText(static_cast<double>(variablesVowed_)) + " Variablen.");
      return;
    }
    if (variable > kLargestIndex) {
      Refuse(start, Quoted(word) + ": Eine Variable hat höchstens den Index " +
                        STD::NumText(kLargestIndex) + ".");
      return;
    }
    const Literal literal = static_cast<Literal>(value);
    // Shifts a literal to an index of seen_: -1 to 32767, 1 to 32769.
    const size_t bit = static_cast<size_t>(literal + 32768);
    // Comes before the limit, so a repeated literal is dropped even in a full clause.
    if (seen_.test(bit)) return;
    if (literals_.size() == static_cast<size_t>(kMostLiterals)) {
      Refuse(start, Quoted(word) + " ist das " +
                        STD::NumText(static_cast<double>(kMostLiterals) + 1) +
                        ". verschiedene Literal der Klausel; eine Klausel hat höchstens " +
                        STD::NumText(kMostLiterals) + ".");
      return;
    }
    seen_.set(bit);
    literals_.push_back(literal);
  }

  bool StartClause(size_t at) {
    if (clauses_ == clausesVowed_) {
      Refuse(at, "Der Kopf nennt nur " + STD::NumText(static_cast<double>(clausesVowed_)) +
                     " Klauseln; hier beginnt eine weitere.");
      return false;
    }
    // A header may name more clauses than the limit; only a clause actually begun beyond it is
    // refused.
    if (clauses_ == kMostClauses) {
      Refuse(at, "Hier beginnt die " + STD::NumText(static_cast<double>(kMostClauses) + 1) +
                     ". Klausel; eine Quarnelle hat höchstens " + STD::NumText(kMostClauses) +
                     " Klauseln.");
      return false;
    }
    clauseOpen_ = true;
    clauseStart_ = at;
    clauseLine_ = line_;
    clauseLineStart_ = lineStart_;
    return true;
  }

  // Clears just the bits this clause set, so a short clause does not cost a sweep of all 65536.
  void EndClause() {
    std::vector<Literal>& literals = set_->Literals();
    for (const Literal literal : literals_) {
      literals.push_back(literal);
      seen_.reset(static_cast<size_t>(literal + 32768));
    }
    set_->EndClause();
    literals_.clear();
    clauseOpen_ = false;
    ++clauses_;
  }

  // at must lie on the line that starts at lineStart_. The column counts characters from 1, not
  // bytes.
  void Refuse(size_t at, std::string explanation) {
    const auto column = utf8::CountCharacters(text_.substr(lineStart_, at - lineStart_)) + 1;
    *refusal_ = Refusal{Refusal::Box::Formulas, line_, static_cast<int32_t>(column),
                        std::move(explanation)};
  }

  std::string_view text_;
  size_t at_ = 0;
  size_t lineStart_ = 0;
  int32_t line_ = 1;
  bool header_ = false;
  long variablesVowed_ = 0;
  long clausesVowed_ = 0;
  // Clauses ended so far; the open one is not among them.
  long clauses_ = 0;
  bool clauseOpen_ = false;
  size_t clauseStart_ = 0;  // and its line, for a clause that is not ended
  int32_t clauseLine_ = 0;
  size_t clauseLineStart_ = 0;
  std::vector<Literal> literals_;  // of the open clause, each once
  std::bitset<65536> seen_;        // the literals of the open clause
  std::optional<Refusal>* refusal_ = nullptr;
  FormulaSet* set_ = nullptr;
};

}  // namespace

FormulaReading ReadDimacsText(std::string_view text) {
  // The reader's table of literals is 8 KB: on the heap, not the stack.
  return std::make_unique<DimacsReader>(text)->Read();
}

}  // namespace quarnelle
