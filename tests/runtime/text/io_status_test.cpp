#include "runtime/text/io_status.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <regex>
#include <string>

#include "runtime/system/error_place.h"
#include "support/child_run.h"

namespace {

// The caller whose place a stop must report: the address just after its call of the check.
[[gnu::noinline]] void CheckHere() {
  CheckIoStatus();
  asm volatile("");  // keeps the call from becoming a jump that would leave this function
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
  std::smatch match;
  ASSERT_TRUE(std::regex_match(run.output, match,
                               std::regex("Runtime error 106 at ([0-9A-F]{4}):([0-9A-F]{4})\\.\r\n")))
      << run.output;
  std::uint32_t place = static_cast<std::uint32_t>(std::stoul(match[1].str() + match[2].str(), nullptr, 16));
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
  EXPECT_TRUE(std::regex_match(run.output, std::regex("Runtime error 255 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n")))
      << run.output;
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
