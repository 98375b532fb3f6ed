// Method: with the significand M and the exponent byte E the value is M * 2^(E - 168). From
// E = 168 on it is the integer M shifted left (below 2^127, so 128 bits hold it). Below, the
// bits of M above the binary point give the integer part and the s = 168 - E bits below it a
// fraction n / 2^s. Its decimals come 18 at a time: the integer part of 10^18 n / 2^s, whose
// remainder is the next n, until n is zero; the zeros behind the last digit are then taken
// off. s is at most 167 and 10^18 < 2^60, so four 64-bit words hold 10^18 n.
#include "tools/real6/exact_decimal.h"

#include <array>
#include <cstdint>

namespace umova::converter {

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int BinaryPointAt = 168;  // M * 2^(E - 168)
constexpr int FractionBits = 39;
constexpr int ChunkDigits = 18;
constexpr std::uint64_t ChunkScale = 1'000'000'000'000'000'000;  // 10^18

// A fraction n / 2^s with n < 2^s, s <= 167, in four 64-bit words, the lowest first.
class BinaryFraction {
 public:
  BinaryFraction(std::uint64_t n, int s) : word_(static_cast<std::size_t>(s / 64)), bit_(s % 64) {
    words_[0] = n;
  }

  bool IsZero() const { return (words_[0] | words_[1] | words_[2] | words_[3]) == 0; }

  // The next 18 decimals as one integer: 10^18 n / 2^s cut, the remainder kept as n.
  std::uint64_t NextChunk() {
    Wide carry = 0;
    for (std::uint64_t& word : words_) {
      carry += static_cast<Wide>(word) * ChunkScale;
      word = static_cast<std::uint64_t>(carry);
      carry >>= 64;
    }
    // The chunk (below 2^60) stands at bits s ... s + 59, in the word of bit s and the next.
    Wide around = words_[word_];
    if (word_ + 1 < words_.size()) around |= static_cast<Wide>(words_[word_ + 1]) << 64;
    auto chunk = static_cast<std::uint64_t>(around >> bit_);
    words_[word_] &= bit_ == 0 ? 0 : ~std::uint64_t{0} >> (64 - bit_);
    for (std::size_t i = word_ + 1; i < words_.size(); ++i) words_[i] = 0;
    return chunk;
  }

 private:
  std::array<std::uint64_t, 4> words_{};
  std::size_t word_;  // where bit s lies
  int bit_;
};

// The `count` decimal digits of n < 10^count, zeros in front where it has fewer; two at a
// time from a table, which halves the chain of divisions.
char* WriteDigits(std::uint64_t n, int count, char* out) {
  static constexpr char Pairs[] =
      "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
      "8081828384858687888990919293949596979899";
  int i = count;
  for (; i >= 2; i -= 2, n /= 100) {
    out[i - 2] = Pairs[2 * (n % 100)];
    out[i - 1] = Pairs[2 * (n % 100) + 1];
  }
  if (i == 1) out[0] = static_cast<char>('0' + n);
  return out + count;
}

// The decimal digits of n, the highest first. Wide divisions are slow, so n is cut into parts
// of 19 digits, which 64 bits hold, with two of them at most.
char* WriteInteger(Wide n, char* out) {
  constexpr std::uint64_t PartScale = 10'000'000'000'000'000'000u;  // 10^19
  constexpr int PartDigits = 19;
  std::uint64_t parts[2];
  int count = 0;
  for (; n > ~std::uint64_t{0}; n /= PartScale) {
    parts[count++] = static_cast<std::uint64_t>(n % PartScale);
  }
  auto top = static_cast<std::uint64_t>(n);
  int digits = 1;
  for (std::uint64_t rest = top / 10; rest != 0; rest /= 10) ++digits;
  out = WriteDigits(top, digits, out);
  while (count > 0) out = WriteDigits(parts[--count], PartDigits, out);
  return out;
}

std::uint64_t SignificandOf(const umova::Real6Bytes& b) {
  std::uint64_t fraction = 0;
  for (std::size_t i = 5; i >= 1; --i) fraction = fraction << 8 | b[i];
  return (fraction & ((std::uint64_t{1} << FractionBits) - 1)) | std::uint64_t{1} << FractionBits;
}

}  // namespace

char* WriteExactDecimal(umova::Real6 value, char* out) {
  if (value.IsZero()) {
    *out++ = '0';
    return out;
  }
  if (value.IsNegative()) *out++ = '-';
  std::uint64_t m = SignificandOf(value.Bytes());
  int shift = value.Bytes()[0] - BinaryPointAt;
  if (shift >= 0) return WriteInteger(static_cast<Wide>(m) << shift, out);

  int s = -shift;  // 1 ... 167 bits below the binary point
  bool allBelow = s > FractionBits;  // M < 2^40: no integer part
  out = WriteInteger(allBelow ? 0 : m >> s, out);
  BinaryFraction fraction(allBelow ? m : m & ((std::uint64_t{1} << s) - 1), s);
  if (fraction.IsZero()) return out;
  *out++ = '.';
  while (!fraction.IsZero()) out = WriteDigits(fraction.NextChunk(), ChunkDigits, out);
  while (out[-1] == '0') --out;  // the last chunk's zeros behind the last digit
  return out;
}

}  // namespace umova::converter
