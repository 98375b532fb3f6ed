// The run-time error numbers that the system stops with itself, and the exit code of a break.
// The input/output numbers, which the statement checks stop with, are the streams' own
// (runtime/text/io_errors.h).
#pragma once

#include <cstdint>

namespace umova::system {

inline constexpr std::uint16_t DivisionByZero = 200;          // a zero divisor, a divide fault
inline constexpr std::uint16_t StackOverflow = 202;           // not enough stack for a routine
inline constexpr std::uint16_t FloatingPointOverflow = 205;   // a real result out of range
inline constexpr std::uint16_t InvalidFloatingPoint = 207;    // an integer out of range, a root
                                                              // of a negative value
inline constexpr std::uint16_t UnexpectedInterrupt3Fh = 208;  // interrupt 3Fh was raised

// Ctrl-Break, the operating system's break, an input that ended early.
inline constexpr std::uint16_t BreakExitCode = 255;

}  // namespace umova::system
