// The keyboard buffer, the key services, and the end of input.
#include <gtest/gtest.h>
#include <unistd.h>

#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/child_run.h"
#include "support/machine_screen.h"

namespace umova::pc::test {

using namespace test_support;

namespace {

// The break handler takes no arguments and so can't reach the fixture; its count lives out here,
// and SetUp clears it for each test.
int breaks;
void CountBreak() { ++breaks; }

class BiosKeyboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.Boot();
    breaks = 0;
  }
  TestMachine machine;
};

TEST_F(BiosKeyboardTest, KeysComeOutInOrder) {
  // Pause splits the script into two deliveries: the first read waits for "ab", the second finds
  // 'b' already buffered, the third waits again for F1, hence two waits for three keys.
  machine.keys.Type("ab").Pause().Key(KeyF1);
  EXPECT_EQ(BiosReadKey(), 'a');
  EXPECT_EQ(BiosReadKey(), 'b');
  EXPECT_EQ(BiosReadKey(), KeyF1);
  EXPECT_EQ(machine.keys.waits, 2);
}

TEST_F(BiosKeyboardTest, TestForKeyDoesNotTakeIt) {
  KeyboardStore(0x1E61);
  std::uint16_t word = 0;
  EXPECT_TRUE(BiosKeyWaiting(&word));
  EXPECT_EQ(word, 0x1E61);
  // A null pointer asks only whether a key is there; the word stays in the buffer for the read
  // below.
  EXPECT_TRUE(BiosKeyWaiting(nullptr));
  EXPECT_EQ(BiosReadKey(), 0x1E61);
}

TEST_F(BiosKeyboardTest, TestForKeyCollectsReadyInput) {
  machine.keys.Type("x");
  std::uint16_t word = 0;
  EXPECT_TRUE(BiosKeyWaiting(&word));
  EXPECT_EQ(word, 'x');
  EXPECT_EQ(machine.keys.waits, 0);  // never blocked
}

TEST_F(BiosKeyboardTest, BufferHoldsAPasteAndKeepsItsOrderAcrossTheRing) {
  std::size_t room = KeyboardRoom();
  EXPECT_GE(room, 1024u);
  for (std::size_t i = 0; i < room; ++i) EXPECT_TRUE(KeyboardStore(static_cast<std::uint16_t>(i)));
  EXPECT_EQ(KeyboardRoom(), 0u);
  // A full buffer refuses the word and keeps what it holds: 0xFFFF turns up in none of the reads
  // below.
  EXPECT_FALSE(KeyboardStore(0xFFFF));
  for (std::size_t i = 0; i < 10; ++i) EXPECT_EQ(BiosReadKey(), i);
  // The ten reads freed ten places; words from 0x8000 up fill them, easy to tell from the indexes
  // still queued ahead of them.
  for (std::uint16_t i = 0; i < 10; ++i) EXPECT_TRUE(KeyboardStore(static_cast<std::uint16_t>(0x8000 + i)));
  for (std::size_t i = 10; i < room; ++i) ASSERT_EQ(BiosReadKey(), i);
  for (std::uint16_t i = 0; i < 10; ++i) EXPECT_EQ(BiosReadKey(), 0x8000 + i);
}

TEST_F(BiosKeyboardTest, CtrlBreakStoresZeroAndRaises1Bh) {
  DosSetVector(0x1B, CountBreak);
  KeyboardStore('a');
  // The break doesn't flush the buffer: 'a', stored earlier, is still read before the zero word.
  KeyboardCtrlBreak();
  EXPECT_EQ(breaks, 1);
  EXPECT_EQ(BiosReadKey(), 'a');
  EXPECT_EQ(BiosReadKey(), 0x0000);
}

TEST_F(BiosKeyboardTest, EndOfInputIsCtrlBreak) {
  DosSetVector(0x1B, CountBreak);
  machine.keys.Type("a");
  EXPECT_EQ(BiosReadKey(), 'a');
  // The script is used up after 'a', so this read meets the end of input and returns the break's
  // zero word instead of blocking.
  EXPECT_EQ(BiosReadKey(), 0x0000);
  EXPECT_EQ(breaks, 1);
}

TEST_F(BiosKeyboardTest, WaitingForAKeyShowsTheScreenFirst) {
  machine.keys.Type("a");
  int before = machine.screen.presents;
  BiosReadKey();
  EXPECT_EQ(machine.screen.presents, before + 1);
}

TEST(BiosKeyboardEndTest, AskingOnAfterTheEndNeverSpins) {
  // Nobody acts on the break: then the operating system's break, then the end.
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    // Both handlers return without ending anything, so the reads go on; "23h " printed just once
    // shows that the second break isn't raised over and over.
    DosSetVector(0x1B, [] {});
    DosSetVector(0x23, [] {
      ssize_t written = write(STDOUT_FILENO, "23h ", 4);
      (void)written;
    });
    for (;;) BiosReadKey();
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "23h ");
}

TEST(BiosKeyboardEndTest, CtrlBreakWithoutAHandlerEndsTheProcessByTheSignal) {
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    // With no handler set for 1Bh this call must not return; exit code 1 would show that it did.
    KeyboardCtrlBreak();
    _exit(1);
  });
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.signal, SIGINT);
}

}  // namespace

}  // namespace umova::pc::test
