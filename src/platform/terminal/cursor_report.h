// Finding the terminal's answer to a cursor position request (ESC [ 6 n) among the bytes it
// sends: the answer is ESC [ row ; column R, and whatever else came is typed ahead.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::terminal {

enum class CursorReportScan {
  Found,    // an answer lies at [*start, *end); *row and *column are counted from 0
  Partial,  // no answer yet, but the bytes from *start on may begin one
  None,     // no answer, and none begins here
};

CursorReportScan FindCursorReport(const std::uint8_t* bytes, std::size_t count, std::size_t* start,
                                  std::size_t* end, int* row, int* column);

}  // namespace umova::terminal
