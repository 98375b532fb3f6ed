// The machine's screen as a renderer takes it, for the front ends that render it (a terminal,
// a web page's terminal).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/terminal/renderer.h"

namespace umova::terminal {

// Video memory of the segment shown, in the screen's shape, and the CRT controller's cursor.
ScreenPicture MachinePicture();

// Tells the renderer when the bytes the console put on the screen drew something (any byte but
// BEL, BS, LF and CR). Video memory is what is shown; drawing ends the start-up picture even
// where a cell looks as before.
void NoteDrawing(TerminalRenderer& renderer, const std::uint8_t* bytes, std::size_t count);

}  // namespace umova::terminal
