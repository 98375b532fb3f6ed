// A device that breaks its contract may lose its own bytes, but the statements never step
// outside the stream's buffer and never hang on it.
#include <gtest/gtest.h>

#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/write_statements.h"
#include "test_device.h"

namespace umova::text::test {

using namespace real6;

namespace {

int calls = 0;

std::uint16_t KeepsTheBufferFull(TextStream&) {  // output: empties nothing
  ++calls;
  return 0;
}

std::uint16_t LoadsTooMuch(TextStream& stream) {  // input: claims more than the buffer holds
  ++calls;
  stream.bufferPos = 0;
  stream.bufferEnd = static_cast<std::uint16_t>(stream.bufferSize + 72);
  return 0;
}

TEST(MisbehavingDeviceTest, OutputThatIsNeverTakenEndsTheWrite) {
  IoStatus = 0;
  ResetDevice();
  auto stream = OpenTestStream(ModeOutput);
  stream->transferFn = KeepsTheBufferFull;
  calls = 0;
  EXPECT_TRUE(WriteBlanks(*stream, 300));
  EXPECT_EQ(stream->bufferPos, 128);
  WriteChar(*stream, 'x', 0);
  EXPECT_EQ(stream->bufferPos, 128);
  EXPECT_LE(calls, 3);
}

TEST(MisbehavingDeviceTest, AnOverlongLoadIsTakenAsTheEndOfInput) {
  IoStatus = 0;
  ResetDevice();
  auto stream = OpenTestStream(ModeInput);
  stream->transferFn = LoadsTooMuch;
  calls = 0;
  EXPECT_EQ(ReadReal(*stream), Real6{});
  SkipLine(*stream);
  EXPECT_EQ(ReadChar(*stream), 0x1A);
  EXPECT_EQ(ReadText(*stream, 255).length, 0);
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(calls, 4);
}

}  // namespace

}  // namespace umova::text::test
