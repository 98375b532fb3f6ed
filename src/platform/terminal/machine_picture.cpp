/*
 * Builds the renderer's picture from the machine's current video state, and scans console output
 * for the first byte that draws.
 */
#include "platform/terminal/machine_picture.h"

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"

namespace umova::terminal {

ScreenPicture MachinePicture() {
  const pc::ScreenShape shape = pc::CurrentScreenShape();
  // Keeps the divisions below from dividing by zero.
  const int columns = shape.columns == 0 ? 1 : shape.columns;
  const std::uint16_t location = pc::CrtCursorLocation();
  // With 80 columns, location 165 is row 2, column 5.
  return ScreenPicture{pc::VideoMemory(shape.segment), columns, shape.rows, location / columns,
                       location % columns};
}

void NoteDrawing(TerminalRenderer& renderer, const std::uint8_t* bytes, std::size_t count) {
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint8_t b = bytes[i];
    if (b != 0x07 && b != 0x08 && b != 0x0A && b != 0x0D) {
      // One drawing byte settles it for the whole run.
      renderer.NoteChange();
      return;
    }
  }
}

}  // namespace umova::terminal
