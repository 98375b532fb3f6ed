#include "runtime/text/io_status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>

#include "runtime/system/error_place.h"
#include "support/child_run.h"

namespace umova::text::test {

using namespace system;
using namespace test_support;

namespace {

// The caller whose place a stop must report: the address just after its call of the check.
[[gnu::noinline]] void CheckHere() {
  CheckIoStatus();
  asm volatile("");  // keeps the call from becoming a jump that would leave this function
}

// The place of a report line "Runtime error NNN at SSSS:OOOO." CR LF for `number`, as one
// 32-bit offset; none when the line has another form.
std::optional<std::uint32_t> ReportedPlace(const std::string& line, const std::string& number) {
  const std::string head = "Runtime error " + number + " at ";
  if (line.size() != head.size() + 12 || line.compare(0, head.size(), head) != 0) return {};
  std::string segment = line.substr(head.size(), 4);
  std::string offset = line.substr(head.size() + 5, 4);
  if (line.substr(head.size() + 4, 1) != ":" || line.substr(head.size() + 9) != ".\r\n") return {};
  for (char c : segment + offset) {
    if (std::string("0123456789ABCDEF").find(c) == std::string::npos) return {};
  }
  return static_cast<std::uint32_t>(std::stoul(segment + offset, nullptr, 16));
}

std::uint32_t Linear(ErrorPlace place) {
  return static_cast<std::uint32_t>(place.segment) << 16 | place.offset;
}

TEST(CheckIoStatusTest, StopsWithTheNumberAtThePlaceAfterTheCall) {
  ChildRun run = RunInChild([] {
    IoStatus = 106;
    CheckHere();
  });
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 106);
  std::optional<std::uint32_t> reported = ReportedPlace(run.output, "106");
  ASSERT_TRUE(reported.has_value()) << run.output;
  std::uint32_t place = *reported;
  std::uint32_t caller = Linear(ErrorPlaceOf(reinterpret_cast<CodePlace>(&CheckHere)));
  EXPECT_GT(place, caller);
  EXPECT_LT(place, caller + 64) << "the place is not inside the caller";
}

TEST(CheckIoStatusTest, NumberFFFFhReportsAndExitsWith255) {
  ChildRun run = RunInChild([] {
    IoStatus = 0xFFFF;
    CheckHere();
  });
  ASSERT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_TRUE(ReportedPlace(run.output, "255").has_value()) << run.output;
}

TEST(CheckIoStatusTest, ReturnsAtOnceWithoutAnError) {
  ChildRun run = RunInChild([] {
    IoStatus = 0;
    CheckHere();
    std::fputs("went on", stdout);
    std::fflush(stdout);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "went on");
}

}  // namespace

}  // namespace umova::text::test
