// The decimal conversions beside the C library's: reading short typed numbers (TextToReal
// against strtod) and writing q with eight decimals (RealToText against snprintf "%.8f").
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "runtime/decimal/decimal.h"

namespace umova::decimal::bench {

using namespace real6;

namespace {

const char* const ShortTexts[] = {"1.5", "3.99", "2", "-88", "1.5625", "1e-6"};
constexpr int ShortTextCount = 6;

// Values of q that whole runs write, as six-byte reals read from their texts and as doubles.
const char* const ResultTexts[] = {"7.64774661", "393.57902063", "2922.92030120", "-10.20671027"};
constexpr int ResultCount = 4;

Real6 Typed(const char* text) {
  return TextToReal(reinterpret_cast<const std::uint8_t*>(text),
                    static_cast<std::uint8_t>(std::strlen(text)))
      .value;
}

void TextToRealShort(benchmark::State& state) {
  std::size_t lengths[ShortTextCount];
  for (int i = 0; i < ShortTextCount; ++i) lengths[i] = std::strlen(ShortTexts[i]);
  int i = 0;
  for (auto _ : state) {
    const char* text = ShortTexts[i];
    TextToRealResult r = TextToReal(reinterpret_cast<const std::uint8_t*>(text),
                                    static_cast<std::uint8_t>(lengths[i]));
    benchmark::DoNotOptimize(r);
    i = i + 1 == ShortTextCount ? 0 : i + 1;
  }
}
BENCHMARK(TextToRealShort);

void StrtodShort(benchmark::State& state) {
  int i = 0;
  for (auto _ : state) {
    char* end = nullptr;
    double d = std::strtod(ShortTexts[i], &end);
    benchmark::DoNotOptimize(d);
    benchmark::DoNotOptimize(end);
    i = i + 1 == ShortTextCount ? 0 : i + 1;
  }
}
BENCHMARK(StrtodShort);

void RealToTextEightDecimals(benchmark::State& state) {
  Real6 values[ResultCount];
  for (int i = 0; i < ResultCount; ++i) values[i] = Typed(ResultTexts[i]);
  int i = 0;
  for (auto _ : state) {
    RealText t = RealToText(values[i], 8);
    benchmark::DoNotOptimize(t);
    i = i + 1 == ResultCount ? 0 : i + 1;
  }
}
BENCHMARK(RealToTextEightDecimals);

void SnprintfEightDecimals(benchmark::State& state) {
  double values[ResultCount];
  for (int i = 0; i < ResultCount; ++i) values[i] = std::strtod(ResultTexts[i], nullptr);
  int i = 0;
  char text[64];
  for (auto _ : state) {
    int n = std::snprintf(text, sizeof text, "%.8f", values[i]);
    benchmark::DoNotOptimize(n);
    benchmark::DoNotOptimize(text);
    i = i + 1 == ResultCount ? 0 : i + 1;
  }
}
BENCHMARK(SnprintfEightDecimals);

// The console report, then each conversion's time against its C library counterpart.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  RatioReporter() : ConsoleReporter(OO_None) {}

  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      times_[run.benchmark_name()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("TextToReal against strtod", "StrtodShort", "TextToRealShort");
    PrintRatio("RealToText(q, 8) against snprintf(\"%.8f\")", "SnprintfEightDecimals",
               "RealToTextEightDecimals");
  }

 private:
  void PrintRatio(const char* what, const std::string& theirs, const std::string& ours) {
    if (times_.count(theirs) == 0 || times_.count(ours) == 0 || times_[ours] <= 0) return;
    std::printf("%s: %.1f times as fast\n", what, times_[theirs] / times_[ours]);
  }

  std::map<std::string, double> times_;
};

}  // namespace

}  // namespace umova::decimal::bench

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  umova::decimal::bench::RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
