// Nanoseconds per six-byte operation beside the same operation on double, in the same run.
//
// Latency: each operation takes the previous result (a dependent chain). Throughput:
// independent operations over a table of operands. At the end the ratio of each six-byte
// figure to its double counterpart is printed; with repetitions, of the medians.
//
// The operations are called as the program calls them, inlined into their caller (_real6), and
// as another program calls the installed library's, out of line (_library), its status looked
// at as the program looks at an overflow. Call_* is a bare out-of-line call that hands back its
// first operand: what passing a six-byte value in and out of a function costs by itself.
//
// Evaluate_* is the dialogue's calculation on either branch of its condition, beside the same
// formula in double with the C library's exp, sin and cos.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "dialogue/evaluate.h"
#include "runtime/real6/operations.h"
#include "runtime/real6/steps/parts.h"
#include "umova/real6.h"

namespace umova::real6::bench {

using namespace dialogue;

namespace {

// ---- operands ---------------------------------------------------------------------------

Real6 ToReal6(double d) {  // only to make operands; accurate to about 12 digits
  if (d == 0) return Real6{};
  bool negative = d < 0;
  int exponent = 0;
  double m = std::frexp(std::fabs(d), &exponent);  // m in [0.5, 1)
  auto significand = static_cast<std::uint64_t>(std::ldexp(m, 40));
  Real6 r;
  r.bytes[0] = static_cast<std::uint8_t>(exponent + 128);
  for (unsigned i = 0; i < 5; ++i) r.bytes[1 + i] = static_cast<std::uint8_t>(significand >> (8 * i));
  r.bytes[5] = static_cast<std::uint8_t>((r.bytes[5] & 0x7F) | (negative ? 0x80 : 0));
  return r;
}

// Hides a value from the optimiser, so that a chain on known operands is not folded away, and
// keeps a result that is not used otherwise, through the value's bits in a register.
// benchmark::DoNotOptimize is not used: the version at hand (1.7) gives back a wrong value for
// a double or a Real6 when GCC 12 optimises.
std::uint64_t Opaque(std::uint64_t bits) {
  __asm__ __volatile__("" : "+r"(bits));
  return bits;
}
double Opaque(double value) {
  return std::bit_cast<double>(Opaque(std::bit_cast<std::uint64_t>(value)));
}
Real6 Opaque(Real6 value) { return real6::StoreBits(Opaque(real6::LoadBits(value))); }
umova::Real6 Opaque(umova::Real6 value) { return umova::Real6::FromBits(Opaque(value.Bits())); }

// What the same calculation in double gives.
struct DoubleEvaluation {
  bool holds;
  double q;
};

void Keep(std::uint64_t bits) { __asm__ __volatile__("" : : "r"(bits)); }
void Keep(double value) { Keep(std::bit_cast<std::uint64_t>(value)); }
void Keep(Real6 value) { Keep(real6::LoadBits(value)); }
void Keep(umova::Real6 value) { Keep(value.Bits()); }
void Keep(Evaluation e) {
  Keep(std::uint64_t{e.holds});
  Keep(e.q);
}
void Keep(DoubleEvaluation e) {
  Keep(std::uint64_t{e.holds});
  Keep(e.q);
}

constexpr std::size_t TableSize = 1024;

struct Operands {
  std::vector<double> a, b;
  std::vector<Real6> ra, rb;
};

// a from [aLow, aHigh), b from [bLow, bHigh); the same table for the same ranges.
const Operands& OperandsIn(double aLow, double aHigh, double bLow, double bHigh) {
  static std::map<std::vector<double>, Operands> tables;
  Operands& t = tables[{aLow, aHigh, bLow, bHigh}];
  if (t.a.empty()) {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> pickA(aLow, aHigh);
    std::uniform_real_distribution<double> pickB(bLow, bHigh);
    for (std::size_t i = 0; i < TableSize; ++i) {
      t.a.push_back(pickA(engine));
      t.b.push_back(pickB(engine));
      t.ra.push_back(ToReal6(t.a.back()));
      t.rb.push_back(ToReal6(t.b.back()));
    }
  }
  return t;
}

const Operands& OperandsIn(double low, double high) { return OperandsIn(low, high, low, high); }

// ---- the operations on double, as functions to hand over like the six-byte ones ----------

double Plus(double x, double y) { return x + y; }
double Minus(double x, double y) { return x - y; }
double Times(double x, double y) { return x * y; }
double Over(double x, double y) { return x / y; }
double Sine(double x) { return std::sin(x); }
double Cosine(double x) { return std::cos(x); }
double Exponential(double x) { return std::exp(x); }
double SquareRoot(double x) { return std::sqrt(x); }

// ---- the installed library's operations, out of line, as another program calls them -------

umova::Real6 ToPublic(Real6 a) { return umova::Real6::FromBits(real6::LoadBits(a)); }

// A failed status ends the run, as an overflow stops the program.
[[gnu::noinline]] void Failed() { std::abort(); }
umova::Real6 Checked(umova::Real6Result r) {
  if (r.status != umova::Status::Ok) [[unlikely]] Failed();
  return r.value;
}

umova::Real6 LibraryAdd(umova::Real6 a, umova::Real6 b) { return Checked(umova::Add(a, b)); }
umova::Real6 LibrarySub(umova::Real6 a, umova::Real6 b) { return Checked(umova::Sub(a, b)); }
umova::Real6 LibraryMul(umova::Real6 a, umova::Real6 b) { return Checked(umova::Mul(a, b)); }
umova::Real6 LibraryDiv(umova::Real6 a, umova::Real6 b) { return Checked(umova::Div(a, b)); }
umova::Real6 LibraryExp(umova::Real6 a) { return Checked(umova::Exp(a)); }
umova::Real6 LibrarySqrt(umova::Real6 a) { return Checked(umova::Sqrt(a)); }

std::vector<umova::Real6> ToPublic(const std::vector<Real6>& values) {
  std::vector<umova::Real6> result;
  for (Real6 v : values) result.push_back(ToPublic(v));
  return result;
}

// ---- latency: x = op(x, c), then x = op(x, d) to keep x in range ------------------------

// The operation is a template argument, so that it is called directly and inlined as in the
// program's own code (handed over as a value it would be a call through a pointer at -O2).
template <auto op, typename T>
void Chain(benchmark::State& state, T start, T c, T d) {
  T x = Opaque(start);
  c = Opaque(c);
  d = Opaque(d);
  for (auto _ : state) {
    x = op(x, c);
    x = op(x, d);
  }
  Keep(x);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2);
}

const double Nudge = 1.0 + std::ldexp(1.0, -20);

// What a call costs by itself: an out-of-line function that hands back its first operand,
// called through a pointer that the optimiser must read each time, so that it can neither
// inline the function nor use the operand in place of the result.
Real6 FirstOf(Real6 a, Real6) { return a; }
double FirstOfDouble(double a, double) { return a; }
Real6 (*volatile firstOf)(Real6, Real6) = FirstOf;
double (*volatile firstOfDouble)(double, double) = FirstOfDouble;
Real6 CallFirstOf(Real6 a, Real6 b) { return firstOf(a, b); }
double CallFirstOfDouble(double a, double b) { return firstOfDouble(a, b); }

umova::Real6 FirstOfPublic(umova::Real6 a, umova::Real6) { return a; }
umova::Real6 (*volatile firstOfPublic)(umova::Real6, umova::Real6) = FirstOfPublic;
umova::Real6 CallFirstOfPublic(umova::Real6 a, umova::Real6 b) { return firstOfPublic(a, b); }

void BM_Call_latency_library(benchmark::State& s) {
  Chain<CallFirstOfPublic>(s, ToPublic(ToReal6(1.5)), ToPublic(ToReal6(0.375)),
                           ToPublic(ToReal6(-0.375)));
}
void BM_Call_latency_real6(benchmark::State& s) {
  Chain<CallFirstOf>(s, ToReal6(1.5), ToReal6(0.375), ToReal6(-0.375));
}
void BM_Call_latency_double(benchmark::State& s) {
  Chain<CallFirstOfDouble>(s, 1.5, 0.375, -0.375);
}

void BM_Add_latency_real6(benchmark::State& s) {
  Chain<Real6Add>(s, ToReal6(1.5), ToReal6(0.375), ToReal6(-0.375));
}
void BM_Add_latency_double(benchmark::State& s) { Chain<Plus>(s, 1.5, 0.375, -0.375); }
void BM_Add_latency_library(benchmark::State& s) {
  Chain<LibraryAdd>(s, ToPublic(ToReal6(1.5)), ToPublic(ToReal6(0.375)), ToPublic(ToReal6(-0.375)));
}
void BM_Mul_latency_real6(benchmark::State& s) {
  Chain<Real6Mul>(s, ToReal6(1.5), ToReal6(Nudge), ToReal6(1.0 / Nudge));
}
void BM_Mul_latency_double(benchmark::State& s) { Chain<Times>(s, 1.5, Nudge, 1.0 / Nudge); }
void BM_Mul_latency_library(benchmark::State& s) {
  Chain<LibraryMul>(s, ToPublic(ToReal6(1.5)), ToPublic(ToReal6(Nudge)),
                    ToPublic(ToReal6(1.0 / Nudge)));
}
void BM_Div_latency_real6(benchmark::State& s) {
  Chain<Real6Div>(s, ToReal6(1.5), ToReal6(Nudge), ToReal6(1.0 / Nudge));
}
void BM_Div_latency_double(benchmark::State& s) { Chain<Over>(s, 1.5, Nudge, 1.0 / Nudge); }
void BM_Div_latency_library(benchmark::State& s) {
  Chain<LibraryDiv>(s, ToPublic(ToReal6(1.5)), ToPublic(ToReal6(Nudge)),
                    ToPublic(ToReal6(1.0 / Nudge)));
}

// ---- throughput: independent operations --------------------------------------------------

template <auto op, typename T>
void Independent(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < TableSize; ++i) Keep(op(a[i], b[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(TableSize));
}

template <auto op, typename T>
void Unary(benchmark::State& state, const std::vector<T>& a) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < TableSize; ++i) Keep(op(a[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(TableSize));
}

void BM_Add_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent<Real6Add>(s, t.ra, t.rb);
}
void BM_Add_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent<Plus>(s, t.a, t.b);
}
void BM_Mul_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent<Real6Mul>(s, t.ra, t.rb);
}
void BM_Mul_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent<Times>(s, t.a, t.b);
}
void BM_Div_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(0.5, 1e6);
  Independent<Real6Div>(s, t.ra, t.rb);
}
void BM_Div_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(0.5, 1e6);
  Independent<Over>(s, t.a, t.b);
}

// The functions on the arguments the formulas give them.
void BM_Sin_throughput_real6(benchmark::State& s) { Unary<Real6Sin>(s, OperandsIn(-10, 10).ra); }
void BM_Sin_throughput_double(benchmark::State& s) { Unary<Sine>(s, OperandsIn(-10, 10).a); }
void BM_Cos_throughput_real6(benchmark::State& s) { Unary<Real6Cos>(s, OperandsIn(-10, 10).ra); }
void BM_Cos_throughput_double(benchmark::State& s) { Unary<Cosine>(s, OperandsIn(-10, 10).a); }
void BM_Exp_throughput_real6(benchmark::State& s) { Unary<Real6Exp>(s, OperandsIn(-20, 20).ra); }
void BM_Exp_throughput_double(benchmark::State& s) { Unary<Exponential>(s, OperandsIn(-20, 20).a); }
void BM_Exp_throughput_library(benchmark::State& s) {
  static const std::vector<umova::Real6> a = ToPublic(OperandsIn(-20, 20).ra);
  Unary<LibraryExp>(s, a);
}
void BM_Sin_throughput_library(benchmark::State& s) {
  static const std::vector<umova::Real6> a = ToPublic(OperandsIn(-10, 10).ra);
  Unary<umova::Sin>(s, a);
}
void BM_Cos_throughput_library(benchmark::State& s) {
  static const std::vector<umova::Real6> a = ToPublic(OperandsIn(-10, 10).ra);
  Unary<umova::Cos>(s, a);
}

// Latency of the functions: the next argument is op(f(x), c).
template <auto f, auto op, typename T>
void FunctionChain(benchmark::State& state, T start, T c) {
  T x = Opaque(start);
  c = Opaque(c);
  for (auto _ : state) x = op(f(x), c);
  Keep(x);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// sin and cos of a value in [-1, 1] land in [-1, 1]; adding 1 keeps the chain moving.
void BM_Sin_latency_real6(benchmark::State& s) {
  FunctionChain<Real6Sin, Real6Add>(s, ToReal6(0.7), ToReal6(1.0));
}
void BM_Sin_latency_double(benchmark::State& s) { FunctionChain<Sine, Plus>(s, 0.7, 1.0); }
void BM_Cos_latency_real6(benchmark::State& s) {
  FunctionChain<Real6Cos, Real6Add>(s, ToReal6(0.7), ToReal6(1.0));
}
void BM_Cos_latency_double(benchmark::State& s) { FunctionChain<Cosine, Plus>(s, 0.7, 1.0); }
// e^x for x in [0, 1) lies in [1, e); subtracting 1.5 keeps x in (-0.5, 1.3).
void BM_Exp_latency_real6(benchmark::State& s) {
  FunctionChain<Real6Exp, Real6Sub>(s, ToReal6(0.7), ToReal6(1.5));
}
void BM_Exp_latency_double(benchmark::State& s) { FunctionChain<Exponential, Minus>(s, 0.7, 1.5); }
void BM_Exp_latency_library(benchmark::State& s) {
  FunctionChain<LibraryExp, LibrarySub>(s, ToPublic(ToReal6(0.7)), ToPublic(ToReal6(1.5)));
}
void BM_Sin_latency_library(benchmark::State& s) {
  FunctionChain<umova::Sin, LibraryAdd>(s, ToPublic(ToReal6(0.7)), ToPublic(ToReal6(1.0)));
}

// sqrt(x) + 1 tends to 2.618 (the square of the golden ratio), from any positive start.
void BM_Sqrt_latency_real6(benchmark::State& s) {
  FunctionChain<Real6Sqrt, Real6Add>(s, ToReal6(0.7), ToReal6(1.0));
}
void BM_Sqrt_latency_double(benchmark::State& s) { FunctionChain<SquareRoot, Plus>(s, 0.7, 1.0); }
void BM_Sqrt_latency_library(benchmark::State& s) {
  FunctionChain<LibrarySqrt, LibraryAdd>(s, ToPublic(ToReal6(0.7)), ToPublic(ToReal6(1.0)));
}
void BM_Sqrt_throughput_real6(benchmark::State& s) { Unary<Real6Sqrt>(s, OperandsIn(0, 1e6).ra); }
void BM_Sqrt_throughput_double(benchmark::State& s) { Unary<SquareRoot>(s, OperandsIn(0, 1e6).a); }
void BM_Sqrt_throughput_library(benchmark::State& s) {
  static const std::vector<umova::Real6> a = ToPublic(OperandsIn(0, 1e6).ra);
  Unary<LibrarySqrt>(s, a);
}

// ---- the dialogue's calculation ------------------------------------------------------------

// Evaluate's condition and formulas, step for step, in double with the C library's functions.
[[gnu::noinline]] DoubleEvaluation EvaluateInDouble(double x, double y) {
  bool holds = x >= -2.0 && x < 4.0 && y != 0.0;
  if (holds) {
    double c = std::cos(y);
    double divisor = std::exp(y) * (c * c) + 1.0;
    double s = std::sin(y);
    double b = std::exp(2.0 * x) + 1.0;
    return DoubleEvaluation{true, b * (s * s) / divisor};
  }
  double divisor = std::exp(y) + 1.0;
  double s = std::sin(y);
  double m = 1.0 - std::exp(x);
  return DoubleEvaluation{false, m * (s * s) / divisor};
}

// x in [-2, 4) for the first formula; x in [4, 20) for the second; y in [-10, 10) for both.
const Operands& HoldingArguments() { return OperandsIn(-2, 4, -10, 10); }
const Operands& FailingArguments() { return OperandsIn(4, 20, -10, 10); }

void BM_Evaluate_holds_throughput_real6(benchmark::State& s) {
  Independent<Evaluate>(s, HoldingArguments().ra, HoldingArguments().rb);
}
void BM_Evaluate_holds_throughput_double(benchmark::State& s) {
  Independent<EvaluateInDouble>(s, HoldingArguments().a, HoldingArguments().b);
}
void BM_Evaluate_fails_throughput_real6(benchmark::State& s) {
  Independent<Evaluate>(s, FailingArguments().ra, FailingArguments().rb);
}
void BM_Evaluate_fails_throughput_double(benchmark::State& s) {
  Independent<EvaluateInDouble>(s, FailingArguments().a, FailingArguments().b);
}

BENCHMARK(BM_Call_latency_real6);
BENCHMARK(BM_Call_latency_double);
BENCHMARK(BM_Call_latency_library);
BENCHMARK(BM_Add_latency_real6);
BENCHMARK(BM_Add_latency_double);
BENCHMARK(BM_Add_latency_library);
BENCHMARK(BM_Mul_latency_real6);
BENCHMARK(BM_Mul_latency_double);
BENCHMARK(BM_Mul_latency_library);
BENCHMARK(BM_Div_latency_real6);
BENCHMARK(BM_Div_latency_double);
BENCHMARK(BM_Div_latency_library);
BENCHMARK(BM_Add_throughput_real6);
BENCHMARK(BM_Add_throughput_double);
BENCHMARK(BM_Mul_throughput_real6);
BENCHMARK(BM_Mul_throughput_double);
BENCHMARK(BM_Div_throughput_real6);
BENCHMARK(BM_Div_throughput_double);
BENCHMARK(BM_Sin_latency_real6);
BENCHMARK(BM_Sin_latency_double);
BENCHMARK(BM_Sin_latency_library);
BENCHMARK(BM_Cos_latency_real6);
BENCHMARK(BM_Cos_latency_double);
BENCHMARK(BM_Exp_latency_real6);
BENCHMARK(BM_Exp_latency_double);
BENCHMARK(BM_Exp_latency_library);
BENCHMARK(BM_Sqrt_latency_real6);
BENCHMARK(BM_Sqrt_latency_double);
BENCHMARK(BM_Sqrt_latency_library);
BENCHMARK(BM_Sqrt_throughput_real6);
BENCHMARK(BM_Sqrt_throughput_double);
BENCHMARK(BM_Sqrt_throughput_library);
BENCHMARK(BM_Sin_throughput_real6);
BENCHMARK(BM_Sin_throughput_double);
BENCHMARK(BM_Sin_throughput_library);
BENCHMARK(BM_Cos_throughput_real6);
BENCHMARK(BM_Cos_throughput_double);
BENCHMARK(BM_Cos_throughput_library);
BENCHMARK(BM_Exp_throughput_real6);
BENCHMARK(BM_Exp_throughput_double);
BENCHMARK(BM_Exp_throughput_library);
BENCHMARK(BM_Evaluate_holds_throughput_real6);
BENCHMARK(BM_Evaluate_holds_throughput_double);
BENCHMARK(BM_Evaluate_fails_throughput_real6);
BENCHMARK(BM_Evaluate_fails_throughput_double);

// Collects nanoseconds per item and prints each six-byte figure's ratio to its double twin.
// With repetitions the median stands for a benchmark; a single run stands for itself.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  // In colour only on a terminal.
  RatioReporter() : ConsoleReporter(isatty(STDOUT_FILENO) ? OO_Defaults : OO_Tabular) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
      if (run.run_type == Run::RT_Aggregate && !median) continue;
      auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        nanoseconds_[run.run_name.function_name] = 1e9 / items->second.value;
      }
    }
  }

  // One line an operation: inlined, out of line through the library, double; the library's
  // time over the inlined one's, and the inlined one's over double's.
  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %10s %10s %10s %9s %9s\n", "operation", "inlined", "library", "double",
                "lib/inl", "inl/dbl");
    for (const auto& [name, ns] : nanoseconds_) {
      const std::string suffix = "_real6";
      if (name.size() < suffix.size() ||
          name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) {
        continue;
      }
      std::string base = name.substr(0, name.size() - suffix.size());
      double library = Find(base + "_library");
      double twin = Find(base + "_double");
      std::printf("%-24s %10.2f %10s %10s %9s %9s\n", base.substr(3).c_str(), ns,
                  Figure(library, "%.2f").c_str(), Figure(twin, "%.2f").c_str(),
                  Figure(library / ns, "%.2fx").c_str(), Figure(ns / twin, "%.2fx").c_str());
    }
  }

 private:
  // Nanoseconds of a benchmark that ran, or not a number.
  double Find(const std::string& name) const {
    auto found = nanoseconds_.find(name);
    return found == nanoseconds_.end() ? std::nan("") : found->second;
  }
  static std::string Figure(double value, const char* format) {
    if (std::isnan(value)) return "-";
    char text[32];
    std::snprintf(text, sizeof text, format, value);
    return text;
  }

  std::map<std::string, double> nanoseconds_;
};

}  // namespace

}  // namespace umova::real6::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  umova::real6::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
