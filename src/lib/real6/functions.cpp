// The sine, cosine, exponential and square root: the program's reporting forms.
#include "lib/real6/bridge.h"
#include "runtime/real6/operations.h"
#include "umova/real6.h"

namespace umova {

using bridge::Failed;
using bridge::FromReported;
using bridge::Inner;
using bridge::Outer;
using bridge::Succeeded;

Real6 Sin(Real6 x) { return Outer(real6::Real6Sin(Inner(x))); }
Real6 Cos(Real6 x) { return Outer(real6::Real6Cos(Inner(x))); }
Real6Result Exp(Real6 x) { return FromReported(real6::Real6ExpReporting(Inner(x))); }

Real6Result Sqrt(Real6 a) {
  real6::Real6SqrtReported r = real6::Real6SqrtReporting(Inner(a));
  return r.negative ? Failed(Status::Invalid) : Succeeded(r.value);
}

}  // namespace umova
