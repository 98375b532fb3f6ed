// The console: the text screen and the keyboard line editor behind StdInput and StdOutput.
#pragma once

#include "runtime/text/text_stream.h"

namespace umova::console {

// Takes the screen as it is (a graphics mode becomes 80 x 25 colour text), fills the console's
// state, measures the delay loop (up to two timer ticks), points interrupt 1Bh at OnBreakKey
// and binds and opens StdInput and StdOutput on the console device.
void InstallConsole();

// Blanks the window in CurrentAttribute and puts the cursor on its top-left cell. Does not
// touch the streams or look at a pending break.
void ClearScreen();

// Binds the stream to the console device (ModeClosed, the record's own 128-byte buffer, an
// empty name); it must then be opened. Nothing waiting in the stream is written: it is dropped.
void AttachConsole(text::TextStream& stream);

}  // namespace umova::console
