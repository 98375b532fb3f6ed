// The run-time error numbers with which the arithmetic stops.
#pragma once

#include <cstdint>

namespace umova::real6 {

inline constexpr std::uint16_t DivisionByZeroStop = 200;
inline constexpr std::uint16_t OverflowStop = 205;
inline constexpr std::uint16_t RangeStop = 207;  // an integer out of range, a root of a negative

}  // namespace umova::real6

