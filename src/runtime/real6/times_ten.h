// Multiplication by ten, the step of every decimal conversion.
#pragma once

#include "runtime/real6/real6.h"

// v × 10 for v >= 0, rounded exactly as Real6MulReporting(v, 10) rounds it: the exact product
// to the 40-bit significand, halves away from zero. Zero stays zero. An exponent byte that
// would pass 255 is reported as overflow (the value is then unspecified); it never stops.
Real6Reported TimesTen(Real6 v);
