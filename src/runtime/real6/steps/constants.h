// The stored constants and coefficient tables of the functions, exactly as their bytes stand.
// Some are not the nearest six-byte values of what they stand for; the stored bytes are the
// ones the results depend on.
#pragma once

#include "runtime/real6/real6.h"

namespace umova::real6 {

inline constexpr Real6 TwoPi = Real6::FromBytes(0x83, 0x21, 0xA2, 0xDA, 0x0F, 0x49);   // 6.28318530717660905793
inline constexpr Real6 Pi = Real6::FromBytes(0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49);      // 3.14159265358830452897
inline constexpr Real6 HalfPi = Real6::FromBytes(0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49);  // 1.57079632679415226448
inline constexpr Real6 MinusHalfPi =
    Real6::FromBytes(0x81, 0x21, 0xA2, 0xDA, 0x0F, 0xC9);                              // -1.57079632679415226448
inline constexpr Real6 Ln2 = Real6::FromBytes(0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31);     // 0.693147180560117703862
// One unit above the nearest value of the square root of 2 (81 FA 33 F3 04 35).
inline constexpr Real6 Sqrt2 = Real6::FromBytes(0x81, 0xFB, 0x33, 0xF3, 0x04, 0x35);   // 1.41421356237515283283
inline constexpr Real6 One = Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00);     // 1

// The odd series of the sine, entry 0 for x^15 first. Entries 0, 2 and 5 are not the nearest
// values of their nominal coefficients.
inline constexpr Real6 SinCoefficients[7] = {
    Real6::FromBytes(0x58, 0x9D, 0x39, 0x9F, 0x3F, 0xD7),  // -7.647163731813581e-13  (-1/15!)
    Real6::FromBytes(0x60, 0x43, 0x9D, 0x30, 0x92, 0x30),  //  1.605904383681299e-10  ( 1/13!)
    Real6::FromBytes(0x67, 0xAA, 0x3F, 0x28, 0x32, 0xD7),  // -2.505210305636706e-8   (-1/11!)
    Real6::FromBytes(0x6E, 0xB6, 0x2A, 0x1D, 0xEF, 0x38),  //  2.755731922397808e-6   ( 1/9!)
    Real6::FromBytes(0x74, 0x0D, 0xD0, 0x00, 0x0D, 0xD0),  // -1.984126984126977e-4   (-1/7!)
    Real6::FromBytes(0x7A, 0x88, 0x88, 0x88, 0x88, 0x08),  //  8.333333333325754e-3   ( 1/5!)
    Real6::FromBytes(0x7E, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA),  // -0.1666666666667425     (-1/3!)
};

// 2^f as a series in f, entry 0 for f^8 first; entry i is (ln 2)^k / k! for k = 8 - i.
inline constexpr Real6 ExpCoefficients[8] = {
    Real6::FromBytes(0x6D, 0x2E, 0x1D, 0x11, 0x60, 0x31),  // 1.321548679013990e-6
    Real6::FromBytes(0x70, 0x46, 0x2C, 0xFE, 0xE5, 0x7F),  // 1.525273380406644e-5
    Real6::FromBytes(0x74, 0x36, 0x7C, 0x89, 0x84, 0x21),  // 1.540353039337639e-4
    Real6::FromBytes(0x77, 0x53, 0x3C, 0xFF, 0xC3, 0x2E),  // 1.333355814642445e-3
    Real6::FromBytes(0x7A, 0xD2, 0x7D, 0x5B, 0x95, 0x1D),  // 9.618129107622053e-3
    Real6::FromBytes(0x7C, 0x25, 0xB8, 0x46, 0x58, 0x63),  // 5.550410866482025e-2
    Real6::FromBytes(0x7E, 0x16, 0xFC, 0xEF, 0xFD, 0x75),  // 0.2402265069590612
    Real6::FromBytes(0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31),  // 0.6931471805601177
};

}  // namespace umova::real6
