// The keyboard: its buffer of key words and the BIOS keyboard services, interrupt 16h.
#include "platform/pc/front_end.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/host/signals.h"

namespace {

constexpr std::uint8_t CtrlBreakVector = 0x1B;
constexpr std::uint8_t OsBreakVector = 0x23;

std::uint16_t TakeKeyWord() {
  std::uint16_t word = Machine.keyWords[Machine.keyHead];
  Machine.keyHead = (Machine.keyHead + 1) % KeyboardBufferSize;
  --Machine.keyCount;
  return word;
}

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

bool KeyboardStore(std::uint16_t keyWord) {
  if (Machine.keyCount == KeyboardBufferSize) return false;
  Machine.keyWords[(Machine.keyHead + Machine.keyCount) % KeyboardBufferSize] = keyWord;
  ++Machine.keyCount;
  return true;
}

std::size_t KeyboardRoom() { return KeyboardBufferSize - Machine.keyCount; }

void KeyboardCtrlBreak() {
  KeyboardStore(0x0000);
  RaiseInterrupt(CtrlBreakVector);
}

std::uint16_t BiosReadKey() {
  for (;;) {
    PlatformActOnSignals();
    if (Machine.keyCount > 0) {
      std::uint16_t word = TakeKeyWord();
      Machine.keyTakenLast = Machine.keyCount == 0;
      return word;
    }
    PresentScreen();
    if (Machine.keys == nullptr) {
      InputEnded();
    } else {
      NoteFeed(Machine.keys->WaitForKeys());
    }
  }
}

bool BiosKeyWaiting(std::uint16_t* key) {
  PlatformActOnSignals();
  bool justEmptied = Machine.keyTakenLast;
  Machine.keyTakenLast = false;
  // Keys come in between key requests, not during a loop that drops waiting keys: right after
  // the buffer was emptied by a take, the test reports what is there, so that such a loop ends
  // even on an endless input. Otherwise an empty buffer asks the front end for ready input.
  if (Machine.keyCount == 0 && Machine.keys != nullptr && !justEmptied) {
    // An ended input shows as no key here; the next read acts on it.
    Machine.keys->CollectKeys();
    PlatformActOnSignals();
  }
  if (Machine.keyCount == 0) return false;
  if (key != nullptr) *key = Machine.keyWords[Machine.keyHead];
  return true;
}
