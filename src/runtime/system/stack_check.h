// The stack check at the start of a routine.
#pragma once

#include <cstddef>
#include <cstdint>

// Bytes kept free below every routine's local storage.
inline constexpr std::uint32_t StackReserve = 512;

// The bytes between the stack's limit and the current stack position, for the thread that
// calls it.
std::size_t FreeStackBytes();

// Whether a routine needing `localBytes` of local storage may run with `freeBytes` of stack:
// localBytes + 512, without wrap-around, must be below the free stack.
constexpr bool StackHasRoom(std::uint16_t localBytes, std::size_t freeBytes) {
  return std::uint32_t{localBytes} + StackReserve < freeBytes;
}

// Returns when there is room for `localBytes` of local storage; otherwise run-time error 202
// at the place of the call.
void StackCheck(std::uint16_t localBytes);
