// The condition and the two formulas: the calculation at the heart of the dialogue.
#pragma once

#include "runtime/real6/real6.h"

namespace umova::dialogue {

struct Evaluation {
  bool holds;  // -2 <= x < 4 and y != 0
  real6::Real6 q;
};

// Decides the condition and computes q by the formula that belongs to the outcome:
//   holds:        q = ((e^(2x) + 1) × sin²y) / (e^y × cos²y + 1)
//   does not:     q = ((1 − e^x) × sin²y) / (e^y + 1)
// Every step is one stopping-form operation in a fixed order, so q is fixed to the last bit.
// An exponential that overflows (|argument| from about 88.03 up) ends the program with
// run-time error 205; e^y comes before any other exponential. Writes nothing.
Evaluation Evaluate(real6::Real6 x, real6::Real6 y);

}  // namespace umova::dialogue
