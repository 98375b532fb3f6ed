// RealToText on arbitrary six-byte values and every D: the text is never longer than 52
// characters (17 in the scientific form) and always has the written form of a number:
//   fixed, D >= 0:       ["-"] digits ["." D digits]
//   scientific, D < 0:   (" " | "-") digit ["." k-1 digits] "E" ("+" | "-") digit digit
// with D limited to -11 ... 11 and k = -D.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "runtime/decimal/decimal.h"

namespace umova::fuzz {

using namespace decimal;
using namespace real6;

namespace {

bool IsDigit(std::uint8_t c) { return c >= '0' && c <= '9'; }

void Require(bool condition) {
  if (!condition) std::abort();
}

int Limit(int d) { return d < -11 ? -11 : (d > 11 ? 11 : d); }

void CheckFixed(const RealText& text, int decimals) {
  int at = 0;
  if (at < text.length && text.chars[at] == '-') ++at;
  int integerDigits = 0;
  while (at < text.length && IsDigit(text.chars[at])) ++at, ++integerDigits;
  Require(integerDigits >= 1);
  Require(integerDigits == 1 || text.chars[at - integerDigits] != '0');  // no leading zeros
  if (decimals == 0) {
    Require(at == text.length);
    return;
  }
  Require(at < text.length && text.chars[at] == '.');
  ++at;
  for (int i = 0; i < decimals; ++i, ++at) Require(at < text.length && IsDigit(text.chars[at]));
  Require(at == text.length);
}

void CheckScientific(const RealText& text, int digits) {
  int expected = 1 + 1 + (digits > 1 ? digits : 0) + 4;  // sign, digit, "." digits, E+dd
  Require(text.length == expected);
  Require(text.chars[0] == ' ' || text.chars[0] == '-');
  int at = 1;
  Require(IsDigit(text.chars[at++]));
  if (digits > 1) {
    Require(text.chars[at++] == '.');
    for (int i = 1; i < digits; ++i) Require(IsDigit(text.chars[at++]));
  }
  Require(text.chars[at++] == 'E');
  Require(text.chars[at] == '+' || text.chars[at] == '-');
  ++at;
  Require(IsDigit(text.chars[at]) && IsDigit(text.chars[at + 1]));
}

}  // namespace

int TestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size != 8) return -1;
  Real6 value = Real6::FromBytes(data[0], data[1], data[2], data[3], data[4], data[5]);
  auto d = static_cast<std::int16_t>(data[6] | (data[7] << 8));
  RealText text = RealToText(value, d);
  int limited = Limit(d);
  if (limited >= 0) {
    Require(text.length <= 52);
    CheckFixed(text, limited);
  } else {
    Require(text.length <= 17);
    CheckScientific(text, -limited);
  }
  return 0;
}

}  // namespace umova::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return umova::fuzz::TestOneInput(data, size);
}
