/*
 * Spreads the twelve-digit integer from RealDecimalDigits over an array, one digit per byte.
 */
#include "runtime/decimal/steps/real_digits.h"

namespace umova::decimal {

DigitString RealDigits(Real6 v) {
  DecimalDigits d = RealDecimalDigits(v);
  DigitString s{};
  s.count = DigitStringCapacity;
  s.exponent = d.exponent;
  // Filled from the back, as % 10 yields the last digit first.
  for (int i = DigitStringCapacity - 1; i >= 0; --i) {
    s.digits[i] = static_cast<std::uint8_t>(d.digits % 10);
    d.digits /= 10;
  }
  return s;
}

}  // namespace umova::decimal
