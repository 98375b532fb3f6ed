// The model keeps a value as sign, exponent byte and significand in a wide integer, and does
// every shift one bit at a time so that no step hides in a clever expression.
#include "runtime/real6/real6_model.h"

#include <cstdio>

namespace umova::real6_model {

namespace {

// Products of two 40-bit significands take 80 bits, and the numerator of a division takes 81. The
// keyword keeps pedantic builds from warning about the non-standard type.
__extension__ typedef unsigned __int128 Big;

// With a 40-bit m the value is m * 2^(e - 168), so 1 is e = 129 and m = 2^39.
struct Num {
  int e;     // exponent byte (may leave 1..255 during a computation)
  int sign;  // 0 or 1
  Big m;     // significand, 40 bits with its leading 1, or a work value
};

int Bit(Real6 a, int fieldBit) {  // bit of the 40-bit field, 0 = lowest bit of b1
  return (a.bytes[static_cast<unsigned>(1 + fieldBit / 8)] >> (fieldBit % 8)) & 1;
}

// The field's top bit holds the sign where the leading 1 would stand, so m starts from that
// implied 1. A zero has no such 1; callers must handle exponent byte 0 first.
Num Unpack(Real6 a) {
  Num n{a.bytes[0], Bit(a, 39), 1};
  for (int i = 38; i >= 0; --i) n.m = n.m * 2 + static_cast<Big>(Bit(a, i));
  return n;
}

// Writes just the low 39 bits, as the sign takes the place of the leading 1. The exponent is cut
// to a byte, so callers must already have brought it into 1..255.
Real6 Pack(int e, int sign, Big m) {  // m: 40-bit significand with its leading 1
  Real6 r{};
  r.bytes[0] = static_cast<std::uint8_t>(e);
  for (int i = 0; i < 39; ++i) {
    if (m % 2 == 1) r.bytes[static_cast<unsigned>(1 + i / 8)] |= static_cast<std::uint8_t>(1 << (i % 8));
    m /= 2;
  }
  if (sign) r.bytes[5] |= 0x80;
  return r;
}

Big Power(int k) {
  Big p = 1;
  for (int i = 0; i < k; ++i) p *= 2;
  return p;
}

Big Halve(Big v, int times) {
  for (int i = 0; i < times; ++i) v /= 2;
  return v;
}

// Rounding of a normalised work value, then the exponent limits.
Outcome RoundAndFinish(int e, int sign, Big w) {
  // w has 48 bits, the result's 40 and 8 more below them, so 128 is half a unit. If the carry
  // reaches 2^48, the bits under it are less than a unit and can be dropped by setting 2^47.
  w += 128;
  if (w >= Power(48)) {
    w = Power(47);
    e += 1;
  }
  // Too small a result becomes zero without a stop; too large a one stops with 205.
  if (e <= 0) return Outcome{Real6{}, 0};
  if (e >= 256) return Outcome{Real6{}, 205};
  return Outcome{Pack(e, sign, w / 256), 0};
}

}  // namespace

Outcome Add(Real6 a, Real6 b) {
  // A zero operand returns the other one byte for byte, without rounding. With two zeros the
  // result is a, including any nonzero bytes it carries.
  if (b.bytes[0] == 0) return Outcome{a, 0};
  if (a.bytes[0] == 0) return Outcome{b, 0};
  Real6 sBytes = a;
  Real6 lBytes = b;
  if (a.bytes[0] > b.bytes[0]) {
    sBytes = b;
    lBytes = a;
  }
  Num s = Unpack(sBytes);
  Num l = Unpack(lBytes);
  int d = l.e - s.e;
  // This cutoff shapes the result and is more than a shortcut. Taking the value just below 2^-40
  // from 1 gives 1 here, while carrying out the subtraction would give 1 - 2^-40.
  if (d >= 41) return Outcome{lBytes, 0};
  // Bits shifted out are dropped and leave no trace for the later rounding.
  Big sw = Halve(s.m * 256, d);
  Big lw = l.m * 256;
  int e = l.e;
  if (s.sign == l.sign) {
    Big sum = sw + lw;
    if (sum >= Power(48)) {
      sum /= 2;
      e += 1;
      if (e == 256) return Outcome{Real6{}, 205};
    }
    return RoundAndFinish(e, l.sign, sum);
  }
  Big diff;
  int sign;
  // The smaller exponent's operand can win only when the exponents are equal, since any shift
  // brings it below 2^47.
  if (lw > sw) {
    diff = lw - sw;
    sign = l.sign;
  } else if (sw > lw) {
    diff = sw - lw;
    sign = s.sign;
  } else {
    return Outcome{Real6{}, 0};
  }
  // Restores the leading 1 after cancellation. For 1 - (1 - 2^-40) the difference is 128, which
  // takes 40 doublings and brings the exponent from 129 to 89, exactly 2^-40.
  while (diff < Power(47)) {
    diff *= 2;
    e -= 1;
    if (e == 0) return Outcome{Real6{}, 0};
  }
  return RoundAndFinish(e, sign, diff);
}

Outcome Sub(Real6 a, Real6 b) {
  // Flipping the sign of a zero b does no harm, because Add looks at b's exponent byte first and
  // returns a.
  b.bytes[5] = static_cast<std::uint8_t>(b.bytes[5] ^ 0x80);
  return Add(a, b);
}

Outcome Mul(Real6 a, Real6 b) {
  if (a.bytes[0] == 0 || b.bytes[0] == 0) return Outcome{Real6{}, 0};
  Num x = Unpack(a);
  Num y = Unpack(b);
  Big product = 0;  // shift and add, lowest multiplier bit first
  Big addend = x.m;
  Big multiplier = y.m;
  while (multiplier > 0) {
    if (multiplier % 2 == 1) product += addend;
    addend *= 2;
    multiplier /= 2;
  }
  // The product lies between 2^78 and 2^80, so w lies between 2^46 and 2^48 and one doubling is
  // enough. The doubling brings in a 0, not the product bit that was cut off. For 1 * 1, w is 2^46
  // and e is 130, corrected to 2^47 and 129.
  Big w = Halve(product, 32);
  int e = x.e + y.e - 128;
  if (w < Power(47)) {
    w *= 2;
    e -= 1;
  }
  return RoundAndFinish(e, x.sign ^ y.sign, w);
}

Outcome Div(Real6 a, Real6 b) {
  // The divisor is tested first, so 0 / 0 also stops with 200.
  if (b.bytes[0] == 0) return Outcome{Real6{}, 200};
  if (a.bytes[0] == 0) return Outcome{Real6{}, 0};
  Num x = Unpack(a);
  Num y = Unpack(b);
  Big numerator = x.m * Power(41);
  Big q = 0;  // restoring long division, one quotient bit per step from bit 81 down
  Big r = 0;
  // The remainder is below y.m before each step, so after doubling it and adding a bit, one
  // subtraction is enough.
  for (int i = 81; i >= 0; --i) {
    r = r * 2 + (Halve(numerator, i) % 2);
    q *= 2;
    if (r >= y.m) {
      r -= y.m;
      q += 1;
    }
  }
  Big significand;
  Big roundingBit;
  int e;
  // The quotient has 42 bits when x.m >= y.m and 41 otherwise. In the longer case the bit below
  // the rounding bit is ignored. For 1 / 3 it has 41, and e = 129 - 130 + 128 = 127.
  if (q >= Power(41)) {
    significand = q / 4;
    roundingBit = (q / 2) % 2;
    e = x.e - y.e + 129;
  } else {
    significand = q / 2;
    roundingBit = q % 2;
    e = x.e - y.e + 128;
  }
  significand += roundingBit;
  if (significand == Power(40)) {
    significand = Power(39);
    e += 1;
  }
  if (e <= 0) return Outcome{Real6{}, 0};
  if (e >= 256) return Outcome{Real6{}, 205};
  return Outcome{Pack(e, x.sign ^ y.sign, significand), 0};
}

int Compare(Real6 a, Real6 b) {
  int sa = a.bytes[5] >> 7;
  int sb = b.bytes[5] >> 7;
  if (sa != sb) return sa ? -1 : 1;
  if (a.bytes[0] == 0 && b.bytes[0] == 0) return 0;
  // With equal signs the exponent byte weighs most, then b5 down to b1. This orders magnitudes, so
  // the result is reversed for negatives.
  static const unsigned order[6] = {0, 5, 4, 3, 2, 1};
  int result = 0;
  for (unsigned i : order) {
    if (a.bytes[i] != b.bytes[i]) {
      result = a.bytes[i] < b.bytes[i] ? -1 : 1;
      break;
    }
  }
  return sa ? -result : result;
}

Real6 FromLongint(std::int32_t n) {
  if (n == 0) return Real6{};
  // Widened before negation, because the magnitude of the least integer does not fit in 32 bits.
  Big magnitude = n < 0 ? static_cast<Big>(-static_cast<std::int64_t>(n)) : static_cast<Big>(n);
  int top = 0;
  while (Power(top + 1) <= magnitude) ++top;
  Big m = magnitude;
  // Moves the highest set bit up to bit 39. For 5, top is 2, m becomes 5 * 2^37 and the exponent
  // byte is 131.
  for (int i = top; i < 39; ++i) m *= 2;
  return Pack(129 + top, n < 0 ? 1 : 0, m);
}

namespace {

IntegerOutcome ToInteger(Real6 a, bool round) {
  if (a.bytes[0] == 0) return IntegerOutcome{0, 0};
  Num n = Unpack(a);
  // Magnitudes from 2^32 up are rejected here, which also keeps s at 8 or more below.
  if (n.e > 160) return IntegerOutcome{0, 207};
  // |a| = m / 2^(168 - e); with a half added: (2m + 2^(168-e)) / 2^(169-e).
  int s = 168 - n.e;
  Big numerator = n.m;
  if (round) {
    // For 2.5, s is 38 and the numerator 6 * 2^38, which gives 3 after 39 halvings. For tiny
    // values Power wraps to 0, and the magnitude is still 0 as it should be.
    numerator = n.m * 2 + Power(s);
    s += 1;
  }
  Big magnitude = Halve(numerator, s);
  // The negative side reaches one further, so a magnitude of 2^31 passes only with the sign set.
  if (n.sign == 1 && magnitude > Power(31)) return IntegerOutcome{0, 207};
  if (n.sign == 0 && magnitude > Power(31) - 1) return IntegerOutcome{0, 207};
  auto value = static_cast<std::int64_t>(magnitude);
  return IntegerOutcome{static_cast<std::int32_t>(n.sign ? -value : value), 0};
}

}  // namespace

IntegerOutcome Trunc(Real6 a) { return ToInteger(a, false); }
IntegerOutcome Round(Real6 a) { return ToInteger(a, true); }

Real6 Int(Real6 a) {
  int e = a.bytes[0];
  if (e >= 0xA8) return a;
  if (e <= 0x80) return Real6{};
  int kept = e - 129;
  // Keeps e - 129 fraction bits and clears those below. For 2.5 one is kept and bits 37 to 0 go,
  // leaving 2. The sign in bit 39 is never touched.
  for (int i = 38 - kept; i >= 0; --i) {
    a.bytes[static_cast<unsigned>(1 + i / 8)] &= static_cast<std::uint8_t>(~(1 << (i % 8)));
  }
  return a;
}

Real6 Frac(Real6 a) { return Sub(a, Int(a)).value; }

namespace {

const Real6 One = Real6::FromBytes(0x81, 0x00, 0x00, 0x00, 0x00, 0x00);
const Real6 TwoPi = Real6::FromBytes(0x83, 0x21, 0xA2, 0xDA, 0x0F, 0x49);
const Real6 Pi = Real6::FromBytes(0x82, 0x21, 0xA2, 0xDA, 0x0F, 0x49);
const Real6 HalfPi = Real6::FromBytes(0x81, 0x21, 0xA2, 0xDA, 0x0F, 0x49);
const Real6 MinusHalfPi = Real6::FromBytes(0x81, 0x21, 0xA2, 0xDA, 0x0F, 0xC9);
const Real6 Ln2 = Real6::FromBytes(0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31);
const Real6 Sqrt2 = Real6::FromBytes(0x81, 0xFB, 0x33, 0xF3, 0x04, 0x35);

Real6 Abs(Real6 a) {
  a.bytes[5] &= 0x7F;
  return a;
}

bool IsNegative(Real6 a) { return (a.bytes[5] & 0x80) != 0; }

}  // namespace

const Real6 SinTable[7] = {
    Real6::FromBytes(0x58, 0x9D, 0x39, 0x9F, 0x3F, 0xD7),
    Real6::FromBytes(0x60, 0x43, 0x9D, 0x30, 0x92, 0x30),
    Real6::FromBytes(0x67, 0xAA, 0x3F, 0x28, 0x32, 0xD7),
    Real6::FromBytes(0x6E, 0xB6, 0x2A, 0x1D, 0xEF, 0x38),
    Real6::FromBytes(0x74, 0x0D, 0xD0, 0x00, 0x0D, 0xD0),
    Real6::FromBytes(0x7A, 0x88, 0x88, 0x88, 0x88, 0x08),
    Real6::FromBytes(0x7E, 0xAB, 0xAA, 0xAA, 0xAA, 0xAA),
};

const Real6 ExpTable[8] = {
    Real6::FromBytes(0x6D, 0x2E, 0x1D, 0x11, 0x60, 0x31),
    Real6::FromBytes(0x70, 0x46, 0x2C, 0xFE, 0xE5, 0x7F),
    Real6::FromBytes(0x74, 0x36, 0x7C, 0x89, 0x84, 0x21),
    Real6::FromBytes(0x77, 0x53, 0x3C, 0xFF, 0xC3, 0x2E),
    Real6::FromBytes(0x7A, 0xD2, 0x7D, 0x5B, 0x95, 0x1D),
    Real6::FromBytes(0x7C, 0x25, 0xB8, 0x46, 0x58, 0x63),
    Real6::FromBytes(0x7E, 0x16, 0xFC, 0xEF, 0xFD, 0x75),
    Real6::FromBytes(0x80, 0xD2, 0xF7, 0x17, 0x72, 0x31),
};

// Horner's scheme from the highest power down, with an implied constant term of 1. Each step
// rounds, so the order of operations decides the last bits. n must be at least 1, since c[0] is
// read before the loop.
Real6 Poly(Real6 t, const Real6* c, int n) {
  Real6 acc = Mul(c[0], t).value;
  for (int i = 1; i < n; ++i) {
    acc = Add(acc, c[i]).value;
    acc = Mul(acc, t).value;
  }
  return Add(acc, One).value;
}

Real6 OddPoly(Real6 x, const Real6* c, int n) {
  Real6 s = Mul(x, x).value;
  Real6 p = Poly(s, c, n);
  return Mul(p, x).value;
}

Real6 Sin(Real6 x) {
  if (x.bytes[0] < 0x6C) return x;
  // Folds the argument step by step: into one turn, then below pi with the sign remembered, then
  // to at most pi/2. For 100 this gives about 5.75, 2.61 and 0.53, and the result is -0.506.
  if (Compare(Abs(x), TwoPi) >= 0) x = Mul(Frac(Div(x, TwoPi).value), TwoPi).value;
  if (IsNegative(x)) x = Add(x, TwoPi).value;
  bool negate = false;
  if (Compare(x, Pi) >= 0) {
    negate = true;
    x = Sub(x, Pi).value;
  }
  if (Compare(x, HalfPi) >= 0) x = Sub(Pi, x).value;
  if (x.bytes[0] >= 0x6C) x = OddPoly(x, SinTable, 7);
  // A zero is left alone so that it never gets a sign bit.
  if (negate && x.bytes[0] != 0) x.bytes[5] ^= 0x80;
  return x;
}

Real6 Cos(Real6 x) {
  // Forms x - pi/2 and then flips its sign, which keeps the rounding of this one addition.
  Real6 t = Add(x, MinusHalfPi).value;
  if (t.bytes[0] != 0) t.bytes[5] ^= 0x80;
  return Sin(t);
}

Outcome Exp(Real6 x) {
  bool negative = IsNegative(x);
  Real6 a = Abs(x);
  Outcome z = Div(a, Ln2);
  // Exponent byte 0x88 means a quotient of 128 or more, beyond the range of the result.
  if (z.stop != 0 || z.value.bytes[0] >= 0x88) return Outcome{Real6{}, 205};
  int j = 0;
  if (z.value.bytes[0] != 0) {
    Real6 twice = z.value;
    twice.bytes[0] = static_cast<std::uint8_t>(twice.bytes[0] + 1);
    // Splits the quotient z into j / 2 + f with f at most 1/4 in magnitude. For x = 1, z is about
    // 1.443, j is 3 and f about -0.057; then 2^f * sqrt 2 * 2^1 gives 2.718. Doubling and halving
    // are done on the exponent byte, so they are exact.
    j = Round(twice).value;
  }
  Real6 h = FromLongint(j);
  if (h.bytes[0] != 0) h.bytes[0] = static_cast<std::uint8_t>(h.bytes[0] - 1);
  Real6 f = Sub(z.value, h).value;
  Real6 v = Poly(f, ExpTable, 8);
  if (j % 2 == 1) v = Mul(v, Sqrt2).value;
  int k = j / 2;
  // Catches quotients from 127 up to 128: at 127, v is 1 and k is 127, so 129 + 127 = 256 does not
  // fit.
  if (v.bytes[0] + k > 255) return Outcome{Real6{}, 205};
  v.bytes[0] = static_cast<std::uint8_t>(v.bytes[0] + k);
  if (negative) return Div(One, v);
  return Outcome{v, 0};
}

namespace {

// The greatest q with q * q <= n, by bisection.
Big FloorRoot(Big n) {
  Big low = 0;         // low * low <= n
  // The middle stays below 2^63, so its square fits in 128 bits.
  Big high = Power(63);  // high * high > n for every n the model meets
  while (high - low > 1) {
    Big middle = low + (high - low) / 2;
    if (middle * middle <= n) {
      low = middle;
    } else {
      high = middle;
    }
  }
  return low;
}

}  // namespace

Outcome Sqrt(Real6 a) {
  // Tested before the sign, so a zero with its sign bit set gives 0 and no stop.
  if (a.bytes[0] == 0) return Outcome{Real6{}, 0};
  if (IsNegative(a)) return Outcome{Real6{}, 207};
  Num n = Unpack(a);
  // a = m * 2^p with an even p, then sqrt(a) = sqrt(m * 4^k) * 2^(p/2 - k), the root taken
  // with 41 bits: 40 of the result and the one below them, which rounds.
  int p = n.e - 168;
  Big m = n.m;
  // Compared with 0 and not 1, because the remainder of a negative odd p is -1.
  if (p % 2 != 0) {
    m *= 2;
    p -= 1;
  }
  int k = 0;
  Big q = FloorRoot(m);
  while (q < Power(40)) {
    k += 1;
    m *= 4;
    q = FloorRoot(m);
  }
  Big significand = q / 2 + q % 2;
  // For 4, p is -37, made even as -38 with m = 2^40. Twenty steps bring the root to 2^40, so e =
  // -19 - 20 + 1 + 168 = 130, which is 2.
  int e = p / 2 - k + 1 + 168;
  if (significand == Power(40)) {
    significand = Power(39);
    e += 1;
  }
  return Outcome{Pack(e, 0, significand), 0};
}

std::string Show(Real6 a) {
  char text[80];
  std::snprintf(text, sizeof text, "Real6::FromBytes(0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X, 0x%02X)",
                a.bytes[0], a.bytes[1], a.bytes[2], a.bytes[3], a.bytes[4], a.bytes[5]);
  return text;
}

}  // namespace umova::real6_model

namespace umova::real6 {

// Stands in the namespace of Real6 because GoogleTest finds it by argument-dependent lookup.
void PrintTo(const Real6& a, std::ostream* os) { *os << real6_model::Show(a); }

}  // namespace umova::real6
