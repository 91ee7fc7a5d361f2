// The report file's name from the text of the output box: the last path
// component upper-cased (folders keep their case, since Linux file names are
// case-sensitive), then ".TEX" appended unless it already ends so.
#pragma once

#include <string>
#include <string_view>

namespace quarnelle {

// text with its last path component upper-cased; only ASCII letters change,
// so UTF-8 names stay valid.
std::string UpperLastComponent(std::string_view text);

// Whether name ends in ".TEX", exactly.
bool EndsInTex(std::string_view name);

inline constexpr std::string_view kTexExtension = ".TEX";

}  // namespace quarnelle
