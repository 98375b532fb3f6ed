// The write statements: items that place characters in an output stream's buffer, and the
// ends that close a statement.
//
// A write statement is one or more items (WriteText, WriteChar, WriteReal) on one stream,
// closed by EndLine or EndWrite. While IoStatus is non-zero every operation here does nothing;
// a stream not in ModeOutput gets 105. The buffer goes to transferFn whenever it fills, and a
// statement that succeeds ends with one call of flushFn (when the stream has one).
#pragma once

#include <cstdint>

#include "runtime/real6/real6.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

namespace umova::text {

// The primitives under the items. Place n blanks, or the n bytes at `bytes`, in the buffer.
// A transfer that fails in the middle is stored in IoStatus and the rest still goes into the
// emptied buffer. Return false when refused (IoStatus already set, or not in ModeOutput).
bool WriteBlanks(TextStream& stream, int n);
bool WriteBytes(TextStream& stream, const std::uint8_t* bytes, int n);

// The text right-aligned in a field of `width`: blanks in front, never cut. An empty text
// with a width of 0 or less touches nothing, not even the mode.
void WriteText(TextStream& stream, const Text& text, std::int16_t width);

// One character right-aligned in `width`.
void WriteChar(TextStream& stream, std::uint8_t character, std::int16_t width);

// A real right-aligned in `width`: `decimals` >= 0 the fixed form with that many decimals; a
// negative `decimals` the scientific form with as many digits as the width holds
// (max(width - 6, 2), at most 11).
void WriteReal(TextStream& stream, real6::Real6 value, std::int16_t width, std::int16_t decimals);

// End a write statement with a line end (CR LF), or without one.
void EndLine(TextStream& stream);
void EndWrite(TextStream& stream);

}  // namespace umova::text
