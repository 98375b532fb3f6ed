/*
 * Runs the read statements over scripted input and checks the returned value, IoStatus and the
 * bytes left unread. The input is a list of loads that the test device hands to the stream one by
 * one, so a case can put a token, a CR LF pair or the end of input across a load boundary. `Start`
 * sets up a new stream and clears IoStatus before a case, because a pending error makes the read
 * statements return without reading. `Rest` then joins the unread part of the buffer to the loads
 * still waiting, which shows a byte taken too many as well as one left behind.
 */
#include "runtime/text/read_statements.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "runtime/text/io_status.h"
#include "test_device.h"

namespace umova::text::test {

using namespace real6;

namespace {

using ::testing::IsEmpty;

// A Real6 whose significand needs only the top byte: 2^(e - 129) * (1 + top / 128), signed.
constexpr Real6 R(std::uint8_t e, std::uint8_t top) { return Real6::FromBytes(e, 0, 0, 0, 0, top); }
constexpr Real6 Zero{};

// The loads as C++ source, so a failing case can be pasted back in.
std::string Quoted(const std::vector<std::string>& loads) {
  std::string out = "{";
  for (const std::string& load : loads) {
    out += "\"";
    for (char ch : load) {
      // Without the cast, a byte such as 80h could be negative where char is signed, and %02x
      // would print it sign-extended.
      auto c = static_cast<unsigned char>(ch);
      if (c >= 0x20 && c < 0x7F && c != '"' && c != '\\') {
        out += ch;
      } else {
        // The escape is followed by two quotes that close and reopen the literal, so a digit after
        // it is not read as part of the escape: 1Ah then 5 gives \x1a""5. That is six characters
        // and the terminator, within the eight here.
        char hex[8];
        std::snprintf(hex, sizeof hex, "\\x%02x\"\"", c);
        out += hex;
      }
    }
    out += "\", ";
  }
  return out + "}";
}

// What the stream has not handed out yet: the unread bytes and the loads still to come.
std::string Rest(const TextStream& stream) {
  std::string rest = Unread(stream);
  for (std::size_t i = Device().nextLoad; i < Device().loads.size(); ++i) {
    // An empty load ends the count: loads listed after it are not part of the rest.
    if (Device().loads[i].empty()) break;
    rest += Device().loads[i];
  }
  return rest;
}

class ReadTest : public ::testing::Test {
 protected:
  void SetUp() override { Start({}); }
  // The loads go in last, so neither the reset nor the opening can disturb them. Assigning
  // `stream` frees the one of the case before.
  void Start(std::vector<std::string> loads) {
    ResetDevice();
    IoStatus = 0;
    stream = OpenTestStream(ModeInput);
    Device().loads = std::move(loads);
  }
  std::unique_ptr<TextStream> stream;
};

TEST_F(ReadTest, ReadRealFindsTheTokenAndLeavesWhatFollows) {
  const std::string zeros62(62, '0');
  struct Case {
    std::vector<std::string> loads;
    // By the formula of `R`, R(0x83, 0xA0) is -5: 2^(131 - 129) = 4, times 1 + 32/128, with the
    // top bit of A0h as the sign. R(0x84, 0x48) is 8 * (1 + 72/128) = 12.5.
    Real6 value;
    std::uint16_t status;
    // The byte that ends a token stays unread, be it a blank, a CR, a control character or Ctrl-Z.
    // In the cut case "0." and 62 zeros make up the 64 characters, so the 5 is left for the next
    // read.
    std::string rest;
  } cases[] = {
      {{"1 2\r\n"}, R(0x81, 0x00), 0, " 2\r\n"},
      {{"\r\n", "   \r\n", "-5\r\n"}, R(0x83, 0xA0), 0, "\r\n"},  // empty and blank lines
      {{"   -5  \r\n"}, R(0x83, 0xA0), 0, "  \r\n"},
      {{"\t\x01\x02\x1b 12\x03x"}, R(0x84, 0x40), 0, "\x03x"},    // control characters pass
      {{"  1", "2", ".5\r\n"}, R(0x84, 0x48), 0, "\r\n"},          // a token across loads
      {{"0." + zeros62 + "5\r\n"}, Zero, 0, "5\r\n"},             // cut at 64 characters
      {{"0." + std::string(62, '1') + "\r\n"}, Zero, 106, "\r\n"},
      {{"1,5\r\n"}, Zero, 106, "\r\n"},
      {{"abc\r\n"}, Zero, 106, "\r\n"},
      {{"12abc\r\n"}, Zero, 106, "\r\n"},
      {{"\x80\r\n"}, Zero, 106, "\r\n"},                          // high bytes are token bytes
      {{"5\xff"}, Zero, 106, ""},
      {{}, Zero, 0, ""},                                          // the input has ended
      {{"  \r\n", "\t"}, Zero, 0, ""},
      {{"  \x1a" "5\r\n"}, Zero, 0, "\x1a" "5\r\n"},             // Ctrl-Z before a token
      {{"5\x1a"}, R(0x83, 0x20), 0, "\x1a"},                      // Ctrl-Z ends a token
  };
  for (const Case& c : cases) {
    Start(c.loads);
    Real6 value = ReadReal(*stream);
    EXPECT_EQ(value, c.value) << "ReadReal over " << Quoted(c.loads);
    EXPECT_EQ(IoStatus, c.status) << "ReadReal over " << Quoted(c.loads);
    EXPECT_EQ(Rest(*stream), c.rest) << "ReadReal over " << Quoted(c.loads);
  }
}

// 63 zeros and the 1 make exactly 64 characters. The token is full, so no further byte is needed
// to find its end; asking for one could make an interactive reader wait.
TEST_F(ReadTest, AFullTokenAtTheEndOfALoadLoadsNothingMore) {
  Start({std::string(63, '0') + "1", "7\r\n"});
  EXPECT_EQ(ReadReal(*stream), R(0x81, 0));
  EXPECT_EQ(IoStatus, 0);
  EXPECT_EQ(Device().nextLoad, 1u);
}

TEST_F(ReadTest, ReadingFromAnOutputStreamSets104) {
  auto output = OpenTestStream(ModeOutput);
  EXPECT_EQ(ReadReal(*output), Zero);
  EXPECT_EQ(IoStatus, 104);
  // Cleared before each statement: a 104 left pending would make the next one return early, and
  // its check would pass without testing the mode.
  IoStatus = 0;
  EXPECT_EQ(ReadChar(*output), 0x1A);
  EXPECT_EQ(IoStatus, 104);
  IoStatus = 0;
  SkipLine(*output);
  EXPECT_EQ(IoStatus, 104);
  IoStatus = 0;
  EXPECT_EQ(ReadText(*output, 255).length, 0);
  EXPECT_EQ(IoStatus, 104);
}

TEST_F(ReadTest, AFailedLoadEndsTheTokenAndIsReported) {
  Start({"12"});
  Device().transferResult = 5;
  // Transfers count from 0: the first delivers "12" and the second, made to look for the rest of
  // the token, fails with 5.
  Device().failTransferAt = 1;
  EXPECT_EQ(ReadReal(*stream), R(0x84, 0x40));  // what was collected is converted
  EXPECT_EQ(IoStatus, 5);

  Start({"1x"});
  Device().transferResult = 5;
  Device().failTransferAt = 1;
  EXPECT_EQ(ReadReal(*stream), Zero);
  EXPECT_EQ(IoStatus, 106);  // the invalid number overwrites the device's error
}

TEST_F(ReadTest, NothingIsReadWhileAnErrorIsPending) {
  Start({"5\r\n"});
  IoStatus = 3;
  EXPECT_EQ(ReadReal(*stream), Zero);
  SkipLine(*stream);
  EXPECT_EQ(ReadChar(*stream), 0x1A);
  EXPECT_EQ(ReadText(*stream, 255).length, 0);
  // The empty log proves that the device was not even asked for a load.
  EXPECT_THAT(Device().log, IsEmpty());
  EXPECT_EQ(IoStatus, 3);
}

TEST_F(ReadTest, SkipLineDropsTheRestOfTheLineAcrossLoads) {
  struct Case {
    // A CR ends the line even without an LF after it. When the CR is the last byte of a load, the
    // next load is fetched just to see whether it starts with the LF.
    std::vector<std::string> loads;
    std::string rest;
  } cases[] = {
      {{"abc\r\ndef"}, "def"},
      {{"\r\n\r\n"}, "\r\n"},
      {{"abc\r", "\nxyz"}, "xyz"},          // the LF opens the next load
      {{"abc\r", "xyz"}, "xyz"},            // no LF there: it is left
      {{"abc\r", "\r\nxyz"}, "\r\nxyz"},    // only one byte of the next load is looked at
      {{"abc\rdef\n"}, "def\n"},
      {{"ab", "cd", "e\r\n", "next"}, "next"},
      {{"ab\x1a\r\n"}, "\x1a\r\n"},         // Ctrl-Z before the CR is not taken
      {{"abc"}, ""},                        // the input ends
  };
  for (const Case& c : cases) {
    Start(c.loads);
    SkipLine(*stream);
    EXPECT_EQ(Rest(*stream), c.rest) << "SkipLine over " << Quoted(c.loads);
    EXPECT_EQ(IoStatus, 0);
  }
}

TEST_F(ReadTest, ReadStatementTakesOneNumberAndDropsItsLine) {
  Start({"1 2\r\n", "3\r\n"});
  EXPECT_EQ(ReadReal(*stream), R(0x81, 0));
  // Drops " 2" together with the line end, so the next number is 3 and not 2. CR and LF are both
  // in the buffer already, hence no load.
  SkipLine(*stream);
  EXPECT_EQ(Device().nextLoad, 1u);  // nothing new was read
  EXPECT_EQ(ReadReal(*stream), R(0x82, 0x40));
}

TEST_F(ReadTest, AnInvalidNumberLeavesTheLineInTheBuffer) {
  Start({"12abc\r\n"});
  EXPECT_EQ(ReadReal(*stream), Zero);
  // Returns at once because 106 is pending, so the line end stays where `ReadReal` stopped.
  SkipLine(*stream);
  EXPECT_EQ(Unread(*stream), "\r\n");
  EXPECT_EQ(IoStatus, 106);
}

// At file scope because `flushFn` is a plain function pointer, which cannot carry a counter of its
// own; the test resets it.
int flushes = 0;
std::uint16_t CountFlush(TextStream&) {
  ++flushes;
  return 0;
}

TEST_F(ReadTest, SkipLineFlushesUnlessRefused) {
  Start({"\r\n"});
  stream->flushFn = CountFlush;
  flushes = 0;
  SkipLine(*stream);
  EXPECT_EQ(flushes, 1);
  SkipLine(*stream);  // at the end of input: not refused
  EXPECT_EQ(flushes, 2);
  IoStatus = 1;
  SkipLine(*stream);
  EXPECT_EQ(flushes, 2);
}

TEST_F(ReadTest, ReadCharTakesOneByteAndGivesCtrlZAtTheEnd) {
  Start({"ab", "c"});
  std::string got;
  // Five reads over three bytes: the end of input gives Ctrl-Z again on each further read and sets
  // no error.
  for (int i = 0; i < 5; ++i) got += static_cast<char>(ReadChar(*stream));
  EXPECT_EQ(got, "abc\x1a\x1a");
  EXPECT_EQ(IoStatus, 0);
}

TEST_F(ReadTest, ReadTextStopsAtTheLineEndCtrlZOrTheCapacity) {
  struct Case {
    std::vector<std::string> loads;
    // The line end is never part of the text and stays unread. In the last case 128 x and 127 y
    // fill the 255 characters, which leaves one y and the z.
    std::uint8_t capacity;
    std::string text, rest;
  } cases[] = {
      {{"hello\r\nworld"}, 255, "hello", "\r\nworld"},
      {{"he", "llo\r\n"}, 255, "hello", "\r\n"},
      {{"hello\r\n"}, 3, "hel", "lo\r\n"},
      {{"hel", "lo"}, 3, "hel", "lo"},
      {{"ab\x1a" "cd"}, 255, "ab", "\x1a" "cd"},
      {{"\r\n"}, 255, "", "\r\n"},
      {{"abc"}, 0, "", "abc"},
      {{std::string(128, 'x'), std::string(128, 'y'), "z"}, 255,
       std::string(128, 'x') + std::string(127, 'y'), "yz"},
  };
  for (const Case& c : cases) {
    Start(c.loads);
    Text text = ReadText(*stream, c.capacity);
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(text.chars), text.length), c.text)
        << "ReadText over " << Quoted(c.loads);
    EXPECT_EQ(Rest(*stream), c.rest) << "ReadText over " << Quoted(c.loads);
  }
}

}  // namespace

}  // namespace umova::text::test
