// Tables of a binary operation's exact results, held against both of its forms.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>

#include "runtime/real6/real6.h"

namespace umova::real6::test {

struct BinaryCase {
  const char* name;
  Real6 a;
  Real6 b;
  Real6 expected;
};

// Each case through the reporting form, which gives the expected value and no overflow, and
// through the stopping form, which gives the same value.
template <std::size_t N>
void ExpectEveryCase(const BinaryCase (&cases)[N], Real6Reported (*reporting)(Real6, Real6),
                     Real6 (*stopping)(Real6, Real6)) {
  for (const BinaryCase& c : cases) {
    Real6Reported r = reporting(c.a, c.b);
    EXPECT_FALSE(r.overflow) << c.name;
    EXPECT_EQ(r.value, c.expected) << c.name;
    EXPECT_EQ(stopping(c.a, c.b), c.expected) << c.name;
  }
}

}  // namespace umova::real6::test
