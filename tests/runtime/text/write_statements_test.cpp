/*
 * Checks the write statements on an output stream bound to the in-memory test device. Items go
 * into the stream's 128-byte buffer; a full buffer goes out through a transfer, and EndLine or
 * EndWrite ends the statement with a flush where the stream has a flush function. The tests
 * therefore look in three places: Waiting for bytes still buffered, Device().written for bytes
 * that went out, and the device log for when they did. IoStatus is shared by all calls, and a
 * non-zero value turns later writes into no-ops, so each test starts from 0.
 */
#include "runtime/text/write_statements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "runtime/text/io_status.h"
#include "runtime/text/stream_ops.h"
#include "test_device.h"

namespace umova::text::test {

using namespace real6;

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// The first byte is the binary exponent, so One, with the same zero mantissa bytes and an exponent
// one higher, is twice Half.
constexpr Real6 Half = Real6::FromBytes(0x80, 0, 0, 0, 0, 0);
constexpr Real6 One = Real6::FromBytes(0x81, 0, 0, 0, 0, 0);

Text Make(const std::string& s) {
  return TextFromBytes(reinterpret_cast<const std::uint8_t*>(s.data()), s.size());
}

// Each test gets a freshly reset device and an open output stream with an empty log. The device is
// reset before the stream is opened, because opening reads its settings.
class WriteTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ResetDevice();
    IoStatus = 0;
    stream = OpenTestStream(ModeOutput);
  }
  std::unique_ptr<TextStream> stream;
};

TEST_F(WriteTest, WidthAddsBlanksInFrontAndNeverCuts) {
  struct Case {
    std::string text;
    std::int16_t width;
    std::string expected;
  } cases[] = {
      {"q=", 10, "        q="}, {"q=", 3, " q="}, {"q=", 2, "q="},    {"q=", 1, "q="},
      {"q=", 0, "q="},          {"q=", -9, "q="}, {"", 3, "   "},     {"", 0, ""},
      {"", -32768, ""},         {"ab", 32767, std::string(32765, ' ') + "ab"},
  };
  for (const Case& c : cases) {
    // Starts each case with an empty buffer and device; otherwise the output of the previous case
    // would still be in front.
    SetUp();
    WriteText(*stream, Make(c.text), c.width);
    // Both parts are needed for the widest case: 32767 bytes are 255 full buffers of 128, already
    // written, and 127 bytes still waiting.
    EXPECT_EQ(Device().written + Waiting(*stream), c.expected)
        << "WriteText(\"" << c.text << "\", " << c.width << ")";
    EXPECT_EQ(IoStatus, 0);
  }
}

TEST_F(WriteTest, CharacterWidths) {
  struct Case {
    std::int16_t width;
    const char* expected;
  } cases[] = {{3, "  c"}, {2, " c"}, {1, "c"}, {0, "c"}, {-4, "c"}};
  for (const Case& c : cases) {
    SetUp();
    WriteChar(*stream, 'c', c.width);
    EXPECT_EQ(Waiting(*stream), c.expected) << "WriteChar('c', " << c.width << ")";
  }
}

TEST_F(WriteTest, RealInFixedAndScientificFormsThroughTheWidth) {
  struct Case {
    Real6 value;
    std::int16_t width, decimals;
    const char* expected;
  } cases[] = {
      {Half, 12, 2, "        0.50"},
      {Half, 8, 8, "0.50000000"},
      {Half, 0, 0, "1"},
      {One, 17, -1, " 1.0000000000E+00"},
      {One, 20, -1, "    1.0000000000E+00"},  // 11 digits at most, then blanks
      {One, 10, -1, " 1.000E+00"},
      {One, 8, -1, " 1.0E+00"},
      {One, 0, -1, " 1.0E+00"},               // at least 2 digits; the width never cuts
      {One, -32768, -32768, " 1.0E+00"},
  };
  // A negative `decimals` selects the scientific form, where sign place, point and exponent take 6
  // characters and the rest of the width goes to digits: width 10 gives 4 digits, width 17 gives
  // 11. In the fixed form with 0 decimals, 0.5 rounds up to "1".
  for (const Case& c : cases) {
    SetUp();
    WriteReal(*stream, c.value, c.width, c.decimals);
    EXPECT_EQ(Waiting(*stream), c.expected)
        << "WriteReal(" << (c.value == Half ? "0.5" : "1") << ", " << c.width << ", "
        << c.decimals << ")";
  }
}

TEST_F(WriteTest, EmptyTextWithNoWidthTouchesNothingNotEvenTheMode) {
  auto input = OpenTestStream(ModeInput);
  WriteText(*input, Text{}, 0);
  EXPECT_EQ(IoStatus, 0);
  // A width of 1 means one blank has to be written, so now the mode is checked and the input
  // stream is refused.
  WriteText(*input, Text{}, 1);
  EXPECT_EQ(IoStatus, 105);
}

TEST_F(WriteTest, WritingToAnInputStreamSets105) {
  for (auto item : std::initializer_list<std::function<void(TextStream&)>>{
           [](TextStream& s) { WriteText(s, TextOf("x"), 0); },
           [](TextStream& s) { WriteChar(s, 'x', 0); },
           [](TextStream& s) { WriteReal(s, Half, 0, 2); },
           [](TextStream& s) { EndLine(s); },
       }) {
    // Without this, the 105 left by the previous item would satisfy the check even if this one set
    // nothing.
    IoStatus = 0;
    auto input = OpenTestStream(ModeInput);
    item(*input);
    EXPECT_EQ(IoStatus, 105);
    EXPECT_THAT(Device().log, IsEmpty());
    EXPECT_EQ(input->bufferPos, 0);
  }
}

TEST_F(WriteTest, VerdictStatementFlushesOnceAtItsEnd) {
  WriteText(*stream, TextOf("Ymova"), 0);
  WriteChar(*stream, ' ', 0);
  WriteText(*stream, TextOf("vukonyjetcja"), 0);
  EXPECT_THAT(Device().log, IsEmpty());
  EndLine(*stream);
  // Three items and the line end arrive as a single flush, so nothing went to the device between
  // the items.
  EXPECT_THAT(Device().log, ElementsAre("flush:Ymova vukonyjetcja\r\n"));
  EXPECT_EQ(stream->bufferPos, 0);
}

TEST_F(WriteTest, EndWriteFlushesWithoutALineEnd) {
  WriteText(*stream, TextOf("q="), 0);
  WriteReal(*stream, Half, 8, 8);
  EndWrite(*stream);
  EXPECT_THAT(Device().log, ElementsAre("flush:q=0.50000000"));
}

TEST_F(WriteTest, WithoutAFlushFunctionOutputWaitsForAFullBuffer) {
  Device().withFlush = false;
  // TestOpen chooses flushFn while it opens, so the stream made by SetUp still has one and must be
  // replaced after withFlush changes.
  stream = OpenTestStream(ModeOutput);
  WriteText(*stream, TextOf("abc"), 0);
  EndLine(*stream);
  EndWrite(*stream);
  EXPECT_THAT(Device().log, IsEmpty());
  EXPECT_EQ(Waiting(*stream), "abc\r\n");
  CloseStream(*stream);
  EXPECT_THAT(Device().log, ElementsAre("transfer:abc\r\n", "close"));
}

TEST_F(WriteTest, AFullBufferIsTransferredInTheMiddleOfAStatement) {
  // 100 + 50 = 150 bytes: the buffer fills after 28 of the b's, and the other 22 start the next
  // one.
  WriteText(*stream, Make(std::string(100, 'a')), 0);
  WriteText(*stream, Make(std::string(50, 'b')), 0);
  EXPECT_THAT(Device().log, ElementsAre("transfer:" + std::string(100, 'a') + std::string(28, 'b')));
  EXPECT_EQ(Waiting(*stream), std::string(22, 'b'));

  SetUp();
  // 300 blanks are two full buffers and 44 left over.
  WriteBlanks(*stream, 300);
  EXPECT_THAT(Device().log, ElementsAre("transfer:" + std::string(128, ' '),
                                        "transfer:" + std::string(128, ' ')));
  EXPECT_EQ(Waiting(*stream), std::string(44, ' '));

  SetUp();
  WriteText(*stream, Make(std::string(127, 'c')), 0);
  WriteChar(*stream, 'd', 0);  // the 128th byte empties the buffer at once
  EXPECT_THAT(Device().log, ElementsAre("transfer:" + std::string(127, 'c') + "d"));
  EXPECT_EQ(stream->bufferPos, 0);
}

TEST_F(WriteTest, AFailedTransferLeavesTheRestOfTheStatementWaitingUnflushed) {
  Device().transferResult = 29;
  // Only the first transfer fails; the one made at close has number 1 and succeeds.
  Device().failTransferAt = 0;
  WriteText(*stream, Make(std::string(200, 'a')), 0);  // the bytes behind the failure still go in
  EXPECT_EQ(IoStatus, 29);
  EXPECT_EQ(Waiting(*stream), std::string(72, 'a'));
  // With 29 pending, these three calls add nothing and flush nothing, so the 72 bytes stay as they
  // were.
  WriteText(*stream, TextOf("more"), 0);
  EndLine(*stream);
  EndWrite(*stream);
  EXPECT_EQ(Waiting(*stream), std::string(72, 'a'));
  EXPECT_THAT(Device().log, ElementsAre("transfer:" + std::string(128, 'a')));
  CloseStream(*stream);  // what waited goes out at close
  // The 128 bytes of the failed transfer are lost, and closing does not clear the earlier status.
  EXPECT_EQ(Device().written, std::string(72, 'a'));
  EXPECT_EQ(IoStatus, 29);
}

TEST_F(WriteTest, NothingHappensWhileAnErrorIsPending) {
  WriteText(*stream, TextOf("kept"), 0);
  // Stands for an error left by an earlier operation; the calls below must neither act on the
  // stream nor replace the code.
  IoStatus = 2;
  WriteText(*stream, TextOf("x"), 5);
  WriteChar(*stream, 'x', 3);
  WriteReal(*stream, Half, 12, 2);
  WriteBlanks(*stream, 200);
  EndLine(*stream);
  EndWrite(*stream);
  EXPECT_THAT(Device().log, IsEmpty());
  EXPECT_EQ(Waiting(*stream), "kept");
  EXPECT_EQ(IoStatus, 2);
}

TEST_F(WriteTest, PrimitivesReportARefusal) {
  EXPECT_TRUE(WriteBytes(*stream, reinterpret_cast<const std::uint8_t*>("ab"), 2));
  EXPECT_TRUE(WriteBlanks(*stream, 1));
  IoStatus = 1;
  EXPECT_FALSE(WriteBlanks(*stream, 1));
  // Cleared so that the next refusal can only come from the stream's mode, not from the pending
  // error.
  IoStatus = 0;
  auto input = OpenTestStream(ModeInput);
  EXPECT_FALSE(WriteBytes(*input, reinterpret_cast<const std::uint8_t*>("ab"), 2));
}

}  // namespace

}  // namespace umova::text::test
