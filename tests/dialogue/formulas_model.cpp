#include "dialogue/formulas_model.h"

#include "runtime/real6/real6_model.h"

namespace umova::formulas_model {
namespace {

using real6_model::Add;
using real6_model::Compare;
using real6_model::Cos;
using real6_model::Div;
using real6_model::Exp;
using real6_model::Mul;
using real6_model::Sin;
using real6_model::Sub;

const Real6 MinusTwo = Real6::FromBytes(0x82, 0x00, 0x00, 0x00, 0x00, 0x80);
const Real6 Four = Real6::FromBytes(0x83, 0x00, 0x00, 0x00, 0x00, 0x00);
const Real6 Zero = Real6::FromBytes(0x00, 0x00, 0x00, 0x00, 0x00, 0x00);
const Real6 One = Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00);
const Real6 Two = Real6::FromBytes(0x82, 0x00, 0x00, 0x00, 0x00, 0x00);

// The steps of one formula: each stopping step's value, and the first stop met. The steps
// after a stop are still worked out, on meaningless values; only the first stop counts.
class Steps {
 public:
  Real6 operator()(real6_model::Outcome step) {
    if (stop_ == 0) stop_ = step.stop;
    return step.value;
  }
  Outcome Result(bool holds, Real6 q) const { return Outcome{holds, q, stop_}; }

 private:
  int stop_ = 0;
};

// Three comparisons, the first that fails deciding.
bool ConditionHolds(Real6 x, Real6 y) {
  if (Compare(x, MinusTwo) < 0) return false;
  if (Compare(x, Four) >= 0) return false;
  return Compare(y, Zero) != 0;
}

// ((e^(2x) + 1) * sin^2 y) / (e^y * cos^2 y + 1)
Outcome WhenHolds(Real6 x, Real6 y) {
  Steps step;
  Real6 c = Cos(y);
  Real6 c2 = step(Mul(c, c));
  Real6 a = step(Exp(y));
  Real6 d = step(Mul(a, c2));
  d = step(Add(d, One));
  Real6 s = Sin(y);
  Real6 s2 = step(Mul(s, s));
  Real6 t = step(Mul(Two, x));
  Real6 b = step(Exp(t));
  b = step(Add(b, One));
  Real6 n = step(Mul(b, s2));
  return step.Result(true, step(Div(n, d)));
}

// ((1 - e^x) * sin^2 y) / (e^y + 1)
Outcome WhenNot(Real6 x, Real6 y) {
  Steps step;
  Real6 a = step(Exp(y));
  Real6 d = step(Add(a, One));
  Real6 s = Sin(y);
  Real6 s2 = step(Mul(s, s));
  Real6 b = step(Exp(x));
  Real6 m = step(Sub(One, b));
  Real6 n = step(Mul(m, s2));
  return step.Result(false, step(Div(n, d)));
}

}  // namespace

Outcome Evaluate(Real6 x, Real6 y) {
  return ConditionHolds(x, y) ? WhenHolds(x, y) : WhenNot(x, y);
}

}  // namespace umova::formulas_model
