// Finding the cursor position answer among typed-ahead bytes.
#include "platform/terminal/cursor_report.h"

#include <gtest/gtest.h>

#include <string>

namespace umova::terminal::test {

namespace {

// Searches byte strings for an answer of the form Esc [ row ; column R and checks which of three
// results comes back. Find gathers the result and the four output values in one Scan, whose row
// and column start at -1, a position no answer in the tables gives.
struct Scan {
  CursorReportScan result;
  std::size_t start = 0, end = 0;
  int row = -1, column = -1;
};

Scan Find(const std::string& bytes) {
  Scan s;
  s.result = FindCursorReport(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size(),
                              &s.start, &s.end, &s.row, &s.column);
  return s;
}

TEST(CursorReport, FindsTheAnswerAmongTypedAheadBytes) {
  struct Case {
    std::string bytes;
    std::size_t start, end;
    int row, column;
  };
  // The range is half open and the position counts from 0: in "ab", Esc, "[12;3Rcd" the answer
  // runs from 2 up to but not including 9, at row 11, column 2.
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
    ASSERT_EQ(s.result, CursorReportScan::Found) << c.bytes.substr(1);
    EXPECT_EQ(s.start, c.start);
    EXPECT_EQ(s.end, c.end);
    EXPECT_EQ(s.row, c.row);
    EXPECT_EQ(s.column, c.column);
  }
}

// Even a lone Esc may be the beginning, and start then marks where to keep the bytes from.
TEST(CursorReport, AnUnfinishedAnswerWaitsForMoreBytes) {
  for (const char* bytes : {"\x1b", "x\x1b[", "\x1b[12", "\x1b[12;", "\x1b[12;40"}) {
    Scan s = Find(bytes);
    EXPECT_EQ(s.result, CursorReportScan::Partial) << bytes + 1;
    EXPECT_EQ(s.start, std::string(bytes).find('\x1b'));
  }
}

// Exactly two numbers are needed, and a six-digit one is refused.
TEST(CursorReport, OtherBytesAreNoAnswer) {
  for (const char* bytes : {"", "abc", "\x1b[A", "\x1b[;5R", "\x1b[5R", "\x1b[1;2;3R",
                            "\x1b[123456;1R", "\x1bO5R"}) {
    EXPECT_EQ(Find(bytes).result, CursorReportScan::None) << bytes;
  }
}

}  // namespace

}  // namespace umova::terminal::test
