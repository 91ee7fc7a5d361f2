#include "file_name.hpp"

namespace quarnelle {

std::string UpperLastComponent(std::string_view text) {
  std::string name(text);
  const size_t slash = name.rfind('/');
  for (size_t i = slash == std::string::npos ? 0 : slash + 1; i < name.size(); ++i) {
    if (name[i] >= 'a' && name[i] <= 'z') name[i] = static_cast<char>(name[i] - 'a' + 'A');
  }
  return name;
}

bool EndsInTex(std::string_view name) {
  return name.size() >= kTexExtension.size() &&
         name.substr(name.size() - kTexExtension.size()) == kTexExtension;
}

}  // namespace quarnelle
