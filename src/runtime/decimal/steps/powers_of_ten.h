// The powers of ten from which every decimal scaling is built.
#pragma once

#include <array>

#include "runtime/real6/real6.h"

namespace umova::decimal {

using real6::Real6;

// Entry k holds 10^(4k) as the six-byte real nearest to the exact power; entries 0 to 4 are
// exact. Other powers are reached from these by multiplying by ten (ScaleByPowerOfTen).
inline constexpr std::array<Real6, 10> PowersOfTen{{
    Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00),  // 1
    Real6::FromBytes(0x8E, 0x00, 0x00, 0x00, 0x40, 0x1C),  // 10000
    Real6::FromBytes(0x9B, 0x00, 0x00, 0x20, 0xBC, 0x3E),  // 100000000
    Real6::FromBytes(0xA8, 0x00, 0x10, 0xA5, 0xD4, 0x68),  // 1000000000000
    Real6::FromBytes(0xB6, 0x04, 0xBF, 0xC9, 0x1B, 0x0E),  // 10000000000000000
    Real6::FromBytes(0xC3, 0xAC, 0xC5, 0xEB, 0x78, 0x2D),  // 99999999999948619776
    Real6::FromBytes(0xD0, 0xCD, 0xCE, 0x1B, 0xC2, 0x53),  // 1000000000000078903246848
    Real6::FromBytes(0xDE, 0xF9, 0x78, 0x39, 0x3F, 0x01),  // 10000000000007597208467668992
    Real6::FromBytes(0xEB, 0x2B, 0xA8, 0xAD, 0xC5, 0x1D),  // 99999999999935027430738502877184
    Real6::FromBytes(0xF8, 0xC9, 0x7B, 0xCE, 0x97, 0x40),  // 999999999999966543133399517472227328
}};

}  // namespace umova::decimal
