// Method: with the significand M and the exponent byte E the value is M * 2^(E - 168). From
// E = 168 on it is the integer M shifted left (below 2^127, so 128 bits hold it). Below, the
// bits of M above the binary point give the integer part and the s = 168 - E bits below it a
// fraction n / 2^s; each decimal is then the integer part of 10 n / 2^s, whose remainder is
// the next n, until n is zero. n has at most s + 4 bits, and s is at most 167: three 64-bit
// words hold it.
#include "tools/real6/exact_decimal.h"

#include <array>
#include <cstdint>

namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int BinaryPointAt = 168;  // M * 2^(E - 168)
constexpr int FractionBits = 39;

// A fraction n / 2^s with n < 2^s, s <= 167, in three 64-bit words, the lowest first.
class BinaryFraction {
 public:
  BinaryFraction(std::uint64_t n, int s) : s_(s) { words_[0] = n; }

  bool IsZero() const { return (words_[0] | words_[1] | words_[2]) == 0; }

  // The next decimal: 10 n / 2^s cut to an integer, the remainder kept.
  int NextDigit() {
    Wide carry = 0;
    for (std::uint64_t& word : words_) {
      carry += static_cast<Wide>(word) * 10;
      word = static_cast<std::uint64_t>(carry);
      carry >>= 64;
    }
    int word = s_ / 64;
    int bit = s_ % 64;
    // The digit (below 10) stands at bits s ... s + 3, which may reach into the next word.
    Wide around = words_[static_cast<std::size_t>(word)];
    if (word + 1 < 3) around |= static_cast<Wide>(words_[static_cast<std::size_t>(word) + 1]) << 64;
    int digit = static_cast<int>(around >> bit);
    words_[static_cast<std::size_t>(word)] &= bit == 0 ? 0 : ~std::uint64_t{0} >> (64 - bit);
    for (std::size_t i = static_cast<std::size_t>(word) + 1; i < 3; ++i) words_[i] = 0;
    return digit;
  }

 private:
  std::array<std::uint64_t, 3> words_{};
  int s_;
};

// The decimal digits of n, the highest first.
char* WriteInteger(Wide n, char* out) {
  char digits[40];
  int count = 0;
  do {
    digits[count++] = static_cast<char>('0' + static_cast<int>(n % 10));
    n /= 10;
  } while (n != 0);
  while (count > 0) *out++ = digits[--count];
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
  while (!fraction.IsZero()) *out++ = static_cast<char>('0' + fraction.NextDigit());
  return out;
}
