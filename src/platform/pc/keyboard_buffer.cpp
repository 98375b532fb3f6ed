/*
 * Holds the waiting key words in a ring within Machine, located by keyHead and keyCount alone.
 */
#include "platform/pc/keyboard_buffer.h"

#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

bool KeyboardStore(std::uint16_t keyWord) {
  if (Machine.keyCount == KeyboardBufferSize) return false;
  // Wraps past the end: head 4095 with 2 waiting gives slot 4097 % 4096 = 1.
  Machine.keyWords[(Machine.keyHead + Machine.keyCount) % KeyboardBufferSize] = keyWord;
  ++Machine.keyCount;
  return true;
}

std::size_t KeyboardRoom() { return KeyboardBufferSize - Machine.keyCount; }

void KeyboardCtrlBreak() {
  // A full ring drops this word, but the interrupt is still raised.
  KeyboardStore(0x0000);
  RaiseInterrupt(CtrlBreakVector);
}

bool KeyboardHasKey() { return Machine.keyCount > 0; }

std::uint16_t KeyboardFirstKey() { return Machine.keyWords[Machine.keyHead]; }

std::uint16_t KeyboardTakeKey() {
  std::uint16_t word = Machine.keyWords[Machine.keyHead];
  Machine.keyHead = (Machine.keyHead + 1) % KeyboardBufferSize;
  --Machine.keyCount;
  return word;
}

}  // namespace umova::pc
