// The logic's texts, UTF-8, as Qt's.
#pragma once

#include <QString>
#include <string_view>

namespace quarnelle {

inline QString FromUtf8(std::string_view text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

}  // namespace quarnelle
