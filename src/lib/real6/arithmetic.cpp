// The arithmetic, the comparison and the integer conversions: the program's reporting forms,
// on the bits of the values.
#include "lib/real6/bridge.h"
#include "runtime/real6/bits.h"
#include "runtime/real6/steps/compare.h"
#include "runtime/real6/steps/int_frac.h"
#include "umova/real6.h"

namespace umova {

using bridge::Failed;
using bridge::FromResultBits;

namespace {

// A zero with other bytes set is a plain zero (see Compare).
std::uint64_t AsZeroIfZero(Real6 a) { return a.IsZero() ? 0 : a.Bits(); }

IntegerResult FromIntegerBits(real6::IntegerResult r) {
  if (r.outOfRange) return IntegerResult{0, Status::Invalid};
  return IntegerResult{r.value, Status::Ok};
}

}  // namespace

Real6Result Add(Real6 a, Real6 b) { return FromResultBits(real6::AddBits(a.Bits(), b.Bits())); }
Real6Result Sub(Real6 a, Real6 b) {
  return FromResultBits(real6::AddBits(a.Bits(), b.Bits() ^ real6::SignBit));
}
Real6Result Mul(Real6 a, Real6 b) { return FromResultBits(real6::MulBits(a.Bits(), b.Bits())); }
Real6Result Sqr(Real6 a) { return FromResultBits(real6::MulBits(a.Bits(), a.Bits())); }

// The program's reporting division is never given a zero divisor: that is looked at first.
Real6Result Div(Real6 a, Real6 b) {
  if (b.IsZero()) return Failed(Status::DivisionByZero);
  return FromResultBits(real6::DivBits(a.Bits(), b.Bits()));
}

// The program's comparison looks at the sign bits first, which puts a zero whose sign bit is
// set below a zero whose sign bit is clear. The program never meets such a zero, since its
// operations never give one; data from elsewhere can hold one, and here it is zero like any.
Order Compare(Real6 a, Real6 b) {
  int order = real6::CompareBits(AsZeroIfZero(a), AsZeroIfZero(b));
  if (order < 0) return Order::Less;
  return order == 0 ? Order::Equal : Order::Greater;
}

Real6 FromInteger(std::int32_t n) { return Real6::FromBits(real6::FromLongintBits(n)); }
IntegerResult Trunc(Real6 a) { return FromIntegerBits(real6::ToIntegerBits(a.Bits(), false)); }
IntegerResult Round(Real6 a) { return FromIntegerBits(real6::ToIntegerBits(a.Bits(), true)); }
Real6 Int(Real6 a) { return Real6::FromBits(real6::IntBits(a.Bits())); }
Real6 Frac(Real6 a) { return Real6::FromBits(real6::FracBits(a.Bits())); }

}  // namespace umova
