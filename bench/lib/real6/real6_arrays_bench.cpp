// The installed library's whole-array entry points in values a second (items_per_second),
// each beside its counterpart on the machine's own numbers in the same run: records to doubles
// beside floats to doubles, doubles to records beside doubles to floats, records to text beside
// snprintf("% .10E") of the same values as doubles, texts to records beside std::from_chars.
#include <benchmark/benchmark.h>

#include <charconv>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "umova/real6.h"

namespace umova::bench {

namespace {

constexpr std::size_t Count = 1 << 16;

// Records of random bytes, a zero exponent byte now and then, as a data file holds them.
const std::vector<std::uint8_t>& Records() {
  static const std::vector<std::uint8_t> records = [] {
    std::mt19937_64 engine(6);
    std::vector<std::uint8_t> r(Count * 6);
    for (std::uint8_t& byte : r) byte = static_cast<std::uint8_t>(engine());
    return r;
  }();
  return records;
}

const std::vector<double>& Doubles() {
  static const std::vector<double> values = [] {
    std::vector<double> v(Count);
    umova::RecordsToDoubles(Records().data(), Count, v.data());
    return v;
  }();
  return values;
}

void Processed(benchmark::State& state) {
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Count));
}

void BM_RecordsToDoubles(benchmark::State& state) {
  std::vector<double> out(Count);
  for (auto _ : state) {
    umova::RecordsToDoubles(Records().data(), Count, out.data());
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_RecordsToDoubles);

void BM_FloatsToDoubles(benchmark::State& state) {
  std::vector<float> in(Doubles().begin(), Doubles().end());
  std::vector<double> out(Count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < Count; ++i) out[i] = in[i];
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_FloatsToDoubles);

void BM_DoublesToRecords(benchmark::State& state) {
  std::vector<std::uint8_t> out(Count * 6);
  for (auto _ : state) {
    benchmark::DoNotOptimize(umova::DoublesToRecords(Doubles().data(), Count, out.data()));
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_DoublesToRecords);

void BM_DoublesToFloats(benchmark::State& state) {
  std::vector<float> out(Count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < Count; ++i) out[i] = static_cast<float>(Doubles()[i]);
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_DoublesToFloats);

void BM_RecordsToChars(benchmark::State& state) {
  std::vector<char> out(Count * 18);
  for (auto _ : state) {
    benchmark::DoNotOptimize(
        umova::RecordsToChars(out.data(), out.data() + out.size(), Records().data(), Count).ptr);
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_RecordsToChars);

void BM_SnprintfScientific(benchmark::State& state) {
  std::vector<char> out(Count * 24);
  for (auto _ : state) {
    char* at = out.data();
    for (double value : Doubles()) at += std::snprintf(at, 24, "% .10E\n", value);
    benchmark::DoNotOptimize(at);
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_SnprintfScientific);

// Texts as the converter's encode gets them: numbers with a few decimals.
const std::vector<std::string>& Texts() {
  static const std::vector<std::string> texts = [] {
    std::mt19937_64 engine(7);
    std::vector<std::string> t;
    for (std::size_t i = 0; i < Count; ++i) {
      t.push_back(std::to_string(static_cast<int>(engine() % 2000000) - 1000000) + "." +
                  std::to_string(engine() % 1000));
    }
    return t;
  }();
  return texts;
}

void BM_TextsToRecords(benchmark::State& state) {
  std::vector<std::string_view> views(Texts().begin(), Texts().end());
  std::vector<std::uint8_t> out(Count * 6);
  for (auto _ : state) {
    benchmark::DoNotOptimize(umova::TextsToRecords(views.data(), Count, out.data()));
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_TextsToRecords);

void BM_FromChars(benchmark::State& state) {
  std::vector<std::string_view> views(Texts().begin(), Texts().end());
  std::vector<double> out(Count);
  for (auto _ : state) {
    for (std::size_t i = 0; i < Count; ++i) {
      std::from_chars(views[i].data(), views[i].data() + views[i].size(), out[i]);
    }
    benchmark::DoNotOptimize(out.data());
    benchmark::ClobberMemory();
  }
  Processed(state);
}
BENCHMARK(BM_FromChars);

}  // namespace

}  // namespace umova::bench

BENCHMARK_MAIN();
