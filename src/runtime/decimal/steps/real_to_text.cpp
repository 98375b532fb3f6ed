// The fixed form [-]digits[.decimals] and the scientific form (blank or -)d[.ddd]E±XX, written
// from at most eleven rounded digits; every position beyond them reads as "0".
#include "runtime/decimal/steps/real_to_text.h"

#include "runtime/decimal/decimal.h"

namespace umova::decimal {

namespace {

constexpr int MostDigits = 11;  // never more significant digits than this

// Appends characters to a text and hands out the digit string from its front, "0" once it is
// used up.
class TextBuilder {
 public:
  explicit TextBuilder(const DigitString& digits) : digits_(digits) {}

  void Put(char c) { text_.chars[text_.length++] = static_cast<std::uint8_t>(c); }
  void PutNextDigit() {
    Put(static_cast<char>('0' + (next_ < digits_.count ? digits_.digits[next_++] : 0)));
  }
  void PutNextDigits(int count) {
    for (int i = 0; i < count; ++i) PutNextDigit();
  }
  void PutZeros(int count) {
    for (int i = 0; i < count; ++i) Put('0');
  }
  const RealText& Text() const { return text_; }

 private:
  const DigitString& digits_;
  int next_ = 0;
  RealText text_{};
};

RealText FixedForm(Real6 v, const DigitString& s, int decimals) {
  TextBuilder out(s);
  // The sign bit alone decides, also for a zero and for digits that are all 0.
  if (v.IsNegative()) out.Put('-');
  if (s.exponent < 0) {
    out.Put('0');
  } else {
    out.PutNextDigits(s.exponent + 1);
  }
  if (decimals > 0) {
    out.Put('.');
    int leadingZeros = s.exponent < 0 ? -s.exponent - 1 : 0;
    if (leadingZeros > decimals) leadingZeros = decimals;
    out.PutZeros(leadingZeros);
    out.PutNextDigits(decimals - leadingZeros);
  }
  return out.Text();
}

RealText ScientificForm(Real6 v, const DigitString& s, int keep) {
  TextBuilder out(s);
  out.Put(v.IsNegative() ? '-' : ' ');
  out.PutNextDigit();
  if (keep > 1) {
    out.Put('.');
    out.PutNextDigits(keep - 1);
  }
  out.Put('E');
  out.Put(s.exponent < 0 ? '-' : '+');
  int magnitude = s.exponent < 0 ? -s.exponent : s.exponent;
  out.Put(static_cast<char>('0' + magnitude / 10));
  out.Put(static_cast<char>('0' + magnitude % 10));
  return out.Text();
}

}  // namespace

void RoundDigits(DigitString& s, int keep) {
  bool raise = s.digits[keep] >= 5;  // only this one digit decides
  s.count = static_cast<std::uint8_t>(keep);
  if (!raise) return;
  int i = keep - 1;
  for (; i >= 0 && s.digits[i] == 9; --i) s.digits[i] = 0;
  if (i >= 0) {
    s.digits[i] = static_cast<std::uint8_t>(s.digits[i] + 1);
    return;
  }
  // The carry ran out of the first digit (or there was no kept digit): the string is 1.
  s.digits[0] = 1;
  s.count = 1;
  s.exponent += 1;
}

RealText RealToText(Real6 value, std::int16_t d) {
  int decimals = d < -MostDigits ? -MostDigits : d > MostDigits ? MostDigits : d;
  DigitString s = RealDigits(value);
  if (decimals < 0) {
    RoundDigits(s, -decimals);
    return ScientificForm(value, s, -decimals);
  }
  int keep = decimals + s.exponent + 1;
  if (keep < 0) {
    s.count = 0;
  } else {
    RoundDigits(s, keep > MostDigits ? MostDigits : keep);
  }
  return FixedForm(value, s, decimals);
}

}  // namespace umova::decimal
