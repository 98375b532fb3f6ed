// Addition and subtraction.
//
// Method: the smaller operand's 48-bit work value is shifted to the larger one's exponent
// (bits shifted below the guard byte are lost, so a difference may lie one unit from the
// exactly rounded one), the two are added or subtracted, the result is normalised and then
// rounded once.
#include "runtime/real6/real6_ops.h"
#include "runtime/real6/real6_parts.h"
#include "runtime/real6/real6_stop_numbers.h"
#include "runtime/system/run_time_stop.h"

namespace {

using namespace real6;

Real6 NegateBytes(Real6 b) {
  b.bytes[5] ^= 0x80;
  return b;
}

// larger - smaller, both 48-bit work values at `exponent`, normalised by shifting left; the
// exponent reaching 0 on the way gives zero.
Real6Reported Difference(int exponent, bool negative, std::uint64_t larger,
                         std::uint64_t smaller) {
  std::uint64_t difference = larger - smaller;
  if (difference == 0) return Real6Reported{Zero, false};
  int shift = 47 - HighestBit(difference);
  exponent -= shift;
  if (exponent <= 0) return Real6Reported{Zero, false};
  return RoundWorkValue(exponent, negative, difference << shift);
}

}  // namespace

Real6Reported Real6AddReporting(Real6 a, Real6 b) {
  if (b.IsZero()) return Real6Reported{a, false};
  if (a.IsZero()) return Real6Reported{b, false};
  // On equal exponent bytes the smaller operand S is a and the larger L is b.
  bool aIsLarger = a.Exponent() > b.Exponent();
  Real6 larger = aIsLarger ? a : b;
  Unpacked l = Unpack(larger);
  Unpacked s = Unpack(aIsLarger ? b : a);
  int distance = l.exponent - s.exponent;
  if (distance >= 41) return Real6Reported{larger, false};

  std::uint64_t lWork = l.significand << 8;
  std::uint64_t sWork = (s.significand << 8) >> distance;
  if (l.negative == s.negative) {
    std::uint64_t sum = lWork + sWork;
    int carry = static_cast<int>(sum >> 48);  // a 49-bit sum loses its lowest bit
    return RoundWorkValue(l.exponent + carry, l.negative, sum >> carry);
  }
  if (lWork >= sWork) return Difference(l.exponent, l.negative, lWork, sWork);
  return Difference(l.exponent, s.negative, sWork, lWork);
}

Real6Reported Real6SubReporting(Real6 a, Real6 b) { return Real6AddReporting(a, NegateBytes(b)); }

[[gnu::noinline]] Real6 Real6Add(Real6 a, Real6 b) {
  Real6Reported r = Real6AddReporting(a, b);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}

[[gnu::noinline]] Real6 Real6Sub(Real6 a, Real6 b) {
  Real6Reported r = Real6SubReporting(a, b);
  if (r.overflow) RunTimeStop(OverflowStop, UMOVA_CALLER_PLACE());
  return r.value;
}
