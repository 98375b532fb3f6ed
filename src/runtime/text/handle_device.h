// The handle device: a stream on an operating-system file handle.
//
// BindStream installs HandleOpen; HandleOpen installs the other functions. Each returns 0 or
// an error number: the operating system's error in the handle functions' own numbers
// (runtime/text/error_numbers.h) when its call failed, or 101 when a file would take no more
// bytes.
#pragma once

#include <cstdint>

#include "runtime/text/text_stream.h"

namespace umova::text {

// The empty name puts the stream on the inherited standard handles: 0 for input, 1 for output,
// without opening anything. A name is a path opened with open(2) (never handed to a shell):
// input reads the file, output creates or truncates it, append (ModeInOut) opens or creates it
// for reading and writing, drops one trailing Ctrl-Z byte and goes to its end. Both output
// modes end in ModeOutput; a handle on a character device is flushed at every statement's end
// (HandleCharWrite), any other is written only when its buffer fills and at close (HandleWrite).
// Named files get handles above 4, so that HandleClose closes them. On failure `handle` is
// 0 for input and 1 otherwise.
std::uint16_t HandleOpen(TextStream& stream);

// Loads up to bufferSize bytes; bufferEnd is the count, bufferPos 0. A failed read leaves the
// buffer empty, which reading sees as the end of input. A non-blocking descriptor with nothing
// to read is waited for.
std::uint16_t HandleRead(TextStream& stream);

// Write out the first bufferPos bytes and set bufferPos to 0 (first, so that a failed write
// is never repeated). The write is repeated until every byte is taken; a partial write, an
// interrupted call or a full non-blocking descriptor (waited for) is no failure. HandleWrite
// reports 101 when the file takes no more bytes: the write returns 0 or fails with ENOSPC,
// EDQUOT or EFBIG. HandleCharWrite does not judge the count: a device that takes nothing ends
// the write without an error.
std::uint16_t HandleWrite(TextStream& stream);
std::uint16_t HandleCharWrite(TextStream& stream);

// Closes the handle when it is above 4; the standard handles 0 to 4 are never closed.
std::uint16_t HandleClose(TextStream& stream);

}  // namespace umova::text
