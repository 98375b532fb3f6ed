// The six-byte real on the bits of its values, for code that chains many operations: a value
// as one 48-bit integer (LoadBits, StoreBits; SignBit, SignificandTop), and the reporting forms
// of the sum, the product, the quotient and the conversion from an integer on such integers
// (AddBits, MulBits, DivBits, FromLongintBits), each result a ResultBits that holds the value
// and the overflow indication (ValueOf, Overflowed). The decimal text is built from these, so
// that its values stay in registers from one step to the next; every result is the one the
// operations on Real6 give.
#pragma once

#include "runtime/real6/steps/add.h"
#include "runtime/real6/steps/div.h"
#include "runtime/real6/steps/integer.h"
#include "runtime/real6/steps/mul.h"
#include "runtime/real6/steps/parts.h"
