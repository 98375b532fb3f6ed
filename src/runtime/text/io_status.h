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

// Returns IoStatus and sets it to 0.
std::uint16_t TakeIoStatus();

}  // namespace umova::text
