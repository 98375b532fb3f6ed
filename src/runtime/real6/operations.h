// The operations on six-byte reals.
//
// Every operation works on integers only and every result is fixed to the last bit: rounding
// is to nearest with halves away from zero, judged on an 8-bit guard byte below the 40-bit
// significand; underflow gives zero silently; a zero that an operation computes is six zero
// bytes, never a negative zero (real6.h says which operations hand an operand back as it came).
//
// The reporting forms never stop: they hand back the result with an overflow indication. The
// stopping forms end the program with run-time error 205 on overflow (200 for a zero divisor);
// the place reported lies in the code of the statement that stops.
//
// Every operation is inline: the basic operations, the comparison and the conversions over
// the inline integer steps (the headers of steps/ at the end), the functions over out-of-line
// steps that take and give plain integers (steps/functions.h), so that a chain of operations
// keeps its values in registers. Their stops are out-of-line calls (stops.h) made from
// the caller's own code, and the place is the address just after such a call.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"

namespace umova::real6 {

// ---- Reporting forms ------------------------------------------------------------------------
inline Real6Reported Real6AddReporting(Real6 a, Real6 b);
inline Real6Reported Real6SubReporting(Real6 a, Real6 b);
inline Real6Reported Real6MulReporting(Real6 a, Real6 b);
inline Real6Reported Real6DivReporting(Real6 a, Real6 b);  // a zero divisor is reported as overflow

// ---- Stopping forms -------------------------------------------------------------------------
inline Real6 Real6Add(Real6 a, Real6 b);
inline Real6 Real6Sub(Real6 a, Real6 b);
inline Real6 Real6Mul(Real6 a, Real6 b);
inline Real6 Real6Sqr(Real6 a);
inline Real6 Real6Div(Real6 a, Real6 b);

// ---- Comparison and conversions -------------------------------------------------------------
inline Real6Order Real6Compare(Real6 a, Real6 b);

inline Real6 Real6FromLongint(std::int32_t n);  // exact for every 32-bit value
inline std::int32_t Real6Trunc(Real6 a);        // stops with 207 outside the 32-bit range
inline std::int32_t Real6Round(Real6 a);        // halves away from zero; stops with 207 likewise

// The reporting forms of the two above: outOfRange instead of the stop (value then 0).
inline Real6IntegerReported Real6TruncReporting(Real6 a);
inline Real6IntegerReported Real6RoundReporting(Real6 a);

inline Real6 Real6Int(Real6 a);   // toward zero
inline Real6 Real6Frac(Real6 a);  // a - Real6Int(a)

// ---- Polynomials and functions --------------------------------------------------------------
// 1 + c[n-1]*t + c[n-2]*t^2 + ... + c[0]*t^n, highest power first; 1 when n <= 0.
Real6 Real6Poly(Real6 t, const Real6* c, int n);
// x * Real6Poly(x*x, c, n).
Real6 Real6OddPoly(Real6 x, const Real6* c, int n);

inline Real6 Real6Sin(Real6 x);
inline Real6 Real6Cos(Real6 x);
inline Real6 Real6Exp(Real6 x);  // stops with 205 from |x| >= 88.029691931209526956
inline Real6Reported Real6ExpReporting(Real6 x);  // the same, overflow reported instead

// Two functions in one call, their series run side by side; each result is the single
// function's, to the bit. {Real6Sin(x), Real6Cos(x)}:
inline Real6Pair Real6SinCos(Real6 x);
// {Real6Exp(a), Real6Exp(b)}, a's overflow stopping before b's:
inline Real6Pair Real6ExpPair(Real6 a, Real6 b);
inline Real6 Real6Sqrt(Real6 a);  // exactly rounded, halves away from zero; stops with 207 for a < 0
// Its reporting form, Real6SqrtReporting(a), hands back a negative argument as an indication
// instead (steps/sqrt.h, with its result type).

}  // namespace umova::real6

// The inline definitions.
#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/compare.h"
#include "runtime/real6/steps/div.h"
#include "runtime/real6/steps/functions.h"
#include "runtime/real6/steps/int_frac.h"
#include "runtime/real6/steps/integer.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/sqrt.h"
