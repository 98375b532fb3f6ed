// The keyboard buffer: the ring of key words that the keyboard services take from and the key
// front ends store into.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::pc {

// Puts a key word into the keyboard buffer (false when it is full: the word is dropped).
bool KeyboardStore(std::uint16_t keyWord);
// How many more key words the keyboard buffer takes now.
std::size_t KeyboardRoom();
// Ctrl-Break: stores the key word 0000h and raises interrupt 1Bh.
void KeyboardCtrlBreak();

// Whether a key word is waiting; the first of them.
bool KeyboardHasKey();
std::uint16_t KeyboardFirstKey();
// Takes the first key word (there must be one).
std::uint16_t KeyboardTakeKey();

}  // namespace umova::pc
