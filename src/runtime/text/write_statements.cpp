/*
 * Puts characters into a stream's buffer and hands the buffer to the device functions held in the
 * stream. The items work out their leading blanks and go through WriteBlanks and WriteBytes to
 * WriteRun, which checks IoStatus and the mode before Place fills the buffer. IoStatus is not part
 * of the stream, so an error left by one stream also stops output on the others until it is
 * cleared.
 */
#include "runtime/text/write_statements.h"

#include <cstring>

#include "runtime/decimal/decimal.h"
#include "runtime/text/device_call.h"
#include "runtime/text/io_errors.h"
#include "runtime/text/io_status.h"

namespace umova::text {

using decimal::FieldDecimals;
using decimal::RealText;
using decimal::RealToText;
using real6::Real6;

namespace {

constexpr std::uint8_t Blank = 0x20;

// Whether the stream takes output now; sets 105 for a stream not in ModeOutput.
bool AcceptsOutput(const TextStream& stream) {
  if (IoStatus != 0) return false;
  if (stream.mode != ModeOutput) {
    IoStatus = WriteToNonOutput;
    return false;
  }
  return true;
}

int FreeRoom(const TextStream& stream) {
  return stream.bufferPos < stream.bufferSize ? stream.bufferSize - stream.bufferPos : 0;
}

// Places n bytes, taken from `bytes` or blanks when it is null, emptying the buffer through
// transferFn each time it fills. A device that leaves no room ends the placing.
void Place(TextStream& stream, const std::uint8_t* bytes, int n) {
  // For 200 bytes and an empty 128-byte buffer, 128 are copied and transferred; if the device sets
  // bufferPos back to 0, the other 72 stay waiting in the buffer.
  while (n > 0) {
    if (FreeRoom(stream) == 0) {
      CallDevice(stream.transferFn, stream);
      // Without this return, a device that does not empty the buffer would keep the loop running
      // for ever.
      if (FreeRoom(stream) == 0) return;
    }
    int c = n < FreeRoom(stream) ? n : FreeRoom(stream);
    auto size = static_cast<std::size_t>(c);
    std::uint8_t* at = stream.bufferPtr + stream.bufferPos;
    if (bytes != nullptr) {
      std::memcpy(at, bytes, size);
      bytes += c;
    } else {
      std::memset(at, Blank, size);
    }
    stream.bufferPos = static_cast<std::uint16_t>(stream.bufferPos + c);
    n -= c;
    if (FreeRoom(stream) == 0) CallDevice(stream.transferFn, stream);
  }
}

bool WriteRun(TextStream& stream, const std::uint8_t* bytes, int n) {
  if (!AcceptsOutput(stream)) return false;
  // The result says only that the stream was accepted: a transfer that fails inside Place does not
  // change it.
  Place(stream, bytes, n);
  return true;
}

}  // namespace

bool WriteBlanks(TextStream& stream, int n) { return WriteRun(stream, nullptr, n); }

bool WriteBytes(TextStream& stream, const std::uint8_t* bytes, int n) {
  return WriteRun(stream, bytes, n);
}

void WriteText(TextStream& stream, const Text& text, std::int16_t width) {
  // The difference is an int, so a negative width cannot wrap. If the blanks are refused or their
  // transfer sets IoStatus, WriteBytes refuses the text as well.
  if (width - text.length > 0) WriteBlanks(stream, width - text.length);
  if (text.length != 0) WriteBytes(stream, text.chars, text.length);
}

void WriteChar(TextStream& stream, std::uint8_t character, std::int16_t width) {
  if (width - 1 > 0) WriteBlanks(stream, width - 1);
  WriteBytes(stream, &character, 1);
}

void WriteReal(TextStream& stream, Real6 value, std::int16_t width, std::int16_t decimals) {
  RealText text = RealToText(value, FieldDecimals(width, decimals));
  if (width - text.length > 0) WriteBlanks(stream, width - text.length);
  WriteBytes(stream, text.chars, text.length);
}

void EndLine(TextStream& stream) {
  static constexpr std::uint8_t LineEnd[] = {0x0D, 0x0A};
  if (WriteBytes(stream, LineEnd, 2) && stream.flushFn != nullptr) {
    CallDevice(stream.flushFn, stream);
  }
}

void EndWrite(TextStream& stream) {
  if (stream.flushFn != nullptr && IoStatus == 0) CallDevice(stream.flushFn, stream);
}

}  // namespace umova::text
