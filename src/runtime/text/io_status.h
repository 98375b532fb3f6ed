// The one pending input/output error number of the program, and the check after a statement.
//
// IoStatus is 0 while no error is pending. Only failures set it, a later failure overwriting an
// earlier one; only TakeIoStatus clears it.
#pragma once

#include <cstdint>

namespace umova::text {

extern std::uint16_t IoStatus;

// Called after every read or write statement: ends the program with run-time error IoStatus
// at the place just after this call when an error is pending (IoStatus is not cleared);
// otherwise returns at once.
[[gnu::noinline]] void CheckIoStatus();

// How CheckIoStatus ends the program: with run-time error `number` at `place`, a code address
// in the statement that failed. The streams know nothing of the program's end; whoever links
// them into a program provides this stop (the end sequence, runtime/system).
[[noreturn]] void StopForIoError(std::uint16_t number, const void* place);

// Returns IoStatus and sets it to 0.
std::uint16_t TakeIoStatus();

}  // namespace umova::text
