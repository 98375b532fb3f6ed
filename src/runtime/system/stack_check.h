// The stack check at the start of a routine.
#pragma once

#include <cstddef>
#include <cstdint>

namespace umova::system {

// Bytes kept free below every routine's local storage.
inline constexpr std::uint32_t StackReserve = 512;

// Takes the current stack position as the top of the main thread's stack when it lies above
// every position taken so far. StartUp does, at the program's entry.
void NoteStackTop();

// The bytes between the stack's limit and the current stack position, for the thread that
// calls it. The main thread's limit lies the stack size limit (RLIMIT_STACK) below its top;
// another thread's is where its stack was allocated. When there is no limit or it cannot be
// told, the largest size_t: the stack never counts as short on a guess.
std::size_t FreeStackBytes();

// Whether a routine needing `localBytes` of local storage may run with `freeBytes` of stack:
// localBytes + 512, without wrap-around, must be below the free stack.
constexpr bool StackHasRoom(std::uint16_t localBytes, std::size_t freeBytes) {
  return std::uint32_t{localBytes} + StackReserve < freeBytes;
}

// Returns when there is room for `localBytes` of local storage; otherwise run-time error 202
// at the place of the call.
void StackCheck(std::uint16_t localBytes);

}  // namespace umova::system
