#include "runtime/decimal/steps/real_digits.h"

#include "runtime/decimal/steps/scale_by_power_of_ten.h"
#include "runtime/decimal/steps/times_ten.h"

namespace umova::decimal {

namespace {

constexpr int FractionBits = 44;  // a scaled value below 16 has no more fraction bits than this
constexpr std::uint64_t FixedFractionMask = (std::uint64_t{1} << FractionBits) - 1;

// ⌊log10 |v|⌋ or one more, from the exponent byte alone: 77/256 is just below log10 2.
int EstimatedDecimalExponent(int exponentByte) {
  int numerator = 77 * (exponentByte - 128) + 5;
  int estimate = numerator >= 0 ? numerator / 256 : -((-numerator + 255) / 256);
  return estimate == -39 ? -38 : estimate;
}

// m (the bits of a non-zero value) as a fixed-point number with 44 fraction bits; exact for
// 1/32 <= m < 16.
std::uint64_t FixedPoint(std::uint64_t bits) {
  std::uint64_t significand = (bits >> 8 & decimal::FractionMask) | real6::SignificandTop;
  int shift = static_cast<int>(bits & 0xFF) - 168 + FractionBits;
  return shift >= 0 ? significand << shift : significand >> -shift;
}

// Appends the digits of the integer part of a fixed-point value (below 16, so one or two).
void AppendIntegerDigits(DigitString& s, std::uint64_t whole) {
  if (whole >= 10) s.digits[s.count++] = static_cast<std::uint8_t>(whole / 10);
  s.digits[s.count++] = static_cast<std::uint8_t>(whole % 10);
}

}  // namespace

DigitString RealDigits(Real6 v) {
  DigitString s{};
  if (v.IsZero()) {
    s.count = DigitStringCapacity;
    return s;
  }
  int exponent = EstimatedDecimalExponent(v.Exponent());
  std::uint64_t magnitude = real6::LoadBits(v) & ~real6::SignBit;
  std::uint64_t m = decimal::ScaleBits(magnitude, -exponent);  // never fails here
  if ((m & 0xFF) < 129) {
    m = decimal::TimesTenBits(m);
    exponent -= 1;
  }

  // The estimate keeps m in [1, 10). Should a scaling ever round up to 10 or more, the
  // digits are still the leading digits of m, with the exponent one higher.
  std::uint64_t fixed = FixedPoint(m);
  std::uint64_t whole = fixed >> FractionBits;
  if (whole >= 10) exponent += 1;
  AppendIntegerDigits(s, whole);
  for (std::uint64_t fraction = fixed & FixedFractionMask; s.count < DigitStringCapacity;) {
    fraction *= 10;
    s.digits[s.count++] = static_cast<std::uint8_t>(fraction >> FractionBits);
    fraction &= FixedFractionMask;
  }
  s.exponent = exponent;
  return s;
}

}  // namespace umova::decimal
