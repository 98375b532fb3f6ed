// The steps of writing a six-byte real as text (RealToText is declared in decimal.h).
#pragma once

#include "runtime/decimal/steps/real_digits.h"

namespace umova::decimal {

// Keeps the first `keep` digits (0 <= keep <= 11) of a string of twelve (as RealDigits gives it), rounded on digit
// keep + 1 alone: 5 or more raises the kept digits by one in the last place. A carry out of
// the first digit (all kept digits 9, or keep = 0) leaves the single digit 1 and one more on
// the exponent.
void RoundDigits(DigitString& s, int keep);

}  // namespace umova::decimal
