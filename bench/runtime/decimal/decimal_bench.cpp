// The decimal conversions beside the C library's: reading typed numbers, short and long (the
// program's TextToReal and the installed library's umova::TextToReal against std::from_chars
// and strtod for double), and writing q with eight decimals (RealToText against snprintf
// "%.8f").
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/decimal/decimal.h"
#include "umova/real6.h"

namespace umova::decimal::bench {

using namespace real6;

namespace {

// Numbers as they are typed, and as a data file holds them with every digit.
const std::vector<std::string_view> ShortTexts = {"1.5", "-0.25", "3.99"};
const std::vector<std::string_view> LongTexts = {"3.14159265358979", "-0.000123456789012",
                                                 "12345.6789012345", "2.718281828459045e-3"};

// Values of q that whole runs write, as six-byte reals read from their texts and as doubles.
const char* const ResultTexts[] = {"7.64774661", "393.57902063", "2922.92030120", "-10.20671027"};
constexpr int ResultCount = 4;

Real6 Typed(const char* text) {
  return TextToReal(reinterpret_cast<const std::uint8_t*>(text),
                    static_cast<std::uint8_t>(std::strlen(text)))
      .value;
}

// `read` on each text in turn.
template <class Read>
void EachText(benchmark::State& state, const std::vector<std::string_view>& texts, Read read) {
  std::size_t i = 0;
  for (auto _ : state) {
    std::string_view text = texts[i];
    benchmark::DoNotOptimize(text);
    read(text);
    i = i + 1 == texts.size() ? 0 : i + 1;
  }
}

void ProgramTextToReal(std::string_view text) {
  TextToRealResult r = TextToReal(reinterpret_cast<const std::uint8_t*>(text.data()),
                                  static_cast<std::uint8_t>(text.size()));
  benchmark::DoNotOptimize(r);
}

void LibraryTextToReal(std::string_view text) {
  umova::TextToRealResult r = umova::TextToReal(text);
  benchmark::DoNotOptimize(r);
}

void FromChars(std::string_view text) {
  double d;
  std::from_chars_result r = std::from_chars(text.data(), text.data() + text.size(), d);
  benchmark::DoNotOptimize(d);
  benchmark::DoNotOptimize(r);
}

// strtod needs a terminated text; the texts above are literals, terminated.
void Strtod(std::string_view text) {
  char* end = nullptr;
  double d = std::strtod(text.data(), &end);
  benchmark::DoNotOptimize(d);
  benchmark::DoNotOptimize(end);
}

void TextToRealShort(benchmark::State& s) { EachText(s, ShortTexts, ProgramTextToReal); }
void LibraryTextToRealShort(benchmark::State& s) { EachText(s, ShortTexts, LibraryTextToReal); }
void FromCharsShort(benchmark::State& s) { EachText(s, ShortTexts, FromChars); }
void StrtodShort(benchmark::State& s) { EachText(s, ShortTexts, Strtod); }
void TextToRealLong(benchmark::State& s) { EachText(s, LongTexts, ProgramTextToReal); }
void LibraryTextToRealLong(benchmark::State& s) { EachText(s, LongTexts, LibraryTextToReal); }
void FromCharsLong(benchmark::State& s) { EachText(s, LongTexts, FromChars); }
BENCHMARK(TextToRealShort);
BENCHMARK(LibraryTextToRealShort);
BENCHMARK(FromCharsShort);
BENCHMARK(StrtodShort);
BENCHMARK(TextToRealLong);
BENCHMARK(LibraryTextToRealLong);
BENCHMARK(FromCharsLong);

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
      // With repetitions, the median of each: it follows the repetitions and replaces them.
      // The machine's speed drifts; repetitions interleaved at random
      // (--benchmark_enable_random_interleaving) let each side see the same drift.
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median") continue;
      times_[run.run_name.str()] = run.GetAdjustedRealTime();
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    PrintRatio("TextToReal against strtod", "StrtodShort", "TextToRealShort");
    PrintRatio("TextToReal, short texts, against from_chars", "FromCharsShort", "TextToRealShort");
    PrintRatio("umova::TextToReal, short texts, against from_chars", "FromCharsShort",
               "LibraryTextToRealShort");
    PrintRatio("TextToReal, long texts, against from_chars", "FromCharsLong", "TextToRealLong");
    PrintRatio("umova::TextToReal, long texts, against from_chars", "FromCharsLong",
               "LibraryTextToRealLong");
    PrintRatio("RealToText(q, 8) against snprintf(\"%.8f\")", "SnprintfEightDecimals",
               "RealToTextEightDecimals");
  }

 private:
  void PrintRatio(const char* what, const std::string& theirs, const std::string& ours) {
    if (times_.count(theirs) == 0 || times_.count(ours) == 0 || times_[ours] <= 0) return;
    std::printf("%s: %.2f times as fast\n", what, times_[theirs] / times_[ours]);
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
