// The report file's name from the text of the output box: the last path
// component upper-cased (folders keep their case, since Linux file names are
// case-sensitive), then ".TEX" appended unless it already ends so. A name
// that could reach another file than it says is refused: one with a control
// character (a NUL ends the name the system sees), one with an invisible
// format character (a right-to-left override shows it in another order),
// or one longer than the system takes.
#pragma once

#include <limits.h>

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "reader/refusal.hpp"

namespace quarnelle {

// text with its last path component upper-cased, every letter as Unicode
// upper-cases it (lösung gives LÖSUNG); bytes that are no UTF-8 stay.
std::string UpperLastComponent(std::string_view text);

// The name of the report file for the text: UpperLastComponent, and ".TEX"
// appended unless it ends so.
std::string ReportFileName(std::string_view text);

// The most bytes of a report file's name, and of each of its parts: what
// the system takes (a path without its NUL, a file or folder name).
inline constexpr size_t kMostNameBytes = PATH_MAX - 1;
inline constexpr size_t kMostPartBytes = NAME_MAX;

// Refuses a text that names no file: empty, blanks only, or a path whose
// last part is empty or blanks only ("blatt3/"); a text with a character
// that messages write as its code (ShownAsCode: control characters and
// invisible format characters); and a text whose report file's name (ReportFileName) has more
// than kMostNameBytes, or a part of more than kMostPartBytes. Nothing for
// any other.
std::optional<Refusal> OutputNameRefusal(std::string_view text);

// Whether name ends in ".TEX", exactly.
bool EndsInTex(std::string_view name);

inline constexpr std::string_view kTexExtension = ".TEX";

}  // namespace quarnelle
