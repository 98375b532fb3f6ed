// The steps stand in the order that fixes q: each operand order and each intermediate
// rounding is part of the result, so none of this may be regrouped or simplified. Steps that
// do not depend on each other may be worked out together (the pairs of functions), which
// changes no value.
#include "dialogue/evaluate.h"

#include "runtime/real6/operations.h"

namespace umova::dialogue {

using real6::Real6;
using real6::Real6Order;
using real6::Real6Pair;
using real6::Real6Sqr;

namespace {

constexpr Real6 MinusTwo = Real6::FromBytes(0x82, 0x00, 0x00, 0x00, 0x00, 0x80);
constexpr Real6 Four = Real6::FromBytes(0x83, 0x00, 0x00, 0x00, 0x00, 0x00);
constexpr Real6 Zero = Real6::FromBytes(0x00, 0x00, 0x00, 0x00, 0x00, 0x00);
constexpr Real6 One = Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00);
constexpr Real6 Two = Real6::FromBytes(0x82, 0x00, 0x00, 0x00, 0x00, 0x00);

// Three comparisons; the first that fails decides, and the later ones are not made.
bool ConditionHolds(Real6 x, Real6 y) {
  if (Real6Compare(x, MinusTwo) == Real6Order::Less) return false;
  if (Real6Compare(x, Four) != Real6Order::Less) return false;
  return Real6Compare(y, Zero) != Real6Order::Equal;
}

// ((e^(2x) + 1) × sin²y) / (e^y × cos²y + 1)
//
// The sine and cosine of y, and the two exponentials, are each taken as a pair, side by side:
// every value is the one the single operation gives, and e^y stops before e^(2x) would (2x,
// for an x in [-2, 4), cannot stop).
Real6 FormulaWhenHolds(Real6 x, Real6 y) {
  Real6Pair sinCos = Real6SinCos(y);
  Real6Pair exponentials = Real6ExpPair(y, Real6Mul(Two, x));  // e^y, e^(2x)
  Real6 c2 = Real6Sqr(sinCos.second);
  Real6 divisor = Real6Add(Real6Mul(exponentials.first, c2), One);
  Real6 s2 = Real6Sqr(sinCos.first);
  Real6 b = Real6Add(exponentials.second, One);
  Real6 dividend = Real6Mul(b, s2);
  return Real6Div(dividend, divisor);
}

// ((1 − e^x) × sin²y) / (e^y + 1)
//
// The two exponentials are taken as a pair; e^y stops before e^x would. The sine, which
// cannot stop, comes first, so that its last steps and the exponentials' first ones overlap.
Real6 FormulaWhenNot(Real6 x, Real6 y) {
  Real6 s = Real6Sin(y);
  Real6Pair exponentials = Real6ExpPair(y, x);  // e^y, e^x
  Real6 divisor = Real6Add(exponentials.first, One);
  Real6 s2 = Real6Sqr(s);
  Real6 m = Real6Sub(One, exponentials.second);
  Real6 dividend = Real6Mul(m, s2);
  return Real6Div(dividend, divisor);
}

}  // namespace

Evaluation Evaluate(Real6 x, Real6 y) {
  bool holds = ConditionHolds(x, y);
  return Evaluation{holds, holds ? FormulaWhenHolds(x, y) : FormulaWhenNot(x, y)};
}

}  // namespace umova::dialogue
