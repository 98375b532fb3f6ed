// The run-time error report line: "Runtime error NNN at SSSS:OOOO." CR LF.
#pragma once

#include <cstdint>

#include "runtime/system/error_place.h"

namespace umova::system {

inline constexpr int ReportLineLength = 33;

struct ReportLine {
  char chars[ReportLineLength];
};

// The number as three decimal digits of its low 8 bits, the place as two groups of four
// upper-case hexadecimal digits.
ReportLine FormatReportLine(std::uint16_t endCode, ErrorPlace place);

}  // namespace umova::system
