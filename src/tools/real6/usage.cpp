/*
 * Holds the converter's help and version texts as string literals built into the program. Both
 * functions return views of static storage, so the caller has nothing to free and the views stay
 * valid until the program ends. Each text brings its own final line end.
 */
#include "tools/real6/usage.h"

namespace umova::converter {

#ifndef UMOVA_VERSION
#error "UMOVA_VERSION must be defined by the build"
#endif

// The raw literal is written out as it stands, blanks and line breaks included, and a right
// parenthesis directly followed by a double quote would end it early. The examples must agree with
// the converting code: for 7D CD CC CC CC 4C the exponent byte is 125, so 168 - 125 = 43 bits lie
// below the binary point, and as the significand is odd the exact text has 43 decimals.
std::string_view HelpText() {
  return R"(Usage: real6 decode [--width N] [--decimals N | --exact] [BYTE...]
       real6 decode --binary [--width N] [--decimals N | --exact] [FILE...]
       real6 encode [--binary] [NUMBER...]

Converts the six-byte reals of umova: six bytes, byte 0 (the exponent) first, as they lie in
memory and in data files.

decode   writes each value on a line of its own, as umova writes a number.
         The BYTEs are hexadecimal, two digits a byte (a word of one digit is a byte too),
         as separate words or run together (810000000000); each six make one value.
         Without BYTEs, or with -, the bytes are read as words from standard input.
  --binary        read consecutive six-byte records from each FILE instead, or from standard
                  input without a FILE or with -
  --width N       the width of the field, blanks in front of a shorter text (default 17
                  for the scientific form, 0 with --decimals)
  --decimals N    the fixed form with N decimals, at most 11 (more are taken as 11)
                  Without --decimals, the scientific form: as many significant digits as
                  the width leaves after six characters (the sign, the point and E+dd),
                  at least 2 and at most 11. --width 12 gives 6 digits, " 3.33333E-01";
                  the default width of 17 gives all 11, " 3.3333333333E-01".
  --exact         the exact decimal value instead, with every digit

encode   writes the six bytes of each NUMBER, read as umova reads a typed number (5, -5, .5,
         5., 1e3, 1E+03, -.5e1, a hexadecimal exponent as in 1e$A), as hexadecimal bytes on a
         line. Without NUMBERs, or with -, the numbers are read as words from standard input.
  --binary        write six-byte records instead (never to a terminal)

  -h, --help      this text
  --version       the version

Exit status:
  0  every value converted
  1  a bad value: a word that is not hexadecimal bytes, bytes or a file that end inside a
     record, a text that is not a number or whose value is out of range; or input or output
     that failed. The values before it are written.
  2  a bad command line

Examples:
  $ real6 decode 81 00 00 00 00 00
   1.0000000000E+00
  $ real6 decode --width 12 --decimals 8 7F AB AA AA AA 2A
    0.33333333
  $ real6 decode --exact 7D CD CC CC CC 4C
  0.1000000000000227373675443232059478759765625
  $ real6 encode 3.99 -2
  82 C3 F5 28 5C 7F
  82 00 00 00 00 80
  $ real6 encode --binary 1.5 2 > data.dat
  $ real6 decode --binary --decimals 2 data.dat
  1.50
  2.00
  $ real6 encode 0.1 | real6 decode --exact
  0.1000000000000227373675443232059478759765625
)";
}

// UMOVA_VERSION has to be a quoted string literal, since the compiler joins it with its neighbours
// into one text; a bare number here would not compile.
std::string_view VersionText() { return "real6 (umova) " UMOVA_VERSION "\n"; }

}  // namespace umova::converter
