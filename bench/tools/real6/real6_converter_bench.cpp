// The converter real6 in records a second (items_per_second): six-byte records decoded into
// the text umova writes, one line each, into output that goes to /dev/null. Measured on a
// block in memory in each form, and on a whole file read through decode --binary. Beside
// them, the counterpart: snprintf of the same values as doubles in a scientific form of the
// same length, into the same output.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>
#include <vector>

#include "tools/real6/decode.h"
#include "tools/real6/encode.h"
#include "tools/real6/output.h"
#include "tools/real6/record_format.h"
#include "tools/real6/words.h"
#include "umova/real6.h"

namespace umova::converter::bench {

namespace {

constexpr std::size_t BlockRecords = 1 << 16;
constexpr std::size_t FileRecords = std::size_t{1} << 22;  // 24 MiB

// Records of random bytes, as a file of any provenance holds them; a zero exponent byte now
// and then, as data files have zeros.
std::vector<std::uint8_t> RandomRecords(std::size_t count) {
  std::mt19937_64 engine(6);
  std::vector<std::uint8_t> records(count * RecordSize);
  for (std::uint8_t& byte : records) byte = static_cast<std::uint8_t>(engine());
  return records;
}

int DevNull() {
  static int fd = open("/dev/null", O_WRONLY | O_CLOEXEC);
  return fd;
}

void DecodeBlock(benchmark::State& state, const RecordFormat& format) {
  static const std::vector<std::uint8_t> records = RandomRecords(BlockRecords);
  Output out(DevNull());
  for (auto _ : state) DecodeRecords(records.data(), BlockRecords, format, out);
  out.Flush();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BlockRecords));
}

void BM_DecodeScientific(benchmark::State& state) {
  DecodeBlock(state, RecordFormat::Field(17, -1));
}
BENCHMARK(BM_DecodeScientific)->Unit(benchmark::kMillisecond);

void BM_DecodeEightDecimals(benchmark::State& state) {
  DecodeBlock(state, RecordFormat::Field(0, 8));
}
BENCHMARK(BM_DecodeEightDecimals)->Unit(benchmark::kMillisecond);

void BM_DecodeExact(benchmark::State& state) { DecodeBlock(state, RecordFormat::Exact()); }
BENCHMARK(BM_DecodeExact)->Unit(benchmark::kMillisecond);

// The counterpart: the same values as doubles, written by snprintf as "% .10E", which has the
// same 17 characters as the scientific form.
void BM_SnprintfScientific(benchmark::State& state) {
  static const std::vector<std::uint8_t> records = RandomRecords(BlockRecords);
  std::vector<double> values;
  for (std::size_t i = 0; i < BlockRecords; ++i) {
    umova::Real6Bytes bytes;
    std::copy_n(records.data() + i * RecordSize, RecordSize, bytes.begin());
    values.push_back(umova::ToDouble(umova::Real6::FromBytes(bytes)));
  }
  Output out(DevNull());
  for (auto _ : state) {
    for (double value : values) {
      char* at = out.Reserve(32);
      int n = std::snprintf(at, 32, "% .10E\n", value);
      out.Commit(at + n);
    }
  }
  out.Flush();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(BlockRecords));
}
BENCHMARK(BM_SnprintfScientific)->Unit(benchmark::kMillisecond);

// A whole file as `real6 decode --binary FILE > /dev/null` reads it: reads of whole blocks,
// the default scientific form, writes of full buffers.
void BM_DecodeBinaryFile(benchmark::State& state) {
  char path[] = "/tmp/real6-benchXXXXXX";
  int fd = mkstemp(path);
  if (fd < 0) std::abort();
  std::vector<std::uint8_t> records = RandomRecords(FileRecords);
  if (write(fd, records.data(), records.size()) != static_cast<ssize_t>(records.size())) {
    std::abort();
  }
  RecordFormat format = RecordFormat::Field(17, -1);
  for (auto _ : state) {
    lseek(fd, 0, SEEK_SET);
    Output out(DevNull());
    benchmark::DoNotOptimize(DecodeBinary(fd, path, format, out, 2));
    out.Flush();
  }
  close(fd);
  unlink(path);
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(FileRecords));
}
BENCHMARK(BM_DecodeBinaryFile)->Unit(benchmark::kMillisecond);

// encode of number words as they come from the command line or standard input.
void BM_EncodeHex(benchmark::State& state) {
  std::vector<std::string> texts;
  std::mt19937_64 engine(7);
  for (int i = 0; i < 4096; ++i) {
    texts.push_back(std::to_string(static_cast<int>(engine() % 2000000) - 1000000) + "." +
                    std::to_string(engine() % 1000));
  }
  std::vector<std::string_view> words(texts.begin(), texts.end());
  Output out(DevNull());
  for (auto _ : state) {
    ArgumentWords source(words);
    benchmark::DoNotOptimize(EncodeWords(source, Encoding::Hex, out, 2));
  }
  out.Flush();
  state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(words.size()));
}
BENCHMARK(BM_EncodeHex)->Unit(benchmark::kMicrosecond);

}  // namespace

}  // namespace umova::converter::bench

BENCHMARK_MAIN();
