// Whole arrays of records: each value converted as its single form converts it, the loops
// kept free of calls and of branches that the data decides where that can be had.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <limits>

#include "lib/real6/bridge.h"
#include "lib/real6/double_bits.h"
#include "lib/real6/field.h"
#include "runtime/decimal/steps/real_to_text.h"
#include "umova/real6.h"

namespace umova {

namespace {

constexpr std::size_t RecordSize = 6;

// The record at `at` as the bits of its value (Real6::Bits): byte i in bits 8i to 8i + 7.
std::uint64_t RecordBits(const std::uint8_t* at) {
  return std::uint64_t{at[0]} | std::uint64_t{at[1]} << 8 | std::uint64_t{at[2]} << 16 |
         std::uint64_t{at[3]} << 24 | std::uint64_t{at[4]} << 32 | std::uint64_t{at[5]} << 40;
}

void PutRecord(std::uint8_t* at, std::uint64_t bits) {
  for (std::size_t i = 0; i < RecordSize; ++i) at[i] = static_cast<std::uint8_t>(bits >> (8 * i));
}

}  // namespace

void RecordsToDoubles(const std::uint8_t* records, std::size_t count, double* values) {
  for (std::size_t i = 0; i < count; ++i) {
    values[i] = bridge::DoubleOf(RecordBits(records + i * RecordSize));
  }
}

ArrayResult DoublesToRecords(const double* values, std::size_t count, std::uint8_t* records) {
  for (std::size_t i = 0; i < count; ++i) {
    Real6Result r = bridge::RealOf(values[i]);
    if (r.status != Status::Ok) return ArrayResult{i, r.status};
    PutRecord(records + i * RecordSize, r.value.Bits());
  }
  return ArrayResult{count, Status::Ok};
}

ArrayResult TextsToRecords(const std::string_view* texts, std::size_t count,
                           std::uint8_t* records) {
  for (std::size_t i = 0; i < count; ++i) {
    TextToRealResult r = TextToReal(texts[i]);
    if (!r.valid || r.used != texts[i].size()) return ArrayResult{i, Status::InvalidNumber};
    PutRecord(records + i * RecordSize, r.value.Bits());
  }
  return ArrayResult{count, Status::Ok};
}

// Flattened: the planning and writing steps inline in the loop, where the compiler left them
// as calls, so that the steps of one record overlap another's (about 1.5 times the records a
// second of the loop with the calls).
[[gnu::flatten]] RecordsToCharsResult RecordsToChars(char* first, char* last,
                                                     const std::uint8_t* records,
                                                     std::size_t count, int width, int decimals,
                                                     char separator) {
  bridge::Field field(width, decimals);
  // Room for any field, its separator and what the text's writing puts past its end.
  std::size_t safe = field.Width() + 1 + decimal::RealTextRoom;
  std::size_t done = 0;
  // Two records at a time while there is room for both: the steps of one, a long chain of
  // multiplications, overlap with those of the other.
  for (; done + 2 <= count && static_cast<std::size_t>(last - first) >= 2 * safe; done += 2) {
    decimal::RealTextPlan plans[2] = {
        field.Plan(bridge::Inner(Real6::FromBits(RecordBits(records + done * RecordSize)))),
        field.Plan(bridge::Inner(Real6::FromBits(RecordBits(records + (done + 1) * RecordSize))))};
    for (const decimal::RealTextPlan& plan : plans) {
      first = field.PutBlanks(first, field.Blanks(plan.length));
      decimal::WriteText(plan, reinterpret_cast<std::uint8_t*>(first));
      first += plan.length;
      *first++ = separator;
    }
  }
  for (; done < count; ++done) {
    decimal::RealTextPlan plan =
        field.Plan(bridge::Inner(Real6::FromBits(RecordBits(records + done * RecordSize))));
    std::size_t blanks = field.Blanks(plan.length);
    auto room = static_cast<std::size_t>(last - first);
    if (room >= safe) {
      first = field.PutBlanks(first, blanks);
      decimal::WriteText(plan, reinterpret_cast<std::uint8_t*>(first));
    } else {
      if (room < blanks + plan.length + 1) break;
      first = field.PutBlanks(first, blanks);
      std::uint8_t text[decimal::RealTextRoom];
      decimal::WriteText(plan, text);
      std::memcpy(first, text, plan.length);
    }
    first += plan.length;
    *first++ = separator;
  }
  return RecordsToCharsResult{first, done};
}

}  // namespace umova
