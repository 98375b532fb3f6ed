// Addition and subtraction.
//
// Method: the smaller operand's 48-bit work value is shifted to the larger one's exponent
// (bits shifted below the guard byte are lost, so a difference may lie one unit from the
// exactly rounded one), the two are added or subtracted, the result is normalised and then
// rounded once.
#include "runtime/real6/add_steps.h"
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

using namespace real6;


Real6Reported Real6AddReporting(Real6 a, Real6 b) {
  return ToReported(AddBits(LoadBits(a), LoadBits(b)));
}

Real6Reported Real6SubReporting(Real6 a, Real6 b) {
  return ToReported(AddBits(LoadBits(a), LoadBits(b) ^ SignBit));
}

[[gnu::noinline]] Real6 Real6Add(Real6 a, Real6 b) {
  ResultBits r = AddBits(LoadBits(a), LoadBits(b));
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}

[[gnu::noinline]] Real6 Real6Sub(Real6 a, Real6 b) {
  ResultBits r = AddBits(LoadBits(a), LoadBits(b) ^ SignBit);
  if (Overflowed(r)) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return StoreBits(r);
}
