// The steps of writing a six-byte real as text (RealToText, PlanRealText and WriteRealText are
// declared in decimal.h): inline, for the writing of many values in a row.
//
// The fixed form [-]digits[.decimals] and the scientific form (blank or -)d[.ddd]E±XX are
// written from at most eleven rounded digits; every position beyond them reads as "0". The
// digits form a row, the eleven kept ones (or fewer, then zeros) and zeros behind them, and
// each form puts sixteen characters of that row at a time in place, each next part stored over
// what the one before wrote past its own end. The characters are put together in registers
// and only stored, never stored and read back, which the processor would have to wait for.
#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "runtime/decimal/decimal.h"
#include "runtime/decimal/steps/digit_chunks.h"
#include "runtime/decimal/steps/real_digits.h"
#include "runtime/real6/steps/parts.h"

namespace umova::decimal {

// The digits that a text reads, from the front: the first `keep` (0 <= keep <= 11) of the
// twelve, rounded on digit keep + 1 alone (5 or more raises the kept digits by one in the last
// place), then zeros, as an eleven-digit integer; a carry out of the first digit (all kept
// digits 9, or keep = 0) leaves the single digit 1 and one more on the exponent.
struct KeptDigits {
  std::uint64_t digits;  // below 10^11: the kept digits, then zeros
  int exponent;
};

namespace text_steps {

using real6::Wide;

inline constexpr int MostDigits = 11;  // never more significant digits than this

inline constexpr std::uint64_t DecimalPowers[13] = {
    1,         10,         100,         1000,         10000,         100000,       1000000,
    10000000,  100000000,  1000000000,  10000000000,  100000000000,  1000000000000};

// x / 10^k for x below 2^40 and 1 <= k <= 12: the high half of x times M = ceil(2^s / 10^k),
// shifted right by s - 64, with s = 40 + b or 64 if that is more, where 2^b is the least
// power of two not below 10^k. x * M / 2^s exceeds x / 10^k by less than x / 2^s <
// 2^-b <= 10^-k, and the fraction of x / 10^k is at most 1 - 10^-k, so no integer is passed;
// M stays below 2^64.
struct Reciprocal {
  std::uint64_t multiplier;
  int shift;  // s - 64
};

inline constexpr Reciprocal ReciprocalOf(std::uint64_t divisor) {
  int bits = 0;
  while ((std::uint64_t{1} << bits) < divisor) ++bits;
  int shift = 40 + bits < 64 ? 64 : 40 + bits;
  return Reciprocal{static_cast<std::uint64_t>(((Wide{1} << shift) + divisor - 1) / divisor),
                    shift - 64};
}

inline constexpr Reciprocal Reciprocals[13] = {
    {0, 0},                        ReciprocalOf(DecimalPowers[1]),  ReciprocalOf(DecimalPowers[2]),
    ReciprocalOf(DecimalPowers[3]),  ReciprocalOf(DecimalPowers[4]),  ReciprocalOf(DecimalPowers[5]),
    ReciprocalOf(DecimalPowers[6]),  ReciprocalOf(DecimalPowers[7]),  ReciprocalOf(DecimalPowers[8]),
    ReciprocalOf(DecimalPowers[9]),  ReciprocalOf(DecimalPowers[10]), ReciprocalOf(DecimalPowers[11]),
    ReciprocalOf(DecimalPowers[12])};

inline std::uint64_t DividedByPowerOfTen(std::uint64_t x, int k) {
  const Reciprocal& r = Reciprocals[k];
  return static_cast<std::uint64_t>((static_cast<Wide>(x) * r.multiplier) >> 64) >> r.shift;
}

// The eight digits of n (below 10^8) as characters, the first in the lowest byte: n split into
// two halves of four digits, each into two pairs, each pair into two digits, each split one
// multiplication by a reciprocal that is exact below the lane's limit (x / 100 is
// x * 5243 >> 19 below 43699, x / 10 is x * 103 >> 10 below 179), the lanes wide enough that
// no product reaches into the next.
inline std::uint64_t EightDigitCharacters(std::uint64_t n) {
  std::uint64_t high = n * 109951163 >> 40;  // n / 10000, exactly below 10^8
  std::uint64_t halves = high | (n - high * 10000) << 32;
  std::uint64_t hundreds = (halves * 5243 >> 19) & 0x000000FF000000FF;
  std::uint64_t pairs = hundreds | (halves - hundreds * 100) << 16;
  std::uint64_t tens = (pairs * 103 >> 10) & 0x000F000F000F000F;
  std::uint64_t digits = tens | (pairs - tens * 10) << 8;
  return digits | EachByte('0');
}

// The first eleven characters of the row, the digits of `kept` (below 10^11), the first in
// the lowest byte: eight in `first`, three in `rest`.
struct RowStart {
  std::uint64_t first;
  std::uint64_t rest;
};

inline RowStart RowOf(std::uint64_t kept) {
  std::uint64_t high = DividedByPowerOfTen(kept, 8);
  std::uint64_t three = EightDigitCharacters(high) >> 40;  // "00000ddd": its last three
  std::uint64_t eight = EightDigitCharacters(kept - high * 100000000);
  return RowStart{three | eight << 24, eight >> 40};
}

constexpr std::uint64_t Zeros = EachByte('0');  // eight "0"

// Eight characters in order, the lowest byte first.
inline void Store(std::uint8_t* to, std::uint64_t chars) {
  if constexpr (std::endian::native == std::endian::big) chars = __builtin_bswap64(chars);
  std::memcpy(to, &chars, sizeof chars);
}

// Sixteen characters of the row from `start` on (start >= 0): past the first eleven, zeros.
inline void StoreRow(std::uint8_t* to, RowStart row, int start) {
  std::uint64_t low = Zeros;
  std::uint64_t high = Zeros;
  if (start < 11) {
    Wide all = Wide{row.rest | Zeros << 24} << 64 | row.first;
    all = start == 0 ? all : all >> (8 * start) | Wide{Zeros} << (128 - 8 * start);
    low = static_cast<std::uint64_t>(all);
    high = static_cast<std::uint64_t>(all >> 64);
  }
  Store(to, low);
  Store(to + 8, high);
}

inline void WriteFixed(const RealTextPlan& plan, std::uint8_t* out) {
  RowStart row = RowOf(plan.digits);
  std::uint8_t* at = out;
  // The sign bit alone decides, also for a zero and for digits that are all 0.
  if (plan.negative) *at++ = '-';
  int next = 0;  // the next position of the row
  if (plan.exponent < 0) {
    *at++ = '0';
  } else {
    for (int i = 0; i <= plan.exponent; i += 16) StoreRow(at + i, row, i);
    at += plan.exponent + 1;
    next = plan.exponent + 1;
  }
  if (plan.decimals > 0) {
    *at++ = '.';
    int leadingZeros = plan.exponent < 0 ? -plan.exponent - 1 : 0;
    if (leadingZeros > plan.decimals) leadingZeros = plan.decimals;
    Store(at, Zeros);
    Store(at + 8, Zeros);
    StoreRow(at + leadingZeros, row, next);
  }
}

inline void WriteScientific(const RealTextPlan& plan, std::uint8_t* out) {
  int count = -plan.decimals;
  RowStart row = RowOf(plan.digits);
  // A blank or "-", the first digit, the point, the others: sixteen characters at once.
  std::uint64_t sign = plan.negative ? '-' : ' ';
  if (count > 1) {
    Store(out, sign | (row.first & 0xFF) << 8 | std::uint64_t{'.'} << 16 | (row.first >> 8) << 24);
    Store(out + 8, row.first >> 48 | row.rest << 16 | Zeros << 40);
  } else {
    Store(out, sign | (row.first & 0xFF) << 8);
  }
  int magnitude = plan.exponent < 0 ? -plan.exponent : plan.exponent;
  std::uint32_t exponentSign = plan.exponent < 0 ? '-' : '+';
  std::uint32_t exponent = std::uint32_t{'E'} | exponentSign << 8 |
                           static_cast<std::uint32_t>('0' + magnitude / 10) << 16 |
                           static_cast<std::uint32_t>('0' + magnitude % 10) << 24;
  if constexpr (std::endian::native == std::endian::big) exponent = __builtin_bswap32(exponent);
  std::memcpy(out + (count > 1 ? count + 2 : 2), &exponent, sizeof exponent);
}

}  // namespace text_steps

inline KeptDigits KeepDigits(DecimalDigits d, int keep) {
  using namespace text_steps;
  int dropped = 12 - keep;
  std::uint64_t kept = DividedByPowerOfTen(d.digits, dropped);
  // Only the first dropped digit decides, 5 or more: the rest at least half of 10^dropped.
  // Taken without a branch, as it is as often the one as the other.
  std::uint64_t rest = d.digits - kept * DecimalPowers[dropped];
  kept += rest >= 5 * DecimalPowers[dropped - 1] ? 1 : 0;
  if (kept == DecimalPowers[keep]) return KeptDigits{DecimalPowers[10], d.exponent + 1};  // carry
  return KeptDigits{kept * DecimalPowers[11 - keep], d.exponent};
}

inline RealTextPlan PlanText(Real6 value, std::int16_t d) {
  using namespace text_steps;
  int decimals = d < -MostDigits ? -MostDigits : d > MostDigits ? MostDigits : d;
  DecimalDigits digits = RealDecimalDigits(value);
  KeptDigits kept{0, digits.exponent};
  int length;
  if (decimals < 0) {
    kept = KeepDigits(digits, -decimals);
    length = decimals < -1 ? 6 - decimals : 6;
  } else {
    int keep = decimals + digits.exponent + 1;
    if (keep >= 0) kept = KeepDigits(digits, keep > MostDigits ? MostDigits : keep);
    length = (value.IsNegative() ? 1 : 0) + (kept.exponent < 0 ? 1 : kept.exponent + 1) +
             (decimals > 0 ? decimals + 1 : 0);
  }
  return RealTextPlan{kept.digits, static_cast<std::int16_t>(kept.exponent),
                      static_cast<std::int8_t>(decimals), value.IsNegative(),
                      static_cast<std::uint8_t>(length)};
}

inline void WriteText(const RealTextPlan& plan, std::uint8_t* out) {
  if (plan.decimals < 0) {
    text_steps::WriteScientific(plan, out);
  } else {
    text_steps::WriteFixed(plan, out);
  }
}

}  // namespace umova::decimal
