// Integer part and fractional part.
//
// Method: the integer part clears the fraction bits that lie below the binary point (the
// exponent byte and the sign stay); the fractional part is a minus its integer part, one
// reporting-form subtraction.
#include "runtime/real6/int_frac_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"

Real6 Real6Int(Real6 a) { return real6::StoreBits(real6::IntBits(real6::LoadBits(a))); }

Real6 Real6Frac(Real6 a) { return real6::StoreBits(real6::FracBits(real6::LoadBits(a))); }
