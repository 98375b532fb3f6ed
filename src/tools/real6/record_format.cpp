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
  std::size_t field = std::max(static_cast<std::size_t>(width_), umova::RealTextCapacity);
  char* at = out.Reserve(field + 1);
  char* end = umova::RealToChars(at, at + field, value, width_, decimals_).ptr;
  *end++ = '\n';
  out.Commit(end);
}

}  // namespace umova::converter
