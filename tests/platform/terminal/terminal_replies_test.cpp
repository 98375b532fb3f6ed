// Finding the terminal's answers to the start-up requests among typed-ahead bytes.
#include "platform/terminal/terminal_replies.h"

#include <gtest/gtest.h>

#include <string>

namespace umova::terminal::test {

namespace {

// Gathers the return value and the three out-parameters of a single FindTerminalReply call, so a
// test can check them separately. As the tests use them, start is the offset of the reply's Esc
// and end is one past its last byte.
struct Scan {
  ReplyScan result;
  std::size_t start = 0, end = 0;
  TerminalReply reply;
};

// The length goes along with the pointer, so an empty input is a scan of zero bytes.
Scan Find(const std::string& bytes) {
  Scan s;
  s.result = FindTerminalReply(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                               &s.start, &s.end, &s.reply);
  return s;
}

TEST(TerminalReplies, FindsTheCursorPositionAmongTypedAheadBytes) {
  struct Case {
    std::string bytes;
    std::size_t start, end;
    int row, column;
  };
  // The wire counts rows and columns from 1 and the reply from 0, so 25;80 is expected as 24 and
  // 79. In the third case two typed bytes precede a seven-byte answer, giving 2 and 9.
  const Case cases[] = {
      {"\x1b[1;1R", 0, 6, 0, 0},
      {"\x1b[25;80R", 0, 8, 24, 79},
      {"ab\x1b[12;3Rcd", 2, 9, 11, 2},
      {"\x1b[A\x1b[5;7R", 3, 9, 4, 6},       // an arrow key typed before the answer
      {"\x1b\x1b[2;2R", 1, 7, 1, 1},          // a lone Esc typed before it
      {"\x1b[1;5R\x1b[9;9R", 0, 6, 0, 4},     // the first answer counts
  };
  for (const Case& c : cases) {
    Scan s = Find(c.bytes);
    // The first byte, mostly the Esc, is left out of the message so that printing a failure sends
    // the terminal no live sequence.
    ASSERT_EQ(s.result, ReplyScan::Found) << c.bytes.substr(1);
    EXPECT_EQ(s.reply.kind, ReplyKind::CursorPosition);
    EXPECT_EQ(s.start, c.start);
    EXPECT_EQ(s.end, c.end);
    EXPECT_EQ(s.reply.row, c.row);
    EXPECT_EQ(s.reply.column, c.column);
  }
}

TEST(TerminalReplies, FindsTheKeyboardFlagsAndTheDeviceAttributes) {
  struct Case {
    std::string bytes;
    ReplyKind kind;
    std::size_t start, end;
  };
  // A single number after the question mark is enough for either kind, and an empty parameter may
  // follow the first one, as in 62;c.
  const Case cases[] = {
      {"\x1b[?0u", ReplyKind::KeyboardFlags, 0, 5},
      {"a\x1b[?31u", ReplyKind::KeyboardFlags, 1, 7},
      {"\x1b[?62;c", ReplyKind::DeviceAttributes, 0, 7},
      {"\x1b[?1;2c", ReplyKind::DeviceAttributes, 0, 7},
      {"\x1b[?65;1;9;22c", ReplyKind::DeviceAttributes, 0, 13},
      {"\x1b[A\x1b[?6c", ReplyKind::DeviceAttributes, 3, 8},
  };
  for (const Case& c : cases) {
    Scan s = Find(c.bytes);
    ASSERT_EQ(s.result, ReplyScan::Found) << c.bytes.substr(1);
    EXPECT_EQ(s.reply.kind, c.kind) << c.bytes.substr(1);
    EXPECT_EQ(s.start, c.start) << c.bytes.substr(1);
    EXPECT_EQ(s.end, c.end) << c.bytes.substr(1);
  }
}

TEST(TerminalReplies, AnUnfinishedAnswerWaitsForMoreBytes) {
  for (const char* bytes : {"\x1b", "x\x1b[", "\x1b[12", "\x1b[12;", "\x1b[12;40", "\x1b[?",
                            "\x1b[?1", "\x1b[?62;1;"}) {
    Scan s = Find(bytes);
    EXPECT_EQ(s.result, ReplyScan::Partial) << bytes + 1;
    // Even a partial answer reports where its Esc stands, 1 for the input that begins with x, so
    // the bytes before it can be told from those still to be completed.
    EXPECT_EQ(s.start, std::string(bytes).find('\x1b'));
  }
}

TEST(TerminalReplies, OtherBytesAreNoAnswer) {
  for (const char* bytes : {"", "abc", "\x1b[A", "\x1b[;5R", "\x1b[5R", "\x1b[1;2;3R",
                            "\x1b[123456;1R", "\x1bO5R", "\x1b[?u", "\x1b[?1;2u", "\x1b[?c",
                            "\x1b[?;c", "\x1b[?1$y", "\x1b[97;5u"}) {
    // None differs from Partial: more bytes could not turn these into an answer. The final letter
    // is not enough, since 97;5u without the question mark is a key press and not the keyboard
    // flags.
    EXPECT_EQ(Find(bytes).result, ReplyScan::None) << bytes;
  }
  // This is well formed apart from its 84 bytes, so it shows that the length of an answer is
  // bounded.
  const std::string longAttributes = "\x1b[?" + std::string(80, '1') + "c";
  EXPECT_EQ(Find(longAttributes).result, ReplyScan::None);
}

}  // namespace

}  // namespace umova::terminal::test
