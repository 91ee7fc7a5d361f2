// The table of spellings against what names spellings elsewhere: the help
// texts must name none that the table lacks, and the fuzz dictionary must
// hold every row, so that the fuzzer tries each spelling the reader knows.
#include "reader/spellings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "reader/tokenizer.hpp"
#include "report/notation_help.hpp"
#include "tests/test_helpers.hpp"
#include "window/window_texts.hpp"

namespace quarnelle {
namespace {

// The letters and signs of German prose that a help text writes around its
// examples, which are no spellings of the notation.
const std::vector<std::string_view> kProse = {"ä", "ö", "ü", "ß", ";", ":", "…", "?", "„", "“"};

bool IsRow(std::string_view text) {
  return std::any_of(kSpellings.begin(), kSpellings.end(),
                     [text](const Spelling& row) { return row.text == text; });
}

// The tokens of a text that no row reads and no form of a word or number
// makes: characters and commands the reader does not know. A command
// around a word stands for itself without its word ("\text").
std::vector<std::string> Unknown(std::string_view text) {
  std::vector<std::string> unknown;
  Tokenizer tokens(text, 0, 0);
  for (Token token;;) {
    tokens.Read(token);
    if (token.kind == TokenKind::End) break;
    const std::string_view piece = text.substr(token.begin, token.end - token.begin);
    if (token.kind == TokenKind::Other || token.kind == TokenKind::NoUtf8 ||
        (token.kind == TokenKind::Command && !IsRow(piece))) {
      unknown.emplace_back(piece);
    }
  }
  return unknown;
}

TEST(Spellings, TheHelpTextsNameNoneThatTheTableLacks) {
  for (const std::string_view help : {kNotationHelp, kHelpText}) {
    for (const std::string& piece : Unknown(help)) {
      EXPECT_NE(std::find(kProse.begin(), kProse.end(), piece), kProse.end())
          << "„" << piece << "“ in the help text is no row of kSpellings: " << help.substr(0, 60);
    }
  }
}

// The entries of a libFuzzer dictionary: one quoted string a line, with
// \\, \" and \xNN escapes; "#" begins a remark.
std::vector<std::string> DictionaryEntries(const std::string& dictionary) {
  std::vector<std::string> entries;
  size_t at = 0;
  while (at < dictionary.size()) {
    const size_t end = std::min(dictionary.find('\n', at), dictionary.size());
    const std::string_view line = std::string_view(dictionary).substr(at, end - at);
    at = end + 1;
    const size_t open = line.find('"');
    if (line.empty() || line[0] == '#' || open == std::string_view::npos) continue;
    std::string entry;
    for (size_t k = open + 1; k < line.size() && line[k] != '"'; ++k) {
      if (line[k] == '\\' && k + 1 < line.size() && line[k + 1] == 'x' && k + 3 < line.size()) {
        entry += static_cast<char>(std::stoi(std::string(line.substr(k + 2, 2)), nullptr, 16));
        k += 3;
      } else if (line[k] == '\\' && k + 1 < line.size()) {
        entry += line[++k];
      } else {
        entry += line[k];
      }
    }
    entries.push_back(entry);
  }
  return entries;
}

std::vector<std::string> FuzzDictionary() {
  return DictionaryEntries(test::ReadFile(QUARNELLE_FUZZ_DICTIONARY));
}

TEST(Spellings, TheFuzzDictionaryHoldsEveryRow) {
  const std::vector<std::string> entries = FuzzDictionary();
  ASSERT_GT(entries.size(), 100u);
  const auto trimmed = [](std::string_view entry) {
    while (!entry.empty() && entry.front() == ' ') entry.remove_prefix(1);
    while (!entry.empty() && entry.back() == ' ') entry.remove_suffix(1);
    return entry;
  };
  for (const Spelling& row : kSpellings) {
    const bool held = std::any_of(entries.begin(), entries.end(), [&](const std::string& entry) {
      return entry == row.text || (row.text != " " && trimmed(entry) == row.text);
    });
    EXPECT_TRUE(held) << "the row „" << row.text << "“ is missing in tests/fuzz/formula.dict";
  }
}

// Entries that are pieces of a form rather than spellings (a word's "_"),
// or that try what the notation does not read, for the refusals.
const std::vector<std::string_view> kNoSpellings = {"_", "\\_", ";", "\\bigwedge"};

TEST(Spellings, TheFuzzDictionaryNamesNoneThatTheTableLacks) {
  for (const std::string& entry : FuzzDictionary()) {
    if (std::find(kNoSpellings.begin(), kNoSpellings.end(), entry) != kNoSpellings.end()) {
      continue;
    }
    EXPECT_EQ(Unknown(entry), std::vector<std::string>{})
        << "„" << entry << "“ in tests/fuzz/formula.dict";
  }
}

}  // namespace
}  // namespace quarnelle
