// The console device: the four device functions that ConsoleOpen puts into a stream. They
// always return 0 and never touch IoStatus.
#pragma once

#include <cstdint>

#include "runtime/text/text_stream.h"

namespace umova::console {

// An input stream gets ConsoleReadLine and ConsoleNoOp as flush; any other mode becomes
// ModeOutput with ConsoleWrite as transfer and flush. Both close with ConsoleNoOp.
std::uint16_t ConsoleOpen(text::TextStream& stream);

// Reads one edited line from the keyboard into the buffer, over what the previous line left
// there (which Ctrl-D and Ctrl-F recall): at most bufferSize - 2 characters, then CR LF when
// Enter ends it. Leaves bufferPos 0 and bufferEnd the line's length.
std::uint16_t ConsoleReadLine(text::TextStream& stream);

// Puts the waiting bytes on the screen at the cursor, empties the buffer, and acts on a
// pending break after the text is shown.
std::uint16_t ConsoleWrite(text::TextStream& stream);

std::uint16_t ConsoleNoOp(text::TextStream& stream);

}  // namespace umova::console
