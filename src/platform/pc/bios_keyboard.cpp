// The BIOS keyboard services, interrupt 16h.
#include "platform/pc/display.h"
#include "platform/pc/front_end.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/pc/signal_interrupts.h"

namespace umova::pc {

namespace {

// The input has ended and the program asks for a key: that is a Ctrl-Break. Should the
// program go on asking (no break handler acted), the operating system's break follows, and
// then the program ends, so that it can never spin on an input that will not come.
void InputEnded() {
  ++Machine.endedFeeds;
  if (Machine.endedFeeds == 1) {
    KeyboardCtrlBreak();
  } else if (Machine.endedFeeds == 2) {
    RaiseInterrupt(OsBreakVector);
  } else {
    DosExit(0xFF);
  }
}

void NoteFeed(KeyFeed feed) {
  if (feed == KeyFeed::Ended) InputEnded();
}

}  // namespace

std::uint16_t BiosReadKey() {
  // A program that asks for a key has finished its picture: it is shown before the key is
  // taken, and again before each wait (a resize or a return from suspension redraws it).
  bool shown = false;
  for (;;) {
    ActOnSignalMarks();
    if (KeyboardHasKey()) {
      if (!shown) PresentScreen();
      std::uint16_t word = KeyboardTakeKey();
      Machine.keyTakenLast = !KeyboardHasKey();
      return word;
    }
    PresentScreen();
    shown = true;
    if (Machine.keys == nullptr) {
      InputEnded();
    } else {
      NoteFeed(Machine.keys->WaitForKeys());
    }
  }
}

bool BiosKeyWaiting(std::uint16_t* key) {
  ActOnSignalMarks();
  PresentScreen();
  bool justEmptied = Machine.keyTakenLast;
  Machine.keyTakenLast = false;
  // Keys come in between key requests, not during a loop that drops waiting keys: right after
  // the buffer was emptied by a take, the test reports what is there, so that such a loop ends
  // even on an endless input. Otherwise an empty buffer asks the front end for ready input.
  if (!KeyboardHasKey() && Machine.keys != nullptr && !justEmptied) {
    // An ended input shows as no key here; the next read acts on it.
    Machine.keys->CollectKeys();
    ActOnSignalMarks();
  }
  if (!KeyboardHasKey()) return false;
  if (key != nullptr) *key = KeyboardFirstKey();
  return true;
}

}  // namespace umova::pc
