// The six-byte real of umova, for other programs: its bytes, its arithmetic and functions, its
// decimal text, and its exact conversions to and from IEEE double.
//
// A six-byte real is six bytes, byte 0 first, as it lies in memory and in data files:
//   byte 0      the exponent E, biased by 129; E = 0 means zero, whatever the other bytes hold
//   bytes 1..5  a 40-bit field, byte 1 least significant; bit 7 of byte 5 is the sign
//               (1 = negative), the other 39 bits are the fraction F below an implied leading 1
// Its value is (-1)^sign * 2^(E - 129) * (1 + F / 2^39): magnitudes from 2^-128 (about
// 2.9E-39) to 2^127 - 2^87 (about 1.7E38), 40 significant bits (about 12 decimal digits); no
// infinity, no not-a-number, no negative zero. 1.0 is 81 00 00 00 00 00, -2.0 is
// 82 00 00 00 00 80, 0.1 is 7D CD CC CC CC 4C.
//
// Every result is umova's own to the last bit: rounded to nearest, halves away from zero,
// judged on an 8-bit guard byte below the 40-bit significand, and a result whose magnitude
// rounds below 2^-128 is zero without any report. Nothing here ends the calling process or
// throws for a value: overflow, a zero divisor and a result out of range come back as a
// Status beside the value. Only the functions that return a std::string can throw, and only
// std::bad_alloc. Nothing keeps state; every function may be called from any thread.
//
// Needs C++17. Link the CMake target umova::real6 (find_package(umova)), or with pkg-config
// the package umova-real6. The version is in <umova/version.h>, included here.
#pragma once

#include <array>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "umova/version.h"

// What the library gives other programs: a shared library exports these names and hides
// every other one of its own.
#if defined(__GNUC__)
#define UMOVA_REAL6_API __attribute__((visibility("default")))
#else
#define UMOVA_REAL6_API
#endif

namespace umova {

// The six bytes of a value, byte 0 (the exponent) first.
using Real6Bytes = std::array<std::uint8_t, 6>;

// A six-byte real. Any six bytes are a value; those with byte 0 zero are all zero. The
// operations take them as zero but, like the program, may hand such bytes back unchanged
// (x + y with y zero is x, byte for byte).
//
// A value holds its six bytes as one 64-bit integer, so that it is passed and returned in a
// register: its object is 8 bytes, not 6, and is not the bytes of a record. The bytes are what
// FromBytes takes and Bytes gives (and, for whole arrays of records, the functions below).
class Real6 {
 public:
  constexpr Real6() = default;  // zero: six zero bytes

  static constexpr Real6 FromBytes(const Real6Bytes& b) {
    return FromBits(std::uint64_t{b[0]} | std::uint64_t{b[1]} << 8 | std::uint64_t{b[2]} << 16 |
                    std::uint64_t{b[3]} << 24 | std::uint64_t{b[4]} << 32 |
                    std::uint64_t{b[5]} << 40);
  }
  constexpr Real6Bytes Bytes() const {
    return Real6Bytes{Byte(0), Byte(1), Byte(2), Byte(3), Byte(4), Byte(5)};
  }

  // The six bytes as one integer on every machine, whatever its byte order: byte i in bits
  // 8i to 8i + 7, so byte 0 (the exponent) lowest and the sign in bit 47; bits 48 to 63 are
  // zero (FromBits ignores them).
  static constexpr Real6 FromBits(std::uint64_t bits) {
    Real6 value;
    value.bits_ = bits & 0xFFFFFFFFFFFF;
    return value;
  }
  constexpr std::uint64_t Bits() const { return bits_; }

  constexpr bool IsZero() const { return (bits_ & 0xFF) == 0; }
  // A zero is never negative, whatever its sign bit holds.
  constexpr bool IsNegative() const { return !IsZero() && (bits_ >> 47) != 0; }

 private:
  constexpr std::uint8_t Byte(int i) const { return static_cast<std::uint8_t>(bits_ >> (8 * i)); }

  std::uint64_t bits_ = 0;
};

// How an operation went. Each number is umova's run-time error number for the same condition,
// for a caller that reproduces the program's stops.
enum class Status : std::uint8_t {
  Ok = 0,
  InvalidNumber = 106,   // a text that is not a number as umova reads one (TextsToRecords)
  DivisionByZero = 200,  // the divisor is zero
  Overflow = 205,        // the rounded magnitude reaches 2^127; for FromDouble, an infinity too
  Invalid = 207,         // an integer out of the 32-bit range, the root of a negative value,
                         // a double that is not a number
};

// A value and how it went; the value is zero when the status is not Ok. Like a value, both
// results are returned in registers.
struct Real6Result {
  Real6 value;
  Status status;
};

// A 32-bit integer and how it went; the integer is 0 when the status is not Ok.
struct IntegerResult {
  std::int32_t value;
  Status status;
};

// ---- Arithmetic ------------------------------------------------------------------------------

// a + b and a - b. A zero operand gives the other operand's bytes unchanged (for a - b, b's
// with the sign bit inverted). An operand 41 or more binary places below the other is ignored,
// and bits shifted below the guard byte are lost before a difference is taken, so a difference
// can lie one unit in the last place from the exactly rounded one. Overflow.
UMOVA_REAL6_API Real6Result Add(Real6 a, Real6 b);
UMOVA_REAL6_API Real6Result Sub(Real6 a, Real6 b);

// a * b, a * a and a / b: the exact result rounded. Div: DivisionByZero for any zero divisor,
// looked at first (0 / 0 too). Overflow.
UMOVA_REAL6_API Real6Result Mul(Real6 a, Real6 b);
UMOVA_REAL6_API Real6Result Sqr(Real6 a);
UMOVA_REAL6_API Real6Result Div(Real6 a, Real6 b);

// ---- Comparison ------------------------------------------------------------------------------

enum class Order { Less, Equal, Greater };

// The numeric order of a and b: every zero equals every other zero, whatever their other
// bytes hold, the sign bit included; other values are equal when their bytes are.
UMOVA_REAL6_API Order Compare(Real6 a, Real6 b);

inline bool operator==(Real6 a, Real6 b) { return Compare(a, b) == Order::Equal; }
inline bool operator!=(Real6 a, Real6 b) { return Compare(a, b) != Order::Equal; }
inline bool operator<(Real6 a, Real6 b) { return Compare(a, b) == Order::Less; }
inline bool operator<=(Real6 a, Real6 b) { return Compare(a, b) != Order::Greater; }
inline bool operator>(Real6 a, Real6 b) { return Compare(a, b) == Order::Greater; }
inline bool operator>=(Real6 a, Real6 b) { return Compare(a, b) != Order::Less; }

// ---- Integers and parts ----------------------------------------------------------------------

// n exactly, for every 32-bit n.
UMOVA_REAL6_API Real6 FromInteger(std::int32_t n);

// a toward zero (Trunc; -2.7 gives -2) or to the nearest integer, halves away from zero
// (Round; 2.5 gives 3, -2.5 gives -3). Invalid when that integer lies outside
// -2^31 ... 2^31 - 1.
UMOVA_REAL6_API IntegerResult Trunc(Real6 a);
UMOVA_REAL6_API IntegerResult Round(Real6 a);

// The integer part of a, toward zero (Int(-2.5) is -2.0), and a - Int(a) (Frac(-2.5) is -0.5).
// Never fail.
UMOVA_REAL6_API Real6 Int(Real6 a);
UMOVA_REAL6_API Real6 Frac(Real6 a);

// ---- Functions -------------------------------------------------------------------------------

// Sine and cosine of x in radians; they never fail. The argument is reduced with the stored
// 2pi (83 21 A2 DA 0F 49), so both are exactly 0 from |x| >= 2^39 * 2pi (about 3.454E12) on.
// Below 2^-21 the sine is x itself. The cosine is the sine of pi/2 - x and so not symmetric to
// the last bit; cos 0 is 0.999999999994543 (80 FA FF FF FF 7F), not 1.
UMOVA_REAL6_API Real6 Sin(Real6 x);
UMOVA_REAL6_API Real6 Cos(Real6 x);

// e^x. Overflow from |x| >= 88.029691931209526956 (87 E3 C7 33 0F 30) on, for a negative x
// as for a positive one (the program's exponential stops there too).
UMOVA_REAL6_API Real6Result Exp(Real6 x);

// The square root, exactly rounded. Invalid for a negative a.
UMOVA_REAL6_API Real6Result Sqrt(Real6 a);

// ---- IEEE double -----------------------------------------------------------------------------

// The value of a as a double, exactly: every six-byte value is a double. Every zero gives +0.0.
UMOVA_REAL6_API double ToDouble(Real6 a);

// x rounded to the 40 significant bits of a six-byte real, halves away from zero (judged on
// the bits below the 40th): the nearest value, and of two equally near the one of larger
// magnitude. FromDouble(ToDouble(a)) so gives back the bytes of every a that is not zero (six
// zero bytes for a zero). Overflow when the rounded magnitude reaches 2^127, and for an
// infinity of either sign; a magnitude that rounds below 2^-128 gives zero (status Ok), and
// so does -0.0; Invalid for a not-a-number.
UMOVA_REAL6_API Real6Result FromDouble(double x);

// ---- Decimal text ----------------------------------------------------------------------------

// What TextToReal read.
struct TextToRealResult {
  Real6 value;       // zero unless valid
  bool valid;
  std::size_t used;  // how many characters of the text's front the number took; 0 if not valid
};

// Reads a number from the front of `text` as umova reads a typed number: one optional blank,
// "+" or "-"; digits with at most one "." (at least a digit or the point: "." alone is 0);
// and an optional "E" or "e" with an exponent from -63 to 63, signed decimal or "$" and
// hexadecimal ("1e$A" is 1E10). The number ends before the first character that does not fit
// these forms ("1.5x" uses 3 characters); a text that the program takes as input is one the
// number uses whole (used == text.size()).
//
// What follows the number can decide what its front means, so the first `used` characters are
// not always a number by themselves and must not be read again on their own: an "E" or "e"
// with no digits behind it is an exponent of 0 when any character follows it and not valid at
// the text's end, and a "+", "-" or "$" after the letter likewise. "4e " is valid with 2
// characters used, while "4e" alone is not valid; "4e+x" uses 3, "4e+" is not valid.
//
// Not valid: a text that does not begin with such a number; digits that, read as one
// integer, exceed the largest value (so "1." followed by 40 digits); a point and exponent
// that ask for a scaling by more than 10^38 or less than 10^-74 ("1e63", "0e39"); a value that
// overflows ("2e38"). A value below 2^-128 is zero and valid. The value is built from the
// six-byte arithmetic step by step and is not always the nearest one: "1E20" and "1.0E20" lie
// one unit apart. At most the text's first 255 characters are looked at, as the program's
// texts hold no more: in a longer text, a number that reaches the 255th character is not valid.
UMOVA_REAL6_API TextToRealResult TextToReal(std::string_view text);

// The longest text of a number (the fixed form of the largest value with 11 decimals);
// a field is max(width, the text's length) characters.
inline constexpr std::size_t RealTextCapacity = 52;

// `value` as umova writes a number in a field of `width` characters with `decimals` decimals.
//
// decimals >= 0: the fixed form, [-]digits[.decimals]; more than 11 decimals are taken as 11.
// decimals < 0, none given: the scientific form, a blank or "-", then d.dddE+dd or d.dddE-dd
// with max(width - 6, 2) significant digits, at most 11; the default width of 17 gives the
// full form " 1.0000000000E+00". At most 11 significant digits are written, rounded on the
// first digit left out alone; further digit positions are zeros. The sign bit alone decides
// the "-": a negative value keeps it when every digit written is 0 (-1E-9 with 8 decimals is
// "-0.00000000"), and a zero whose sign bit is set, which no operation gives, has it too.
//
// The text stands at the right of the field, blanks in front of it; a width never cuts it.
// width and decimals are first limited to -32768 ... 32767, as the program holds them.
UMOVA_REAL6_API std::string RealToText(Real6 value, int width = 17, int decimals = -1);

// The same into [first, last), as std::to_chars: ptr is one past the last character written,
// or last with ec = std::errc::value_too_large (the contents of the range are then unspecified)
// when the field does not fit.
UMOVA_REAL6_API std::to_chars_result RealToChars(char* first, char* last, Real6 value,
                                                 int width = 17, int decimals = -1);

// ---- Whole arrays of records -----------------------------------------------------------------
//
// Programs that read and write data files convert many values at once. A record is the six
// bytes of a value, byte 0 first; `count` records lie one after the other at `records`
// (6 * count bytes, in any alignment). Each function gives every value what its single form
// gives it, in a loop kept tight for the compiler.

// Each record's value as a double, exactly (ToDouble).
UMOVA_REAL6_API void RecordsToDoubles(const std::uint8_t* records, std::size_t count,
                                      double* values);

// How far a conversion of many values went: `done` of them converted, all when the status is
// Ok. Otherwise value number `done` (counted from 0) is the first that failed, with this
// status, and nothing is written for it or for those behind it.
struct ArrayResult {
  std::size_t done;
  Status status;
};

// Each double as a record, as FromDouble converts it; stops at the first that fails.
UMOVA_REAL6_API ArrayResult DoublesToRecords(const double* values, std::size_t count,
                                             std::uint8_t* records);

// Each text as a record, read as TextToReal reads it; every text must be one number, whole
// (used == size()), as the program takes a typed number. Stops at the first that is not, with
// InvalidNumber.
UMOVA_REAL6_API ArrayResult TextsToRecords(const std::string_view* texts, std::size_t count,
                                           std::uint8_t* records);

// How far RecordsToChars went: `done` records written, each field whole with its separator,
// and `ptr` one past the last character written.
struct RecordsToCharsResult {
  char* ptr;
  std::size_t done;
};

// Each record as RealToChars writes it, in a field of `width` with `decimals`, each field
// followed by `separator`, into [first, last): as many records as fit there whole (all when
// done == count); characters in [ptr, last) may have been written over.
UMOVA_REAL6_API RecordsToCharsResult RecordsToChars(char* first, char* last,
                                                    const std::uint8_t* records, std::size_t count,
                                                    int width = 17, int decimals = -1,
                                                    char separator = '\n');

}  // namespace umova
