// The arithmetic, the comparison and the integer conversions: the program's reporting forms.
#include "lib/real6/bridge.h"
#include "runtime/real6/operations.h"
#include "umova/real6.h"

namespace umova {

using bridge::Failed;
using bridge::FromReported;
using bridge::Inner;
using bridge::Outer;

namespace {

Real6 AsZeroIfZero(Real6 a) { return a.IsZero() ? Real6{} : a; }

IntegerResult FromIntegerReported(real6::Real6IntegerReported r) {
  if (r.outOfRange) return IntegerResult{0, Status::Invalid};
  return IntegerResult{r.value, Status::Ok};
}

}  // namespace

Real6Result Add(Real6 a, Real6 b) {
  return FromReported(real6::Real6AddReporting(Inner(a), Inner(b)));
}
Real6Result Sub(Real6 a, Real6 b) {
  return FromReported(real6::Real6SubReporting(Inner(a), Inner(b)));
}
Real6Result Mul(Real6 a, Real6 b) {
  return FromReported(real6::Real6MulReporting(Inner(a), Inner(b)));
}
Real6Result Sqr(Real6 a) { return Mul(a, a); }

// The program's reporting division is never given a zero divisor: that is looked at first.
Real6Result Div(Real6 a, Real6 b) {
  if (b.IsZero()) return Failed(Status::DivisionByZero);
  return FromReported(real6::Real6DivReporting(Inner(a), Inner(b)));
}

// The program's comparison looks at the sign bits first, which puts a zero whose sign bit is
// set below a zero whose sign bit is clear. The program never meets such a zero, since its
// operations never give one; data from elsewhere can hold one, and here it is zero like any.
Order Compare(Real6 a, Real6 b) {
  switch (real6::Real6Compare(Inner(AsZeroIfZero(a)), Inner(AsZeroIfZero(b)))) {
    case real6::Real6Order::Less: return Order::Less;
    case real6::Real6Order::Equal: return Order::Equal;
    case real6::Real6Order::Greater: break;
  }
  return Order::Greater;
}

Real6 FromInteger(std::int32_t n) { return Outer(real6::Real6FromLongint(n)); }
IntegerResult Trunc(Real6 a) { return FromIntegerReported(real6::Real6TruncReporting(Inner(a))); }
IntegerResult Round(Real6 a) { return FromIntegerReported(real6::Real6RoundReporting(Inner(a))); }
Real6 Int(Real6 a) { return Outer(real6::Real6Int(Inner(a))); }
Real6 Frac(Real6 a) { return Outer(real6::Real6Frac(Inner(a))); }

}  // namespace umova
