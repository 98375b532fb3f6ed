// A device for stream tests: its four functions work on an in-memory byte source and sink,
// log every call, and fail on demand.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "runtime/text/text_stream.h"

namespace umova::text::test {

struct TestDevice {
  // Input: each transfer loads the next of these (at most bufferSize bytes of it); when they
  // are used up a transfer loads nothing, which is the end of input.
  std::vector<std::string> loads;
  std::size_t nextLoad = 0;
  // Output: everything written, in order.
  std::string written;
  // Whether an output stream gets a flushFn.
  bool withFlush = true;
  // Every call, in order: "open(mode)", "transfer:<bytes>", "flush:<bytes>", "close"; an
  // input transfer logs "load:<bytes>".
  std::vector<std::string> log;
  // Failures on demand: a non-zero result for the open, for the transfer (and flush) call
  // numbered `failTransferAt` (counted from 0), or for every close. A failing transfer still
  // empties the buffer (output) or loads nothing (input), as the contract asks.
  std::uint16_t openResult = 0;
  std::uint16_t transferResult = 0;
  int failTransferAt = -1;
  std::uint16_t closeResult = 0;
  int transferCalls = 0;
  // The mode the stream was in while its openFn ran.
  std::uint16_t modeSeenByOpen = 0;
};

// The one test device; reset before each test.
TestDevice& Device();
void ResetDevice();

// Binds a stream to the test device the way a device's own binding does: mode ModeClosed, the
// record's own 128-byte buffer, openFn, an empty name; nothing else is touched.
void AttachTestDevice(TextStream& stream);

// A fresh all-zero record on the heap, so that the sanitizer sees a write past its buffer.
std::unique_ptr<TextStream> NewStream();

// A stream on the test device, open in `mode` (ModeInput or ModeOutput), with the log cleared.
std::unique_ptr<TextStream> OpenTestStream(std::uint16_t mode);

// The bytes waiting in an output stream's buffer.
std::string Waiting(const TextStream& stream);

// The bytes of a stream's buffer not yet read.
std::string Unread(const TextStream& stream);

std::uint16_t TestOpen(TextStream& stream);
std::uint16_t TestTransfer(TextStream& stream);
std::uint16_t TestFlush(TextStream& stream);
std::uint16_t TestClose(TextStream& stream);

}  // namespace umova::text::test
