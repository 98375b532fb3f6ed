// The two ways the program ends. Whoever must stop includes only this header.
#pragma once

#include <cstdint>

namespace umova::system {

// A code address in the program, as the place of a run-time error.
using CodePlace = const void*;

// The place of an error detected inside the function that uses this: the code address just
// after the call to that function. The function must not be inlined.
#define UMOVA_CALLER_PLACE() (static_cast<::umova::system::CodePlace>(__builtin_return_address(0)))

// Ends the program with exit code `code` (low 8 bits) and no report line.
[[noreturn]] void EndProgram(std::uint16_t code);

// Ends the program with run-time error `number`: exit code `number` (low 8 bits) and the
// report line "Runtime error NNN at SSSS:OOOO." for `place`. A null place writes no report.
[[noreturn]] void RunTimeStop(std::uint16_t number, CodePlace place);

// Whether the end sequence has begun. It is entered once: a call of EndProgram or RunTimeStop
// while it closes the streams (the break key met by the closing write) takes the new exit code
// and place and goes on with the steps not yet begun; nothing begins the closes again.
bool ProgramEnding();

}  // namespace umova::system
