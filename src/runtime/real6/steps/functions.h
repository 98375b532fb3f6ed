// The sine, cosine, exponential and square root: out-of-line on the bits of their values
// (LoadBits), with inline forms over them (see operations.h). The sine and cosine of one
// argument, and two exponentials, can also be had together, their series run side by side.
//
// The values cross the call as plain 64-bit integers, which stay in registers; the stops are
// made by the inline forms, from the caller's own code, like those of the basic operations.
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "runtime/real6/steps/always_inline.h"
#include "runtime/real6/steps/parts.h"
#include "runtime/real6/stops.h"

namespace umova::real6 {

std::uint64_t SinBits(std::uint64_t x);   // never overflows
std::uint64_t CosBits(std::uint64_t x);   // never overflows
ResultBits ExpBits(std::uint64_t x);      // OverflowBit from |x| >= 88.029691931209526956
std::uint64_t SqrtBits(std::uint64_t a);  // the root of |a|; the sign is not looked at

// Two results in two registers.
struct BitsPair {
  ResultBits first;
  ResultBits second;
};

BitsPair SinCosBits(std::uint64_t x);                  // {SinBits(x), CosBits(x)}
BitsPair ExpPairBits(std::uint64_t a, std::uint64_t b);  // {ExpBits(a), ExpBits(b)}

UMOVA_ALWAYS_INLINE Real6 Real6Sin(Real6 x) {
  return real6::StoreBits(real6::SinBits(real6::LoadBits(x)));
}

UMOVA_ALWAYS_INLINE Real6 Real6Cos(Real6 x) {
  return real6::StoreBits(real6::CosBits(real6::LoadBits(x)));
}

UMOVA_ALWAYS_INLINE Real6Pair Real6SinCos(Real6 x) {
  real6::BitsPair r = real6::SinCosBits(real6::LoadBits(x));
  return Real6Pair{real6::StoreBits(r.first), real6::StoreBits(r.second)};
}

UMOVA_ALWAYS_INLINE Real6Reported Real6ExpReporting(Real6 x) {
  return real6::ToReported(real6::ExpBits(real6::LoadBits(x)));
}

UMOVA_ALWAYS_INLINE Real6 Real6Exp(Real6 x) {
  real6::ResultBits r = real6::ExpBits(real6::LoadBits(x));
  return real6::ValueOrOverflowStop(r);
}

// The overflow of e^a stops first; the two stops are two places.
UMOVA_ALWAYS_INLINE Real6Pair Real6ExpPair(Real6 a, Real6 b) {
  real6::BitsPair r = real6::ExpPairBits(real6::LoadBits(a), real6::LoadBits(b));
  Real6 first = real6::ValueOrOverflowStop(r.first);
  return Real6Pair{first, real6::ValueOrOverflowStop(r.second)};
}

}  // namespace umova::real6
