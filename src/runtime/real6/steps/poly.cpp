// Polynomial evaluation.
//
// Method: Horner's scheme from the highest power down, each step rounded as one reporting-form
// operation rounds it (a product's rounding taken into the sum that follows, which gives the
// same bits), and the constant term 1 added last. The functions' reduced arguments keep every
// step far from overflow, so the indication is not looked at.
#include "runtime/real6/operations.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/steps/poly.h"

namespace umova::real6 {

namespace {

// Operands as the operations take them: a zero with other bytes set is a plain zero.
Unpacked Operand(Real6 a) { return Unpack(LoadBits(a)); }

Real6 Result(Unpacked u) { return StoreBits(ValueOf(ToResultBits(u))); }

}  // namespace

Real6 Real6Poly(Real6 t, const Real6* c, int n) { return Result(PolyUnpacked(Operand(t), c, n)); }

Real6 Real6OddPoly(Real6 x, const Real6* c, int n) {
  return Result(OddPolyUnpacked(Operand(x), c, n));
}

}  // namespace umova::real6
