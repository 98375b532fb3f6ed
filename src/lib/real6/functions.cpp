// The sine, cosine, exponential and square root: the program's reporting forms, on the bits of
// the values.
#include "lib/real6/bridge.h"
#include "runtime/real6/steps/functions.h"
#include "umova/real6.h"

namespace umova {

using bridge::Failed;
using bridge::FromResultBits;

Real6 Sin(Real6 x) { return Real6::FromBits(real6::SinBits(x.Bits())); }
Real6 Cos(Real6 x) { return Real6::FromBits(real6::CosBits(x.Bits())); }
Real6Result Exp(Real6 x) { return FromResultBits(real6::ExpBits(x.Bits())); }

Real6Result Sqrt(Real6 a) {
  if (a.IsNegative()) return Failed(Status::Invalid);
  return Real6Result{Real6::FromBits(real6::SqrtBits(a.Bits())), Status::Ok};
}

}  // namespace umova
