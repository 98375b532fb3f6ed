/*
 * Gives the stream tests a scripted device in place of a real file. Opening a stream runs
 * TestOpen, which installs the transfer, flush and close functions; those then work on one shared
 * TestDevice that holds the scripted input, the captured output, the call log and the planned
 * failure. Because that state is common to every stream, a test calls ResetDevice first, then sets
 * its failures, then drives the stream.
 */
#include "test_device.h"

#include <cstring>

#include "runtime/text/io_status.h"
#include "runtime/text/stream_ops.h"

namespace umova::text::test {

namespace {

TestDevice device;

std::string Bytes(const std::uint8_t* bytes, std::size_t count) {
  return std::string(reinterpret_cast<const char*>(bytes), count);
}

// Whether this transfer or flush call is the one to fail.
bool FailsNow() { return device.transferCalls++ == device.failTransferAt; }

std::uint16_t WriteOut(TextStream& stream, const char* what) {
  std::string bytes = Bytes(stream.bufferPtr, stream.bufferPos);
  stream.bufferPos = 0;
  // Logged before the failure check, so a failed call still shows in the log while its bytes stay
  // out of `written`.
  device.log.push_back(std::string(what) + ":" + bytes);
  if (FailsNow()) return device.transferResult;
  device.written += bytes;
  return 0;
}

std::uint16_t Load(TextStream& stream) {
  stream.bufferPos = 0;
  stream.bufferEnd = 0;
  if (FailsNow()) {
    device.log.push_back("load failed");
    return device.transferResult;
  }
  std::string bytes;
  if (device.nextLoad < device.loads.size()) bytes = device.loads[device.nextLoad++];
  // The part that does not fit is dropped, not kept for the next load, since nextLoad has already
  // moved on: a 200-byte entry and a 128-byte buffer give 128 bytes, and the other 72 never
  // arrive.
  if (bytes.size() > stream.bufferSize) bytes.resize(stream.bufferSize);
  std::memcpy(stream.bufferPtr, bytes.data(), bytes.size());
  stream.bufferEnd = static_cast<std::uint16_t>(bytes.size());
  device.log.push_back("load:" + bytes);
  return 0;
}

}  // namespace

TestDevice& Device() { return device; }
void ResetDevice() { device = TestDevice{}; }

void AttachTestDevice(TextStream& stream) {
  stream.mode = ModeClosed;
  stream.bufferSize = StreamBufferSize;
  stream.bufferPtr = stream.buffer;
  stream.openFn = TestOpen;
  stream.name[0] = 0;
}

std::unique_ptr<TextStream> NewStream() { return std::make_unique<TextStream>(); }

std::unique_ptr<TextStream> OpenTestStream(std::uint16_t mode) {
  auto stream = NewStream();
  AttachTestDevice(*stream);
  if (mode == ModeInput) {
    OpenForInput(*stream);
  } else {
    OpenForOutput(*stream);
  }
  // Removes the "open" entry, so that tests compare only the calls they cause themselves.
  device.log.clear();
  return stream;
}

std::string Waiting(const TextStream& stream) { return Bytes(stream.bufferPtr, stream.bufferPos); }

std::string Unread(const TextStream& stream) {
  return Bytes(stream.bufferPtr + stream.bufferPos,
               static_cast<std::size_t>(stream.bufferEnd - stream.bufferPos));
}

std::uint16_t TestOpen(TextStream& stream) {
  device.modeSeenByOpen = stream.mode;
  device.log.push_back("open");
  if (stream.mode == ModeInput) {
    stream.transferFn = TestTransfer;
    stream.flushFn = nullptr;
  } else {
    // Any mode but ModeInput ends as ModeOutput; modeSeenByOpen keeps the mode asked for.
    stream.mode = ModeOutput;
    stream.transferFn = TestTransfer;
    stream.flushFn = device.withFlush ? TestFlush : nullptr;
  }
  stream.closeFn = TestClose;
  return device.openResult;
}

std::uint16_t TestTransfer(TextStream& stream) {
  return stream.mode == ModeInput ? Load(stream) : WriteOut(stream, "transfer");
}

std::uint16_t TestFlush(TextStream& stream) { return WriteOut(stream, "flush"); }

std::uint16_t TestClose(TextStream&) {
  device.log.push_back("close");
  return device.closeResult;
}

}  // namespace umova::text::test
