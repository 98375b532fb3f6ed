// Nanoseconds per six-byte operation beside the same operation on double, in the same run.
//
// Latency: each operation takes the previous result (a dependent chain). Throughput:
// independent operations over a table of operands. At the end the ratio of each six-byte
// figure to its double counterpart is printed.
//
// Call_* is a bare out-of-line call that hands back its first operand: what passing a six-byte
// value in and out of a function costs by itself. The arithmetic is inline in its callers and
// its functions take and give plain integers, so no operation pays it.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <bit>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "runtime/real6/real6_ops.h"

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

// Hides a value from the optimiser, so that a chain on known operands is not folded away.
template <typename T>
[[gnu::noipa]] T Opaque(T value) {
  return value;
}

constexpr std::size_t TableSize = 1024;

struct Operands {
  std::vector<double> a, b;
  std::vector<Real6> ra, rb;
};

const Operands& OperandsIn(double low, double high) {
  static std::map<std::pair<double, double>, Operands> tables;
  Operands& t = tables[{low, high}];
  if (t.a.empty()) {
    std::mt19937_64 engine(42);
    std::uniform_real_distribution<double> pick(low, high);
    for (std::size_t i = 0; i < TableSize; ++i) {
      t.a.push_back(pick(engine));
      t.b.push_back(pick(engine));
      t.ra.push_back(ToReal6(t.a.back()));
      t.rb.push_back(ToReal6(t.b.back()));
    }
  }
  return t;
}

// ---- latency: x = op(x, c), then x = op(x, d) to keep x in range ------------------------

template <typename T, typename Op>
void Chain(benchmark::State& state, T start, T c, T d, Op op) {
  T x = Opaque(start);
  c = Opaque(c);
  d = Opaque(d);
  for (auto _ : state) {
    x = op(x, c);
    x = op(x, d);
  }
  benchmark::DoNotOptimize(x);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 2);
}

const double Nudge = 1.0 + std::ldexp(1.0, -20);

// What a call costs by itself: an out-of-line function that hands back its first operand.
[[gnu::noipa]] Real6 FirstOf(Real6 a, Real6) { return a; }
[[gnu::noipa]] double FirstOfDouble(double a, double) { return a; }

void BM_Call_latency_real6(benchmark::State& s) {
  Chain(s, ToReal6(1.5), ToReal6(0.375), ToReal6(-0.375), FirstOf);
}
void BM_Call_latency_double(benchmark::State& s) { Chain(s, 1.5, 0.375, -0.375, FirstOfDouble); }

void BM_Add_latency_real6(benchmark::State& s) {
  Chain(s, ToReal6(1.5), ToReal6(0.375), ToReal6(-0.375), Real6Add);
}
void BM_Add_latency_double(benchmark::State& s) {
  Chain(s, 1.5, 0.375, -0.375, [](double x, double y) { return x + y; });
}
void BM_Mul_latency_real6(benchmark::State& s) {
  Chain(s, ToReal6(1.5), ToReal6(Nudge), ToReal6(1.0 / Nudge), Real6Mul);
}
void BM_Mul_latency_double(benchmark::State& s) {
  Chain(s, 1.5, Nudge, 1.0 / Nudge, [](double x, double y) { return x * y; });
}
void BM_Div_latency_real6(benchmark::State& s) {
  Chain(s, ToReal6(1.5), ToReal6(Nudge), ToReal6(1.0 / Nudge), Real6Div);
}
void BM_Div_latency_double(benchmark::State& s) {
  Chain(s, 1.5, Nudge, 1.0 / Nudge, [](double x, double y) { return x / y; });
}

// ---- throughput: independent operations --------------------------------------------------

template <typename T, typename Op>
void Independent(benchmark::State& state, const std::vector<T>& a, const std::vector<T>& b, Op op) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < TableSize; ++i) {
      T r = op(a[i], b[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(TableSize));
}

template <typename T, typename Op>
void Unary(benchmark::State& state, const std::vector<T>& a, Op op) {
  for (auto _ : state) {
    for (std::size_t i = 0; i < TableSize; ++i) {
      T r = op(a[i]);
      benchmark::DoNotOptimize(r);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(TableSize));
}

void BM_Add_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent(s, t.ra, t.rb, Real6Add);
}
void BM_Add_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent(s, t.a, t.b, [](double x, double y) { return x + y; });
}
void BM_Mul_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent(s, t.ra, t.rb, Real6Mul);
}
void BM_Mul_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(-1e6, 1e6);
  Independent(s, t.a, t.b, [](double x, double y) { return x * y; });
}
void BM_Div_throughput_real6(benchmark::State& s) {
  const Operands& t = OperandsIn(0.5, 1e6);
  Independent(s, t.ra, t.rb, Real6Div);
}
void BM_Div_throughput_double(benchmark::State& s) {
  const Operands& t = OperandsIn(0.5, 1e6);
  Independent(s, t.a, t.b, [](double x, double y) { return x / y; });
}

// The functions on the arguments the formulas give them.
void BM_Sin_throughput_real6(benchmark::State& s) { Unary(s, OperandsIn(-10, 10).ra, Real6Sin); }
void BM_Sin_throughput_double(benchmark::State& s) {
  Unary(s, OperandsIn(-10, 10).a, [](double x) { return std::sin(x); });
}
void BM_Cos_throughput_real6(benchmark::State& s) { Unary(s, OperandsIn(-10, 10).ra, Real6Cos); }
void BM_Cos_throughput_double(benchmark::State& s) {
  Unary(s, OperandsIn(-10, 10).a, [](double x) { return std::cos(x); });
}
void BM_Exp_throughput_real6(benchmark::State& s) { Unary(s, OperandsIn(-20, 20).ra, Real6Exp); }
void BM_Exp_throughput_double(benchmark::State& s) {
  Unary(s, OperandsIn(-20, 20).a, [](double x) { return std::exp(x); });
}

// Latency of the functions: the next argument depends on the previous result.
template <typename T, typename F, typename Next>
void FunctionChain(benchmark::State& state, T start, F f, Next next) {
  T x = Opaque(start);
  for (auto _ : state) x = next(f(x));
  benchmark::DoNotOptimize(x);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

// sin and cos of a value in [-1, 1] land in [-1, 1]; adding 1 keeps the chain moving.
void BM_Sin_latency_real6(benchmark::State& s) {
  FunctionChain(s, ToReal6(0.7), Real6Sin,
                [](Real6 r) { return Real6Add(r, ToReal6(1.0)); });
}
void BM_Sin_latency_double(benchmark::State& s) {
  FunctionChain(s, 0.7, [](double x) { return std::sin(x); }, [](double r) { return r + 1.0; });
}
void BM_Cos_latency_real6(benchmark::State& s) {
  FunctionChain(s, ToReal6(0.7), Real6Cos,
                [](Real6 r) { return Real6Add(r, ToReal6(1.0)); });
}
void BM_Cos_latency_double(benchmark::State& s) {
  FunctionChain(s, 0.7, [](double x) { return std::cos(x); }, [](double r) { return r + 1.0; });
}
// e^x for x in [0, 1) lies in [1, e); subtracting 1.5 keeps x in (-0.5, 1.3).
void BM_Exp_latency_real6(benchmark::State& s) {
  FunctionChain(s, ToReal6(0.7), Real6Exp,
                [](Real6 r) { return Real6Sub(r, ToReal6(1.5)); });
}
void BM_Exp_latency_double(benchmark::State& s) {
  FunctionChain(s, 0.7, [](double x) { return std::exp(x); }, [](double r) { return r - 1.5; });
}

BENCHMARK(BM_Call_latency_real6);
BENCHMARK(BM_Call_latency_double);
BENCHMARK(BM_Add_latency_real6);
BENCHMARK(BM_Add_latency_double);
BENCHMARK(BM_Mul_latency_real6);
BENCHMARK(BM_Mul_latency_double);
BENCHMARK(BM_Div_latency_real6);
BENCHMARK(BM_Div_latency_double);
BENCHMARK(BM_Add_throughput_real6);
BENCHMARK(BM_Add_throughput_double);
BENCHMARK(BM_Mul_throughput_real6);
BENCHMARK(BM_Mul_throughput_double);
BENCHMARK(BM_Div_throughput_real6);
BENCHMARK(BM_Div_throughput_double);
BENCHMARK(BM_Sin_latency_real6);
BENCHMARK(BM_Sin_latency_double);
BENCHMARK(BM_Cos_latency_real6);
BENCHMARK(BM_Cos_latency_double);
BENCHMARK(BM_Exp_latency_real6);
BENCHMARK(BM_Exp_latency_double);
BENCHMARK(BM_Sin_throughput_real6);
BENCHMARK(BM_Sin_throughput_double);
BENCHMARK(BM_Cos_throughput_real6);
BENCHMARK(BM_Cos_throughput_double);
BENCHMARK(BM_Exp_throughput_real6);
BENCHMARK(BM_Exp_throughput_double);

// Collects nanoseconds per item and prints each six-byte figure's ratio to its double twin.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
      auto items = run.counters.find("items_per_second");
      if (items != run.counters.end() && items->second.value > 0) {
        nanoseconds_[run.benchmark_name()] = 1e9 / items->second.value;
      }
    }
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    std::printf("\n%-24s %12s %12s %8s\n", "operation", "real6 ns", "double ns", "ratio");
    for (const auto& [name, ns] : nanoseconds_) {
      const std::string suffix = "_real6";
      if (name.size() < suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
      std::string base = name.substr(0, name.size() - suffix.size());
      auto twin = nanoseconds_.find(base + "_double");
      if (twin == nanoseconds_.end()) continue;
      std::printf("%-24s %12.2f %12.2f %7.2fx\n", base.substr(3).c_str(), ns, twin->second,
                  ns / twin->second);
    }
  }

 private:
  std::map<std::string, double> nanoseconds_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
