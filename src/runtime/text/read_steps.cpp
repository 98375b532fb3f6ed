/*
 * Decides byte by byte how much of the input each read step takes. The outcome's count tells
 * ScanInput how far to move bufferPos, and the phase, token or text kept in the step lets it go on
 * in the next load.
 */
#include "runtime/text/read_steps.h"

#include "runtime/text/control_codes.h"

namespace umova::text {

namespace {

constexpr std::uint8_t Blank = 0x20;

StepOutcome Finished(std::uint16_t taken) { return {taken, StepAnswer::Finished}; }
StepOutcome Continue(std::uint16_t taken) { return {taken, StepAnswer::Continue}; }

}  // namespace

StepOutcome NumberStep::Offer(const std::uint8_t* bytes, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    std::uint8_t byte = bytes[i];
    if (phase_ == Phase::Skipping) {
      if (byte == CtrlZ) return Finished(i);
      if (byte <= Blank) continue;
      phase_ = Phase::Collecting;
    } else if (byte <= Blank) {
      // The ending byte is not counted, so SkipLine still finds a CR that ended the number.
      return Finished(i);
    }
    token_[length_++] = byte;
    // The 64th byte is already stored, hence i + 1. Stopping here keeps length_ from running past
    // token_.
    if (length_ == NumberTokenSize) return Finished(static_cast<std::uint16_t>(i + 1));
  }
  return Continue(count);
}

StepOutcome LineSkipStep::Offer(const std::uint8_t* bytes, std::uint16_t count) {
  std::uint16_t i = 0;
  if (phase_ == Phase::BeforeCr) {
    for (;;) {
      if (i == count) return Continue(count);
      std::uint8_t byte = bytes[i];
      if (byte == CtrlZ) return Finished(i);
      ++i;
      if (byte == CarriageReturn) break;
    }
    phase_ = Phase::AfterCr;
    if (i == count) return Continue(count);
  }
  // In phase AfterCr this reads the first byte of a new load, so count must be above 0.
  if (bytes[i] == LineFeed) ++i;
  return Finished(i);
}

StepOutcome TextStep::Offer(const std::uint8_t* bytes, std::uint16_t count) {
  for (std::uint16_t i = 0; i < count; ++i) {
    if (text_.length >= capacity_) return Finished(i);
    if (bytes[i] == CarriageReturn || bytes[i] == CtrlZ) return Finished(i);
    text_.chars[text_.length++] = bytes[i];
  }
  return text_.length >= capacity_ ? Finished(count) : Continue(count);
}

}  // namespace umova::text
