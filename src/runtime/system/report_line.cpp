/*
 * Copies a fixed-width template and overwrites its zeros in place, so the line's length never
 * varies.
 */
#include "runtime/system/report_line.h"

namespace umova::system {

namespace {

// FormatReportLine writes at columns 14, 21 and 26 of this text, so they must move with its
// wording.
constexpr char kTemplate[] = "Runtime error 000 at 0000:0000.\r\n";
static_assert(sizeof kTemplate - 1 == ReportLineLength);

void PutHex4(char* at, std::uint16_t value) {
  for (int i = 0; i < 4; ++i) {
    // Highest digit first: 0x1A2F is shifted by 12, 8, 4, 0.
    auto shift = static_cast<unsigned>(12 - 4 * i);
    at[i] = "0123456789ABCDEF"[(unsigned{value} >> shift) & 0xFu];
  }
}

}  // namespace

ReportLine FormatReportLine(std::uint16_t endCode, ErrorPlace place) {
  ReportLine line{};
  // Stops before the template's terminating zero, so chars is not a C string.
  for (int i = 0; i < ReportLineLength; ++i) line.chars[i] = kTemplate[i];
  unsigned number = endCode & 0xFFu;
  line.chars[14] = static_cast<char>('0' + number / 100);
  line.chars[15] = static_cast<char>('0' + number / 10 % 10);
  line.chars[16] = static_cast<char>('0' + number % 10);
  PutHex4(line.chars + 21, place.segment);
  PutHex4(line.chars + 26, place.offset);
  return line;
}

}  // namespace umova::system
