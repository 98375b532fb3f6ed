// The six-byte arithmetic on arbitrary operands against the plain wide-integer model kept in
// the tests: bit for bit, or the same stop. Input: an operation byte, then two operands of six
// bytes each. The pairs of functions are checked against the model's single functions.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "runtime/real6/operations.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/real6_model.h"  // the model kept in tests/

namespace umova::fuzz {

using namespace real6;

namespace {

[[noreturn]] void Mismatch(const char* operation, Real6 a, Real6 b) {
  std::fprintf(stderr, "%s(%s, %s) differs from the model\n", operation,
               real6_model::Show(a).c_str(), real6_model::Show(b).c_str());
  std::abort();
}

void CheckReported(const char* operation, Real6 a, Real6 b, Real6Reported real,
                   real6_model::Outcome model) {
  bool modelOverflow = model.stop == 205;
  if (real.overflow != modelOverflow) Mismatch(operation, a, b);
  if (!real.overflow && real.value != model.value) Mismatch(operation, a, b);
}

void CheckInteger(const char* operation, Real6 a, Real6IntegerReported real,
                  real6_model::IntegerOutcome model) {
  if (real.outOfRange != (model.stop == 207)) Mismatch(operation, a, a);
  if (!real.outOfRange && real.value != model.value) Mismatch(operation, a, a);
}

int OrderOf(Real6Order order) {
  return order == Real6Order::Less ? -1 : (order == Real6Order::Equal ? 0 : 1);
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != 13) return -1;
  Real6 a = Real6::FromBytes(data[1], data[2], data[3], data[4], data[5], data[6]);
  Real6 b = Real6::FromBytes(data[7], data[8], data[9], data[10], data[11], data[12]);
  switch (data[0] % 13) {
    case 0: CheckReported("Add", a, b, Real6AddReporting(a, b), real6_model::Add(a, b)); break;
    case 1: CheckReported("Sub", a, b, Real6SubReporting(a, b), real6_model::Sub(a, b)); break;
    case 2: CheckReported("Mul", a, b, Real6MulReporting(a, b), real6_model::Mul(a, b)); break;
    case 3:
      if (b.IsZero()) return 0;  // the reporting division is never given a zero divisor
      CheckReported("Div", a, b, Real6DivReporting(a, b), real6_model::Div(a, b));
      break;
    case 4:
      if (OrderOf(Real6Compare(a, b)) != real6_model::Compare(a, b)) Mismatch("Compare", a, b);
      break;
    case 5: CheckInteger("Trunc", a, Real6TruncReporting(a), real6_model::Trunc(a)); break;
    case 6: CheckInteger("Round", a, Real6RoundReporting(a), real6_model::Round(a)); break;
    case 7:
      if (Real6Int(a) != real6_model::Int(a) || Real6Frac(a) != real6_model::Frac(a)) {
        Mismatch("IntFrac", a, a);
      }
      break;
    case 8: if (Real6Sin(a) != real6_model::Sin(a)) Mismatch("Sin", a, a); break;
    case 9: if (Real6Cos(a) != real6_model::Cos(a)) Mismatch("Cos", a, a); break;
    case 10: {
      Real6Pair both = Real6SinCos(a);
      if (both.first != real6_model::Sin(a) || both.second != real6_model::Cos(a)) {
        Mismatch("SinCos", a, a);
      }
      break;
    }
    case 11: {
      real6::BitsPair both = real6::ExpPairBits(real6::LoadBits(a), real6::LoadBits(b));
      CheckReported("ExpPair first", a, b, real6::ToReported(both.first), real6_model::Exp(a));
      CheckReported("ExpPair second", a, b, real6::ToReported(both.second), real6_model::Exp(b));
      break;
    }
    default: {
      real6_model::Outcome model = real6_model::Exp(a);
      if (model.stop != 0) return 0;  // the stop itself is a program end, tested elsewhere
      if (Real6Exp(a) != model.value) Mismatch("Exp", a, a);
      break;
    }
  }
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
