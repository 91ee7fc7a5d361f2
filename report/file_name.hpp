// The report file's name from the text of the output box: the last path
// component upper-cased (folders keep their case, since Linux file names are
// case-sensitive), then ".TEX" appended unless it already ends so.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "report/refusal.hpp"

namespace quarnelle {

// text with its last path component upper-cased, every letter as Unicode
// upper-cases it (lösung gives LÖSUNG); bytes that are no UTF-8 stay.
std::string UpperLastComponent(std::string_view text);

// Refuses a text that names no file: empty, blanks only, or a path whose
// last part is empty or blanks only ("blatt3/"); nothing for any other.
std::optional<Refusal> OutputNameRefusal(std::string_view text);

// Whether name ends in ".TEX", exactly.
bool EndsInTex(std::string_view name);

inline constexpr std::string_view kTexExtension = ".TEX";

}  // namespace quarnelle
