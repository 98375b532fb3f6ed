// A plain, slow model of the six-byte real's arithmetic, written apart from the real code to
// check it: one bit at a time, shift-and-add products and long division on wide integers.
//
// Every function follows the stated steps of its operation; `stop` is the run-time error the
// stopping form would end with (0 when none). On a stop the value is meaningless.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

#include "runtime/real6/real6.h"

namespace umova::real6_model {

using real6::Real6;

struct Outcome {
  Real6 value;
  int stop;
};

struct IntegerOutcome {
  std::int32_t value;
  int stop;
};

Outcome Add(Real6 a, Real6 b);
Outcome Sub(Real6 a, Real6 b);
Outcome Mul(Real6 a, Real6 b);
Outcome Div(Real6 a, Real6 b);  // a zero divisor gives stop 200
int Compare(Real6 a, Real6 b);  // -1, 0 or 1 for less, equal, greater

Real6 FromLongint(std::int32_t n);
IntegerOutcome Trunc(Real6 a);
IntegerOutcome Round(Real6 a);
Real6 Int(Real6 a);
Real6 Frac(Real6 a);

Real6 Poly(Real6 t, const Real6* c, int n);
Real6 OddPoly(Real6 x, const Real6* c, int n);
Real6 Sin(Real6 x);
Real6 Cos(Real6 x);
Outcome Exp(Real6 x);
Outcome Sqrt(Real6 a);  // the nearest value of the root; a negative a gives stop 207

// The coefficient tables and constants, typed in again from their bytes.
extern const Real6 SinTable[7];
extern const Real6 ExpTable[8];

// "Real6::FromBytes(0x81, 0x00, ...)": a value as C++ text, to paste a failing case back in.
std::string Show(Real6 a);

}  // namespace umova::real6_model

namespace umova::real6 {

// Lets test failures show a value as its bytes.
void PrintTo(const Real6& a, std::ostream* os);

}  // namespace umova::real6
