// The stopping forms, which the formulas use, against the model on seeded random operands
// whose result stays in range: each must give the reporting form's value, the model's, to the
// bit. (Their stops are in real6_stops_test.cpp.)
#include <gtest/gtest.h>

#include <string>

#include "runtime/real6/operations.h"
#include "runtime/real6/real6_model.h"
#include "runtime/real6/real6_random.h"

namespace umova::real6::test {

namespace {

using real6_model::Show;

std::string Call(const char* op, Real6 a, Real6 b) {
  return std::string(op) + "(" + Show(a) + ", " + Show(b) + ")";
}

// The stopping form's value, where the model gives one: the form is not called where it
// would stop. The first few that differ are printed.
template <typename Form>
void ExpectValue(const std::string& call, real6_model::Outcome want, Form form, int& failures) {
  if (want.stop != 0) return;
  Real6 got = form();
  if (got == want.value || ++failures > 10) return;
  ADD_FAILURE() << call << ": got " << Show(got) << ", model " << Show(want.value);
}

TEST(Real6StoppingFormsTest, GiveTheModelsValueWhereTheyDoNotStop) {
  RandomReals random(0x5EED0101);
  int failures = 0;
  for (int i = 0; i < 40000; ++i) {
    Real6 a, b;
    random.Pair(a, b);
    ExpectValue(Call("Real6Add", a, b), real6_model::Add(a, b), [&] { return Real6Add(a, b); },
                failures);
    ExpectValue(Call("Real6Sub", a, b), real6_model::Sub(a, b), [&] { return Real6Sub(a, b); },
                failures);
    ExpectValue(Call("Real6Mul", a, b), real6_model::Mul(a, b), [&] { return Real6Mul(a, b); },
                failures);
    ExpectValue("Real6Sqr(" + Show(a) + ")", real6_model::Mul(a, a), [&] { return Real6Sqr(a); },
                failures);
    ExpectValue(Call("Real6Div", a, b), real6_model::Div(a, b), [&] { return Real6Div(a, b); },
                failures);
  }
}

}  // namespace

}  // namespace umova::real6::test
