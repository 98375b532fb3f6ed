/*
 * Builds the read statements from read steps that ScanInput feeds with buffered bytes; ReadChar
 * alone goes to the buffer directly. Failures are left in IoStatus, and a harmless value is
 * returned instead.
 */
#include "runtime/text/read_statements.h"

#include "runtime/decimal/decimal.h"
#include "runtime/text/control_codes.h"
#include "runtime/text/device_call.h"
#include "runtime/text/io_errors.h"
#include "runtime/text/io_status.h"
#include "runtime/text/read_steps.h"
#include "runtime/text/scan_input.h"

namespace umova::text {

using decimal::TextToReal;
using decimal::TextToRealResult;
using real6::Real6;

Real6 ReadReal(TextStream& stream) {
  NumberStep step;
  ScanInput(stream, step);
  if (step.TokenLength() == 0) return Real6{};
  TextToRealResult number = TextToReal(step.Token(), step.TokenLength());
  // Characters left behind the number make the whole token invalid, so 12x gives 0 and error 106,
  // not 12.
  if (!number.valid || number.left > 0) {
    IoStatus = InvalidNumber;
    return Real6{};
  }
  return number.value;
}

void SkipLine(TextStream& stream) {
  LineSkipStep step;
  if (ScanInput(stream, step) && stream.flushFn != nullptr) CallDevice(stream.flushFn, stream);
}

std::uint8_t ReadChar(TextStream& stream) {
  if (IoStatus != 0) return CtrlZ;
  if (stream.mode != ModeInput) {
    IoStatus = ReadFromNonInput;
    return CtrlZ;
  }
  if (!HasUnread(stream)) CallDevice(stream.transferFn, stream);
  // Tested again because the load may have failed or brought nothing; bufferPos must not move
  // then.
  if (!HasUnread(stream)) return CtrlZ;
  return stream.bufferPtr[stream.bufferPos++];
}

Text ReadText(TextStream& stream, std::uint8_t capacity) {
  TextStep step(capacity);
  ScanInput(stream, step);
  return step.Taken();
}

}  // namespace umova::text
