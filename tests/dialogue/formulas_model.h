// A plain model of the condition and the two formulas, on the arithmetic's model: every step
// one model operation, in the order the formulas state, each with its own rounding. It knows
// nothing of how the program pairs its functions or orders the steps that do not depend on
// each other.
#pragma once

#include "runtime/real6/real6.h"

namespace umova::formulas_model {

using real6::Real6;


struct Outcome {
  bool holds;  // -2 <= x < 4 and y != 0
  Real6 q;     // meaningless after a stop
  int stop;    // the run-time error of the first step that stops, 0 when none
};

Outcome Evaluate(Real6 x, Real6 y);

}  // namespace umova::formulas_model
