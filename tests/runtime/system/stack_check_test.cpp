/*
 * Checks the stack test in three layers: the bare comparison in StackHasRoom, the measured free
 * stack in FreeStackBytes, and StackCheck, which ends the program with 202 when room is short.
 * Cases that change the stack limit or may end the program run in a child, whose exit code and
 * output tell the result.
 */
#include "runtime/system/stack_check.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/resource.h>

#include <limits>

#include "support/child_run.h"

namespace umova::system::test {

using namespace test_support;

namespace {

TEST(StackCheck, RoomIsLocalBytesPlusTheReserveStrictlyBelowTheFreeStack) {
  // The rule is local bytes + 512 < free bytes: with 1000 local bytes the sum is 1512, so 1512
  // free is refused and 1513 is enough.
  EXPECT_TRUE(StackHasRoom(0, 513));
  EXPECT_FALSE(StackHasRoom(0, 512));
  EXPECT_TRUE(StackHasRoom(1000, 1513));
  EXPECT_FALSE(StackHasRoom(1000, 1512));
  // The sum is formed without wrap-around: 65535 + 512 does not become small.
  EXPECT_FALSE(StackHasRoom(0xFFFF, 0xFFFF + 512));
  EXPECT_TRUE(StackHasRoom(0xFFFF, 0xFFFF + 513));
}

TEST(StackCheck, TheMainStackHasRoomForTheDialogue) {
  EXPECT_GT(FreeStackBytes(), 16384u);
  ChildRun run = RunInChild([] { StackCheck(0); });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

void LimitStackTo(rlim_t bytes) {
  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  // Only the soft limit changes; the hard one is handed back as read, since the soft limit can't
  // go above it.
  limit.rlim_cur = bytes;
  if (setrlimit(RLIMIT_STACK, &limit) != 0) _exit(99);
}

// The main thread's stack is measured from its size limit, without the process's memory map.
TEST(StackCheck, TheMainStackEndsItsSizeLimitBelowItsTop) {
  ChildRun run = RunInChild([] {
    LimitStackTo(64 * 1024);
    StackCheck(0);
    // Written straight to handle 1, it shows that the first check returned and that the stop came
    // from the second.
    if (write(1, "0 fits;", 7) != 7) _exit(98);
    StackCheck(0xFFFF);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 202);
  EXPECT_THAT(run.output, ::testing::StartsWith("0 fits;Runtime error 202 at "));
}

TEST(StackCheck, AStackWithoutALimitIsNeverShort) {
  rlimit limit{};
  getrlimit(RLIMIT_STACK, &limit);
  if (limit.rlim_max != RLIM_INFINITY) GTEST_SKIP() << "the stack's hard limit is not unlimited";
  ChildRun run = RunInChild([] {
    LimitStackTo(RLIM_INFINITY);
    // The largest size_t stands for "no limit", so any 16-bit request plus the reserve stays below
    // it.
    if (FreeStackBytes() != std::numeric_limits<std::size_t>::max()) _exit(1);
    StackCheck(0xFFFF);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "");
}

void* CheckOnSmallStack(void*) {
  StackCheck(0xFFFF);  // a 64 KiB stack cannot hold 65535 bytes and the reserve
  return nullptr;
}

TEST(StackCheck, TooLittleStackStopsWithRunTimeError202) {
  // The stop must end the whole process from a second thread. If the check let the request pass,
  // the thread would be joined and the child would end with 0.
  ChildRun run = RunInChild([] {
    pthread_attr_t attributes;
    pthread_attr_init(&attributes);
    pthread_attr_setstacksize(&attributes, 64 * 1024);
    pthread_t thread;
    pthread_create(&thread, &attributes, CheckOnSmallStack, nullptr);
    pthread_join(thread, nullptr);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 202);
  EXPECT_THAT(run.output, ::testing::MatchesRegex("Runtime error 202 at [0-9A-F]{4}:[0-9A-F]{4}\\.\r\n"));
}

}  // namespace

}  // namespace umova::system::test
