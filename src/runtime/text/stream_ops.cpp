/*
 * Binds streams to names and moves them between closed and open. The device functions stored in
 * the record do the actual work, and their failures reach IoStatus through CallDevice. A stream
 * must be bound before it is opened, since binding sets the buffer and openFn.
 */
#include "runtime/text/stream_ops.h"

#include <cstring>

#include "runtime/text/device_call.h"
#include "runtime/text/handle_device.h"
#include "runtime/text/io_errors.h"
#include "runtime/text/io_status.h"

namespace umova::text {

namespace {

bool IsOpen(const TextStream& stream) {
  return stream.mode == ModeInput || stream.mode == ModeOutput;
}

void OpenInMode(TextStream& stream, std::uint16_t requested) {
  // Opening an open stream closes it first, which writes out waiting output before the positions
  // are reset.
  if (IsOpen(stream)) {
    CloseStream(stream);
  } else if (stream.mode != ModeClosed) {
    IoStatus = StreamNotBound;
    return;
  }
  // Set before the call because HandleOpen chooses the file flags by mode; it turns ModeInOut into
  // ModeOutput on success.
  stream.mode = requested;
  stream.bufferPos = 0;
  stream.bufferEnd = 0;
  if (CallDevice(stream.openFn, stream) != 0) stream.mode = ModeClosed;
}

}  // namespace

void BindStream(TextStream& stream, const Text& name) {
  stream.handle = 0;
  stream.mode = ModeClosed;
  stream.bufferSize = StreamBufferSize;
  stream.reserved = 0;
  stream.bufferPos = 0;
  stream.bufferEnd = 0;
  stream.bufferPtr = stream.buffer;
  stream.openFn = HandleOpen;
  stream.transferFn = nullptr;
  stream.flushFn = nullptr;
  stream.closeFn = nullptr;
  std::memset(stream.userData, 0, sizeof stream.userData);

  std::size_t n = 0;
  // Stops one short of StreamNameSize, so the fill below leaves at least one zero byte at the end.
  while (n < name.length && n < StreamNameSize - 1 && name.chars[n] != 0) {
    stream.name[n] = static_cast<char>(name.chars[n]);
    ++n;
  }
  std::memset(stream.name + n, 0, StreamNameSize - n);
}

void OpenForInput(TextStream& stream) { OpenInMode(stream, ModeInput); }
void OpenForOutput(TextStream& stream) { OpenInMode(stream, ModeOutput); }
void OpenForAppend(TextStream& stream) { OpenInMode(stream, ModeInOut); }

void CloseStream(TextStream& stream) {
  if (stream.mode == ModeInput) {
    CallDevice(stream.closeFn, stream);
  } else if (stream.mode == ModeOutput) {
    // Writes the bytes still in the buffer, which must happen while the handle is open.
    CallDevice(stream.transferFn, stream);
    CallDevice(stream.closeFn, stream);
  } else {
    IoStatus = StreamNotOpen;
    return;
  }
  stream.mode = ModeClosed;
}

}  // namespace umova::text
