/*
 * Turns values into lines of text directly inside the output's buffer: room is reserved, text and
 * line end are written there, and the commit takes up only what was used.
 */
#include "tools/real6/record_format.h"

#include <algorithm>
#include <cstddef>

#include "tools/real6/exact_decimal.h"

namespace umova::converter {

void RecordFormat::Write(umova::Real6 value, Output& out) const {
  if (exact_) {
    char* end = WriteExactDecimal(value, out.Reserve(ExactDecimalRoom + 1));
    *end++ = '\n';
    out.Commit(end);
    return;
  }
  // Even at width 0 the field has RealTextCapacity characters of room; the greatest width, 32767,
  // makes a line of 32768 bytes, within Reserve's limit of 65536.
  std::size_t field = std::max(static_cast<std::size_t>(width_), umova::RealTextCapacity);
  char* at = out.Reserve(field + 1);
  char* end = umova::RealToChars(at, at + field, value, width_, decimals_).ptr;
  *end++ = '\n';
  out.Commit(end);
}

void RecordFormat::WriteRecords(const std::uint8_t* records, std::size_t count,
                                Output& out) const {
  constexpr std::size_t RecordSize = 6;
  if (exact_) {
    for (std::size_t i = 0; i < count && !out.Failed(); ++i) {
      umova::Real6Bytes bytes;
      std::copy_n(records + i * RecordSize, RecordSize, bytes.begin());
      Write(umova::Real6::FromBytes(bytes), out);
    }
    return;
  }
  std::size_t line = std::max(static_cast<std::size_t>(width_), umova::RealTextCapacity) + 1;
  while (count > 0 && !out.Failed()) {
    char* at = out.Reserve(line);  // room for one line at least
    umova::RecordsToCharsResult r =
        umova::RecordsToChars(at, at + out.Room(), records, count, width_, decimals_, '\n');
    out.Commit(r.ptr);
    // Only the records that fitted are passed over, six bytes each; the next round starts at the
    // first one left.
    records += r.done * RecordSize;
    count -= r.done;
  }
}

}  // namespace umova::converter
