/*
 * Connects a text stream to the console. ConsoleOpen stores the other functions in the stream
 * according to its mode, and ConsoleWrite drains the buffer to the screen.
 */
#include "runtime/console/console_device.h"

#include "platform/pc/pc.h"
#include "runtime/console/break_key.h"
#include "runtime/console/console_state.h"
#include "runtime/console/screen_output.h"

namespace umova::console {

using text::ModeInput;
using text::ModeOutput;
using text::StreamBufferSize;
using text::TextStream;

std::uint16_t ConsoleOpen(TextStream& stream) {
  if (stream.mode == ModeInput) {
    stream.transferFn = ConsoleReadLine;
    stream.flushFn = ConsoleNoOp;
  } else {
    stream.mode = ModeOutput;
    stream.transferFn = ConsoleWrite;
    stream.flushFn = ConsoleWrite;
  }
  stream.closeFn = ConsoleNoOp;
  return 0;
}

std::uint16_t ConsoleWrite(TextStream& stream) {
  std::uint16_t count = stream.bufferPos;
  // Cleared before anything is shown, so the buffer already counts as empty if PollBreak ends the
  // program.
  stream.bufferPos = 0;
  // Never more than the record's own buffer, whatever bufferPos says.
  if (count > StreamBufferSize) count = StreamBufferSize;
  if (count > 0) {
    if (Console.DirectWrites != 0) {
      PutRunDirect(stream.bufferPtr, count);
    } else {
      for (std::uint16_t i = 0; i < count; ++i) PutChar(stream.bufferPtr[i]);
    }
  }
  // Outside the count test, so a flush with nothing waiting still acts on a break.
  PollBreak();
  return 0;
}

std::uint16_t ConsoleNoOp(TextStream&) { return 0; }

}  // namespace umova::console
