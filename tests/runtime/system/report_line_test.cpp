/*
 * Pins the exact bytes of the run-time error line and the split of a code address into the two
 * words shown in it.
 */
#include "runtime/system/report_line.h"

#include <gtest/gtest.h>

#include <string>

namespace umova::system::test {

namespace {

// The length is passed, so no closing zero is needed; the expected lines are 33 characters with CR
// and LF.
std::string Text(const ReportLine& line) { return std::string(line.chars, ReportLineLength); }

struct ReportCase {
  std::uint16_t code;
  ErrorPlace place;
  const char* expected;
};

TEST(ReportLine, NumberAndPlaceInTheirFixedWidths) {
  const ReportCase cases[] = {
      {2, {0x001A, 0x0B4C}, "Runtime error 002 at 001A:0B4C.\r\n"},
      {106, {0x0000, 0x01F3}, "Runtime error 106 at 0000:01F3.\r\n"},
      {205, {0xBEEF, 0xFACE}, "Runtime error 205 at BEEF:FACE.\r\n"},
      // Only the low 8 bits of the code are shown, as the exit code carries them.
      {0xFFFF, {0x0001, 0x0000}, "Runtime error 255 at 0001:0000.\r\n"},
      {0x0100 + 7, {0x0000, 0x0001}, "Runtime error 007 at 0000:0001.\r\n"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Text(FormatReportLine(c.code, c.place)), c.expected) << "code " << c.code;
  }
}

TEST(ErrorPlace, OffsetFromTheLoadAddressSplitIntoSegmentAndOffset) {
  const char* base = static_cast<const char*>(LoadAddress());
  // The segment counts whole 64 KiB steps, not 16-byte paragraphs: 12345h is 1 * 10000h + 2345h,
  // shown as 0001:2345.
  ErrorPlace place = ErrorPlaceOf(base + 0x12345);
  EXPECT_EQ(place.segment, 0x0001);
  EXPECT_EQ(place.offset, 0x2345);
  EXPECT_TRUE(ErrorPlaceOf(nullptr).IsNone());
}

}  // namespace

}  // namespace umova::system::test
