/*
 * Turns decimal text into a six-byte real and back, doing the scaling with the arithmetic of
 * real6_model so that its roundings are part of the result. ReadNumber builds the value digit by
 * digit and then applies the decimal exponent through Scale. In the other direction, Digits and
 * Write both start from DigitsOf, which scales the value to lie near 1 to 10 and cuts off twelve
 * digits; Write then rounds these and lays them out. No state is kept between calls.
 */
#include "runtime/decimal/decimal_model.h"

#include <cmath>
#include <cstdint>
#include <optional>

#include "runtime/decimal/decimal_support.h"
#include "runtime/real6/real6_model.h"

namespace umova::decimal_model {
namespace {

using real6_model::FromLongint;
// A 40-bit significand times 10^11 needs up to 77 bits, more than a 64-bit integer holds.
__extension__ using Wide = unsigned __int128;

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

int HexValue(char c) {
  if (IsDigit(c)) return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// 10^(4k) as the six-byte real nearest to it.
Real6 TablePower(int k) { return decimal::test::Nearest(std::pow(10.0L, 4 * k)); }

Real6 Power(int count) {
  // At most three multiplications by ten follow the table entry, each with its own rounding: 10^38
  // is 10^36 times 10 times 10. The result can therefore differ from the nearest real to the
  // power.
  Real6 p = TablePower(count / 4);
  for (int i = 0; i < count % 4; ++i) p = real6_model::Mul(p, FromLongint(10)).value;
  return p;
}

std::optional<Real6> Scale(Real6 v, int n) {
  if (n < -38 || n > 38) return std::nullopt;
  real6_model::Outcome r =
      n >= 0 ? real6_model::Mul(v, Power(n)) : real6_model::Div(v, Power(-n));
  if (r.stop != 0) return std::nullopt;
  return r.value;
}

// The exponent after the letter E: its value, and where it ends.
std::optional<std::int64_t> ReadExponent(const std::string& t, std::size_t& at) {
  if (at == t.size()) return std::nullopt;
  bool minus = false;
  if (t[at] == '+' || t[at] == '-') {
    minus = t[at] == '-';
    if (++at == t.size()) return std::nullopt;
  }
  std::uint64_t magnitude = 0;
  if (t[at] == '$') {
    if (++at == t.size()) return std::nullopt;
    for (; at < t.size() && HexValue(t[at]) >= 0; ++at) {
      magnitude = magnitude * 16 + static_cast<std::uint64_t>(HexValue(t[at]));
      // Checked after every digit, so the 64-bit product cannot overflow on a long exponent.
      if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    }
    // Hex digits that run to the end of the text are taken as a signed pattern, so $FFFFFFFF is
    // -1. With more text after them they go through the range check below, which refuses that
    // value.
    if (at == t.size()) {  // the bare 32-bit pattern
      auto pattern = static_cast<std::uint32_t>(minus ? 0 - magnitude : magnitude);
      return static_cast<std::int32_t>(pattern);
    }
  } else {
    for (; at < t.size() && IsDigit(t[at]); ++at) {
      magnitude = magnitude * 10 + static_cast<std::uint64_t>(t[at] - '0');
      if (magnitude > 0xFFFFFFFFu) return std::nullopt;
    }
  }
  if (magnitude > (minus ? 0x80000000u : 0x7FFFFFFFu)) return std::nullopt;
  return minus ? -static_cast<std::int64_t>(magnitude) : static_cast<std::int64_t>(magnitude);
}

std::string RoundedDigits(std::string digits, int& exponent, int keep) {
  // Needs more than keep digits. Keeping 0 digits can still round up: "5..." becomes "1" with the
  // exponent one higher. A carry through all nines does the same, so "996..." kept to 2 is also
  // "1", and the caller fills in the zeros.
  if (keep < 0) return "";
  bool up = digits[static_cast<std::size_t>(keep)] >= '5';
  digits.resize(static_cast<std::size_t>(keep));
  if (!up) return digits;
  for (int i = keep - 1; i >= 0; --i) {
    char& c = digits[static_cast<std::size_t>(i)];
    if (c != '9') {
      ++c;
      return digits;
    }
    c = '0';
  }
  ++exponent;
  return "1";
}

}  // namespace

Reading ReadNumber(const std::string& t) {
  const Reading invalid{false, Real6{}, 0};
  std::size_t at = 0;
  if (t.empty()) return invalid;
  bool minus = t[0] == '-';
  if (t[0] == ' ' || t[0] == '+' || t[0] == '-') ++at;

  Real6 v{};
  int integerDigits = 0;
  int fractionDigits = 0;
  bool point = false;
  for (; at < t.size(); ++at) {
    if (!point && t[at] == '.') {
      point = true;
      continue;
    }
    if (!IsDigit(t[at])) break;
    real6_model::Outcome ten = real6_model::Mul(v, FromLongint(10));
    if (ten.stop != 0) return invalid;
    real6_model::Outcome sum = real6_model::Add(ten.value, FromLongint(t[at] - '0'));
    if (sum.stop != 0) return invalid;
    v = sum.value;
    (point ? fractionDigits : integerDigits)++;
  }
  // ".5" passes because of its point, while a text with neither a digit nor a point is refused.
  if (integerDigits == 0 && !point) return invalid;

  std::int64_t n = -fractionDigits;
  if (at < t.size() && (t[at] == 'e' || t[at] == 'E')) {
    ++at;
    std::optional<std::int64_t> e = ReadExponent(t, at);
    if (!e || *e < -63 || *e > 63) return invalid;
    n += *e;
  }
  // Scale refuses powers beyond 38, so a smaller exponent is applied in two steps: -50 becomes -36
  // and then -14.
  if (n < -36) {
    std::optional<Real6> first = Scale(v, -36);
    if (!first) return invalid;
    v = *first;
    n += 36;
  }
  std::optional<Real6> scaled = Scale(v, static_cast<int>(n));
  if (!scaled) return invalid;
  v = *scaled;
  // A zero gets no sign bit, so "-0" reads as plain zero.
  if (minus && !v.IsZero()) v.bytes[5] |= 0x80;
  return Reading{true, v, static_cast<int>(t.size() - at)};
}

namespace {

// Twelve digits and the exponent.
std::string DigitsOf(Real6 v, int& exponent) {
  exponent = 0;
  if (v.IsZero()) return std::string(12, '0');
  // 77/256 is close to log10(2), so this estimates the decimal exponent from the binary one. It
  // can be one too high: 8 has exponent byte 132, which gives 1, and the step below turns 0.8 back
  // into 8 with exponent 0.
  exponent = static_cast<int>(std::floor((77.0 * (v.Exponent() - 128) + 5) / 256.0));
  // Scale goes no further than 10^38; the multiplication by ten below makes up for the missing
  // step.
  if (exponent == -39) exponent = -38;
  Real6 m = v;
  m.bytes[5] &= 0x7F;
  m = *Scale(m, -exponent);
  if (m.Exponent() < 129) {
    m = real6_model::Mul(m, FromLongint(10)).value;
    --exponent;
  }
  // m × 10^11, cut off: the significand times 10^11 over the power of two.
  Real6 unit = m;
  std::uint64_t significand = 0;
  for (int i = 5; i >= 1; --i) significand = significand << 8 | unit.bytes[static_cast<unsigned>(i)];
  significand = (significand & ((std::uint64_t{1} << 39) - 1)) | std::uint64_t{1} << 39;
  Wide scaled = static_cast<Wide>(significand) * 100000000000ull;
  // The significand has 39 fraction bits and exponent byte 129 stands for 1 to 2, so 1 is shifted
  // by 39 and gives exactly 10^11, twelve digits.
  scaled >>= (168 - m.Exponent());
  std::string digits;
  for (; scaled != 0; scaled /= 10) digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(scaled % 10)));
  // A scaled value of ten or more gives a thirteenth digit, which is dropped without rounding.
  if (digits.size() > 12) {
    digits.resize(12);
    ++exponent;
  }
  return digits;
}

}  // namespace

std::string Digits(Real6 v) {
  int exponent = 0;
  std::string digits = DigitsOf(v, exponent);
  return digits + "e" + std::to_string(exponent);
}

std::string Write(Real6 v, int d) {
  d = std::max(-11, std::min(11, d));
  int e = 0;
  std::string digits = DigitsOf(v, e);
  bool minus = v.IsNegative();  // the sign bit, a zero's too
  std::size_t next = 0;
  auto take = [&](int count) {
    std::string out;
    for (int i = 0; i < count; ++i) out += next < digits.size() ? digits[next++] : '0';
    return out;
  };
  if (d < 0) {
    digits = RoundedDigits(digits, e, -d);
    std::string out = minus ? "-" : " ";
    out += take(1);
    if (-d > 1) {
      out += '.';
      out += take(-d - 1);
    }
    char tail[16];
    std::snprintf(tail, sizeof tail, "E%c%02d", e < 0 ? '-' : '+', std::abs(e));
    return out + tail;
  }
  // The e + 1 integer digits and d decimals are kept, but never more than 11 of the twelve.
  // Rounding may raise e, so the layout below must use the new value: 0.5 with no decimals becomes
  // "1" with e = 0.
  digits = RoundedDigits(digits, e, std::min(d + e + 1, 11));
  std::string out = minus ? "-" : "";
  out += e < 0 ? "0" : take(e + 1);
  if (d > 0) {
    int zeros = e < 0 ? std::min(d, -e - 1) : 0;
    out += '.';
    out.append(static_cast<std::size_t>(zeros), '0');
    out += take(d - zeros);
  }
  return out;
}

}  // namespace umova::decimal_model
