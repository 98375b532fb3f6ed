// The input-buffer walk under the read statements.
#pragma once

#include <cstdint>

#include "runtime/text/text_stream.h"

namespace umova::text {

// What a read step answers after it has been offered bytes.
enum class StepAnswer {
  Finished,  // the step is done; the bytes it did not take stay unread
  Continue,  // the step took every byte offered and wants the next buffer load
};

struct StepOutcome {
  std::uint16_t taken;  // bytes taken from the front of those offered
  StepAnswer answer;
};

// A read step: offered the unread bytes of the buffer, it takes bytes from the front. It keeps
// its own state (its phase) from one offer to the next, so a step that asks to continue goes
// on in the next buffer load where it left off. It answers Continue only after taking every
// byte offered.
class ReadStep {
 public:
  virtual StepOutcome Offer(const std::uint8_t* bytes, std::uint16_t count) = 0;

 protected:
  ~ReadStep() = default;
};

// Whether the buffer holds unread bytes. A buffer that claims more bytes than it holds has
// none: nothing beyond bufferSize is ever read.
bool HasUnread(const TextStream& stream);

// Offers the stream's unread bytes to `step`, loading the buffer through transferFn whenever
// it is used up and the step asks to continue, until the step is finished or a load brings
// nothing (the input has ended, or the load failed). Returns false when refused: IoStatus was
// already set, or the stream is not open for input (then IoStatus := 104).
bool ScanInput(TextStream& stream, ReadStep& step);

}  // namespace umova::text
