/*
 * Scans terminal input for the first ESC that begins a cursor report, either complete or cut off
 * by the end of the bytes. At each ESC the bracket and two numbers are matched in turn, and a
 * mismatch moves the scan on. Row and column are set only for a complete report.
 */
#include "platform/terminal/cursor_report.h"

namespace umova::terminal {

namespace {

constexpr int MaxDigits = 5;

enum class Match { Yes, Incomplete, No };

// Reads a number of 1 to MaxDigits digits at *at, followed by `terminator`.
Match Number(const std::uint8_t* bytes, std::size_t count, std::size_t* at, char terminator,
             int* value) {
  int digits = 0;
  *value = 0;
  for (; *at < count; ++*at) {
    std::uint8_t b = bytes[*at];
    // A sixth digit falls through to No, so the value stays at most 99999.
    if (b >= '0' && b <= '9' && digits < MaxDigits) {
      *value = *value * 10 + (b - '0');
      ++digits;
    } else if (b == static_cast<std::uint8_t>(terminator) && digits > 0) {
      ++*at;
      return Match::Yes;
    } else {
      return Match::No;
    }
  }
  return Match::Incomplete;
}

Match ReportAt(const std::uint8_t* bytes, std::size_t count, std::size_t at, std::size_t* end,
               int* row, int* column) {
  if (++at == count) return Match::Incomplete;
  if (bytes[at++] != '[') return Match::No;
  Match m = Number(bytes, count, &at, ';', row);
  if (m != Match::Yes) return m;
  m = Number(bytes, count, &at, 'R', column);
  if (m != Match::Yes) return m;
  *end = at;
  return Match::Yes;
}

}  // namespace

CursorReportScan FindCursorReport(const std::uint8_t* bytes, std::size_t count, std::size_t* start,
                                  std::size_t* end, int* row, int* column) {
  for (std::size_t at = 0; at < count; ++at) {
    if (bytes[at] != 0x1B) continue;
    int r = 0, c = 0;
    // ESC [ 5 ; 10 R gives r 5 and c 10, stored as row 4 and column 9.
    switch (ReportAt(bytes, count, at, end, &r, &c)) {
      case Match::Yes:
        *start = at;
        *row = r > 0 ? r - 1 : 0;
        *column = c > 0 ? c - 1 : 0;
        return CursorReportScan::Found;
      // The match ran to the last byte, so no later ESC is left to try.
      case Match::Incomplete:
        *start = at;
        return CursorReportScan::Partial;
      case Match::No:
        break;
    }
  }
  return CursorReportScan::None;
}

}  // namespace umova::terminal
