/*
 * Drives opening, closing and binding of a text stream against a test device that logs its calls,
 * and compares the resulting record, IoStatus and log with what is expected. The state table pairs
 * each starting state with each operation; the tests after it cover failing devices, errors
 * already pending and the fields that binding sets. `StreamIn` brings a stream into its starting
 * state and then wipes the log, so that only calls made by the operation under test are compared.
 * Device and IoStatus are shared by all tests, so the fixture resets both before each one.
 */
#include "runtime/text/stream_ops.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "runtime/text/handle_device.h"
#include "runtime/text/io_status.h"
#include "test_device.h"

namespace umova::text::test {

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The enumerators of both types index the name arrays in `Name`, so a new one needs its text at
// the same position there.
enum class Start { NeverBound, Closed, Input, Output, InOut };
enum class Op { OpenInput, OpenOutput, OpenAppend, Close };

const char* Name(Start s) {
  const char* names[] = {"never bound", "ModeClosed", "ModeInput", "ModeOutput", "ModeInOut"};
  return names[static_cast<int>(s)];
}
const char* Name(Op op) {
  const char* names[] = {"OpenForInput", "OpenForOutput", "OpenForAppend", "CloseStream"};
  return names[static_cast<int>(op)];
}

// Input and Output are reached through the real open functions, so results set on the device
// beforehand apply to that opening too. Tests that want only a later close to fail set them after
// this call.
std::unique_ptr<TextStream> StreamIn(Start start) {
  auto stream = NewStream();
  if (start == Start::NeverBound) return stream;
  AttachTestDevice(*stream);
  if (start == Start::Input) OpenForInput(*stream);
  if (start == Start::Output) OpenForOutput(*stream);
  // Set by hand because no operation ends in this mode: `OpenForAppend` shows it to the device
  // during the open and then leaves ModeOutput.
  if (start == Start::InOut) stream->mode = ModeInOut;
  Device().log.clear();
  // Back to 0, which in the table means that the open function was not called.
  Device().modeSeenByOpen = 0;
  return stream;
}

void Apply(Op op, TextStream& stream) {
  switch (op) {
    case Op::OpenInput: OpenForInput(stream); break;
    case Op::OpenOutput: OpenForOutput(stream); break;
    case Op::OpenAppend: OpenForAppend(stream); break;
    case Op::Close: CloseStream(stream); break;
  }
}

class StreamOpsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDevice();
    IoStatus = 0;
  }
};

// Every row of the state table: where a stream ends up, what IoStatus says, and which device
// functions were called on the way.
TEST_F(StreamOpsTest, StateTable) {
  struct Row {
    Start start;
    Op op;
    std::uint16_t mode;  // 0: the record must be exactly as it was
    std::uint16_t status;
    // "transfer:" with nothing after the colon is a transfer with no bytes waiting: closing an
    // output stream calls the device for it even when the buffer is empty.
    std::vector<std::string> calls;
    // Differs from `mode` only for append, where the device sees ModeInOut and can tell it from a
    // plain open for output.
    std::uint16_t modeSeenByOpen;
  };
  const Row rows[] = {
      {Start::NeverBound, Op::OpenInput, 0, 102, {}, 0},
      {Start::NeverBound, Op::OpenOutput, 0, 102, {}, 0},
      {Start::NeverBound, Op::OpenAppend, 0, 102, {}, 0},
      {Start::NeverBound, Op::Close, 0, 103, {}, 0},
      {Start::Closed, Op::OpenInput, ModeInput, 0, {"open"}, ModeInput},
      {Start::Closed, Op::OpenOutput, ModeOutput, 0, {"open"}, ModeOutput},
      {Start::Closed, Op::OpenAppend, ModeOutput, 0, {"open"}, ModeInOut},
      {Start::Closed, Op::Close, 0, 103, {}, 0},
      {Start::Input, Op::OpenInput, ModeInput, 0, {"close", "open"}, ModeInput},
      {Start::Input, Op::OpenOutput, ModeOutput, 0, {"close", "open"}, ModeOutput},
      {Start::Input, Op::OpenAppend, ModeOutput, 0, {"close", "open"}, ModeInOut},
      {Start::Input, Op::Close, ModeClosed, 0, {"close"}, 0},
      {Start::Output, Op::OpenInput, ModeInput, 0, {"transfer:", "close", "open"}, ModeInput},
      {Start::Output, Op::OpenOutput, ModeOutput, 0, {"transfer:", "close", "open"}, ModeOutput},
      {Start::Output, Op::OpenAppend, ModeOutput, 0, {"transfer:", "close", "open"}, ModeInOut},
      {Start::Output, Op::Close, ModeClosed, 0, {"transfer:", "close"}, 0},
      {Start::InOut, Op::OpenInput, 0, 102, {}, 0},
      {Start::InOut, Op::OpenOutput, 0, 102, {}, 0},
      {Start::InOut, Op::OpenAppend, 0, 102, {}, 0},
      {Start::InOut, Op::Close, 0, 103, {}, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(Name(row.start)) + " then " + Name(row.op));
    // Repeated for each row, since the fixture does so only once per test and a status left by one
    // row would show up in the next.
    ResetDevice();
    IoStatus = 0;
    auto stream = StreamIn(row.start);
    // Copied after the setup, so any difference found later comes from the operation. The
    // comparison covers the whole record, including buffer and name.
    TextStream before = *stream;
    Apply(row.op, *stream);
    EXPECT_EQ(IoStatus, row.status);
    EXPECT_THAT(Device().log, ElementsAreArray(row.calls));
    EXPECT_EQ(Device().modeSeenByOpen, row.modeSeenByOpen);
    if (row.mode == 0) {
      EXPECT_EQ(std::memcmp(&before, stream.get(), sizeof before), 0) << "the record changed";
    } else {
      EXPECT_EQ(stream->mode, row.mode);
      // Both positions are 0 after an operation that went through, so no bytes of the old mode are
      // taken for data of the new one.
      EXPECT_EQ(stream->bufferPos, 0);
      EXPECT_EQ(stream->bufferEnd, 0);
    }
  }
}

TEST_F(StreamOpsTest, NeverBoundRecordStaysAllZero) {
  auto stream = NewStream();
  static const TextStream zero{};
  OpenForOutput(*stream);
  // Takes the 102 out of IoStatus, so the 103 below can only come from the close.
  EXPECT_EQ(TakeIoStatus(), 102);
  CloseStream(*stream);
  EXPECT_EQ(TakeIoStatus(), 103);
  EXPECT_EQ(std::memcmp(&zero, stream.get(), sizeof zero), 0);

  stream->mode = 0x1234;  // any value other than the four modes means never bound
  OpenForInput(*stream);
  EXPECT_EQ(IoStatus, 102);
  EXPECT_EQ(stream->mode, 0x1234);
}

TEST_F(StreamOpsTest, FailedOpenLeavesTheStreamClosed) {
  Device().openResult = 5;
  for (Op op : {Op::OpenInput, Op::OpenOutput, Op::OpenAppend}) {
    SCOPED_TRACE(Name(op));
    // An open that succeeds or fails does not clear an older number, so each round starts from 0.
    // The stream starts closed, which makes the open in `Apply` the first to meet the 5.
    IoStatus = 0;
    auto stream = StreamIn(Start::Closed);
    Apply(op, *stream);
    EXPECT_EQ(IoStatus, 5);
    EXPECT_EQ(stream->mode, ModeClosed);
  }
}

TEST_F(StreamOpsTest, CloseEndsInClosedWhateverTheDeviceSays) {
  auto stream = StreamIn(Start::Output);
  // A byte put straight into the buffer, with `bufferPos` as the count of bytes waiting, stands in
  // for a write statement.
  stream->buffer[0] = 'a';
  stream->bufferPos = 1;
  Device().transferResult = 7;
  // 0 is the first transfer, the one that the close makes to write out the waiting byte.
  Device().failTransferAt = 0;
  Device().closeResult = 9;
  CloseStream(*stream);
  EXPECT_THAT(Device().log, ElementsAre("transfer:a", "close"));  // closed after the failure
  EXPECT_EQ(IoStatus, 9);  // the later failure overwrites the earlier one
  EXPECT_EQ(stream->mode, ModeClosed);
}

// Opening an open stream closes it first. The 9 from that close stays in IoStatus, since the
// successful open does not reset it, so a nonzero status does not prove that the stream is closed.
TEST_F(StreamOpsTest, OpenGoesOnAfterTheCloseBeforeItFails) {
  auto stream = StreamIn(Start::Input);
  Device().closeResult = 9;
  OpenForOutput(*stream);
  EXPECT_EQ(IoStatus, 9);
  EXPECT_EQ(stream->mode, ModeOutput);
}

TEST_F(StreamOpsTest, OpenAndCloseActWhileAnErrorIsPendingAndKeepIt) {
  // Unlike the read statements, open and close do their work with an error pending; otherwise a
  // program could not close its streams after a failure.
  IoStatus = 42;
  auto stream = StreamIn(Start::Closed);
  OpenForOutput(*stream);
  EXPECT_EQ(stream->mode, ModeOutput);
  stream->buffer[0] = 'z';
  stream->bufferPos = 1;
  CloseStream(*stream);
  EXPECT_EQ(stream->mode, ModeClosed);
  EXPECT_EQ(Device().written, "z");  // the waiting byte is still written out at close
  EXPECT_EQ(IoStatus, 42);
}

TEST_F(StreamOpsTest, TakeIoStatusReturnsThePendingNumberOnce) {
  IoStatus = 106;
  EXPECT_EQ(TakeIoStatus(), 106);
  EXPECT_EQ(TakeIoStatus(), 0);
}

TEST_F(StreamOpsTest, BindSetsEveryFieldWhateverTheRecordHeld) {
  auto stream = NewStream();
  // A new record is all zero, which would hide a field that binding forgets to set to 0 or null.
  // With ABh everywhere, such a field stands out.
  std::memset(stream.get(), 0xAB, sizeof *stream);
  BindStream(*stream, TextOf("data.txt"));
  EXPECT_EQ(stream->handle, 0);
  EXPECT_EQ(stream->mode, ModeClosed);
  EXPECT_EQ(stream->bufferSize, 128);
  EXPECT_EQ(stream->reserved, 0);
  EXPECT_EQ(stream->bufferPos, 0);
  EXPECT_EQ(stream->bufferEnd, 0);
  EXPECT_EQ(stream->bufferPtr, stream->buffer);
  // Only the open function is set by binding; the other three are null until the stream is opened.
  EXPECT_EQ(stream->openFn, HandleOpen);
  EXPECT_EQ(stream->transferFn, nullptr);
  EXPECT_EQ(stream->flushFn, nullptr);
  EXPECT_EQ(stream->closeFn, nullptr);
  for (std::uint8_t byte : stream->userData) EXPECT_EQ(byte, 0);
  EXPECT_STREQ(stream->name, "data.txt");
}

TEST_F(StreamOpsTest, BindKeeps79CharactersOfTheNameUpToAZero) {
  auto stream = NewStream();
  std::string longName(200, 'n');
  BindStream(*stream, TextFromBytes(reinterpret_cast<const std::uint8_t*>(longName.data()),
                                    longName.size()));
  EXPECT_EQ(std::string(stream->name), std::string(79, 'n'));
  // The 80th byte holds the terminating zero, so 79 of the 200 characters fit.
  EXPECT_EQ(stream->name[79], 0);

  // The length 5 is passed explicitly so that the zero inside reaches `BindStream`; the name is
  // cut there, and "cd" is dropped.
  BindStream(*stream, TextFromBytes(reinterpret_cast<const std::uint8_t*>("ab\0cd"), 5));
  EXPECT_STREQ(stream->name, "ab");
  BindStream(*stream, Text{});
  EXPECT_STREQ(stream->name, "");
}

// Neither a transfer nor a close reaches the device, so the x is lost. A caller that needs the
// waiting bytes must close the stream before binding it again.
TEST_F(StreamOpsTest, BindingAnOpenStreamDropsWaitingBytesWithoutClosing) {
  auto stream = StreamIn(Start::Output);
  stream->buffer[0] = 'x';
  stream->bufferPos = 1;
  BindStream(*stream, Text{});
  EXPECT_TRUE(Device().log.empty());
  EXPECT_EQ(stream->mode, ModeClosed);
  EXPECT_EQ(stream->bufferPos, 0);
}

}  // namespace

}  // namespace umova::text::test
