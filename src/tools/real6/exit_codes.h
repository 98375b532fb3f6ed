// The converter's exit codes.
#pragma once

namespace umova::converter {

inline constexpr int ExitConverted = 0;  // every value converted
inline constexpr int ExitBadValue = 1;   // a bad value or input, or input or output that failed
inline constexpr int ExitUsage = 2;      // a bad command line

}  // namespace umova::converter
