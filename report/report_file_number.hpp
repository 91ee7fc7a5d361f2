// The report is always file number 1 of the file routines.
#pragma once

#include <cstdint>

namespace quarnelle {

inline constexpr uint8_t kReportFile = 1;

}  // namespace quarnelle
