// Exact conversions between six-byte reals and IEEE doubles (double_bits.h).
#include "lib/real6/double_bits.h"
#include "umova/real6.h"

namespace umova {

double ToDouble(Real6 a) { return bridge::DoubleOf(a.Bits()); }

Real6Result FromDouble(double x) { return bridge::RealOf(x); }

}  // namespace umova
