#include "runtime/real6/scale_by_power_of_ten.h"

#include "runtime/real6/powers_of_ten.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/times_ten.h"

namespace {

// 10^count for 0 <= count <= 38, built from the table by repeated multiplication by ten.
// No step can overflow: the largest power reached is about 10^38.
Real6 TenToThe(int count) {
  Real6 power = PowersOfTen[static_cast<unsigned>(count / 4)];
  for (int i = 0; i < count % 4; ++i) power = TimesTen(power).value;
  return power;
}

}  // namespace

Real6Scaled ScaleByPowerOfTen(Real6 v, int n) {
  if (n < -LargestTenPower || n > LargestTenPower) return Real6Scaled{v, true};
  Real6 power = TenToThe(n < 0 ? -n : n);
  Real6Reported r = n >= 0 ? Real6MulReporting(v, power) : Real6DivReporting(v, power);
  return Real6Scaled{r.value, r.overflow};
}
