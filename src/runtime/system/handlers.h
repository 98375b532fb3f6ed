// The program's own handlers of four interrupt vectors, installed by StartUp.
#pragma once

#include <cstdint>

namespace umova::system {

// 00h, the processor's divide fault: run-time error 200 at the fault's address. Never returns.
void DivideFaultHandler();

// 23h, the operating system's break: the program ends with 255 and no report. Returns only
// when the end sequence has begun already, which then goes on as it began.
void OsBreakHandler();

// 24h, the operating system's critical error inside one of its calls. The call is failed
// instead of asking the user: the handler leaves in `CriticalErrorCall` the error number the
// call returns, with the carry flag set.
void CriticalErrorHandler();

// 3Fh: run-time error 208 at the place of the call below the interrupt. Never returns.
void Vector3FhHandler();

// The registers of the operating-system call that met a critical error, as the operating
// system passes them to the handler and the handler leaves them for the failing call.
struct CriticalErrorRegisters {
  std::uint16_t errorCode;      // in: the critical-error code (its low 5 bits count)
  std::uint8_t functionNumber;  // in: the function number of the failing call
  std::uint16_t ax;             // out: the error number the call fails with
  bool carry;                   // out: set, the call failed
};

CriticalErrorRegisters& CriticalErrorCall();

}  // namespace umova::system
