// The input/output error numbers of the streams and the statements themselves, as IoStatus
// holds them. The operating system's own failures have theirs (error_numbers.h); a call that
// the critical-error handler fails with critical error n (0 to 31) gives CriticalErrorBase + n.
#pragma once

#include <cstdint>

namespace umova::text {

inline constexpr std::uint16_t DiskFull = 101;          // a disk file took fewer bytes than given
inline constexpr std::uint16_t StreamNotBound = 102;    // an open of a stream never bound
inline constexpr std::uint16_t StreamNotOpen = 103;     // a close of a stream not open
inline constexpr std::uint16_t ReadFromNonInput = 104;  // a read from one not open for input
inline constexpr std::uint16_t WriteToNonOutput = 105;  // a write to one not open for output
inline constexpr std::uint16_t InvalidNumber = 106;     // a text read that is not a valid number
inline constexpr std::uint16_t CriticalErrorBase = 150;

}  // namespace umova::text
