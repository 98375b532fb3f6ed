// Checks of the functions against the model shared by the tests that choose their arguments
// in different ways.
#pragma once

#include <gtest/gtest.h>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"

namespace umova::real6::test {

// The sine and the cosine of x, single and paired, each the model's to the bit.
inline void ExpectSinAndCosAsTheModel(Real6 x) {
  Real6 sin = real6_model::Sin(x);
  Real6 cos = real6_model::Cos(x);
  EXPECT_EQ(Real6Sin(x), sin) << "Real6Sin(" << real6_model::Show(x) << ")";
  EXPECT_EQ(Real6Cos(x), cos) << "Real6Cos(" << real6_model::Show(x) << ")";
  Real6Pair both = Real6SinCos(x);
  EXPECT_EQ(both.first, sin) << "Real6SinCos(" << real6_model::Show(x) << ").first";
  EXPECT_EQ(both.second, cos) << "Real6SinCos(" << real6_model::Show(x) << ").second";
}

}  // namespace umova::real6::test
