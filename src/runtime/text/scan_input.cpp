/*
 * Walks a stream's buffer for a read step, alternating between offering unread bytes and loading
 * more.
 */
#include "runtime/text/scan_input.h"

#include "runtime/text/device_call.h"
#include "runtime/text/io_errors.h"
#include "runtime/text/io_status.h"

namespace umova::text {

namespace {

// Offers the unread bytes and moves bufferPos behind those taken.
StepAnswer OfferUnread(TextStream& stream, ReadStep& step) {
  // HasUnread must hold here, or the subtraction could wrap: position 5 with end 3 would give
  // 65534.
  auto count = static_cast<std::uint16_t>(stream.bufferEnd - stream.bufferPos);
  StepOutcome outcome = step.Offer(stream.bufferPtr + stream.bufferPos, count);
  // Caps the step's count at what was offered, so bufferPos cannot pass bufferEnd.
  stream.bufferPos = static_cast<std::uint16_t>(
      stream.bufferPos + (outcome.taken < count ? outcome.taken : count));
  return outcome.answer;
}

}  // namespace

bool HasUnread(const TextStream& stream) {
  return stream.bufferPos < stream.bufferEnd && stream.bufferEnd <= stream.bufferSize;
}

bool ScanInput(TextStream& stream, ReadStep& step) {
  if (IoStatus != 0) return false;
  if (stream.mode != ModeInput) {
    IoStatus = ReadFromNonInput;
    return false;
  }
  if (HasUnread(stream) && OfferUnread(stream, step) == StepAnswer::Finished) return true;
  for (;;) {
    CallDevice(stream.transferFn, stream);
    // Without this exit, a step that keeps answering Continue would loop forever at the end of
    // input.
    if (!HasUnread(stream)) return true;  // the input has ended, or the load failed
    if (OfferUnread(stream, step) == StepAnswer::Finished) return true;
  }
}

}  // namespace umova::text
