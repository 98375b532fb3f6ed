// A plain model of the decimal conversions, written apart from the real code to check it:
// std::string texts, wide integers for the digits, and the arithmetic model of the six-byte
// real for every rounding step.
#pragma once

#include <string>

#include "runtime/real6/real6.h"

namespace umova::decimal_model {

using real6::Real6;

struct Reading {
  bool valid;
  Real6 value;
  int left;
};

// What a typed number gives.
Reading ReadNumber(const std::string& text);

// A value written with d decimals (d >= 0) or -d significant digits (d < 0).
std::string Write(Real6 v, int d);

// The twelve digits and the exponent of a value, as "298099999999e3".
std::string Digits(Real6 v);

}  // namespace umova::decimal_model
