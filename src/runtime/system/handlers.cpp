#include "runtime/system/handlers.h"

#include "platform/pc/pc.h"
#include "runtime/system/run_time_errors.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/text/io_errors.h"

namespace umova::system {

using pc::EnableInterrupts;
using pc::FaultAddress;

namespace {

CriticalErrorRegisters criticalErrorCall{};

// Calls numbered from 39h on are the handle calls, whose callers pass the number on as an
// input/output error; older calls can only be told that something failed.
constexpr std::uint8_t FirstHandleCall = 0x39;
constexpr std::uint16_t OldCallFailure = 0xFFFF;

}  // namespace

CriticalErrorRegisters& CriticalErrorCall() { return criticalErrorCall; }

void DivideFaultHandler() { RunTimeStop(DivisionByZero, FaultAddress()); }

void OsBreakHandler() {
  // While the program ends already, the operating system's break has nothing left to end: a
  // failure of the closing write, which raises it, is not reported, and the end goes on with
  // the exit code and report it began with.
  if (!ProgramEnding()) EndProgram(BreakExitCode);
}

void CriticalErrorHandler() {
  EnableInterrupts();
  auto n = static_cast<std::uint16_t>(criticalErrorCall.errorCode & 0x1Fu);
  criticalErrorCall.ax = criticalErrorCall.functionNumber >= FirstHandleCall
                             ? static_cast<std::uint16_t>(text::CriticalErrorBase + n)
                             : OldCallFailure;
  criticalErrorCall.carry = true;
}

[[gnu::noinline]] void Vector3FhHandler() {
  RunTimeStop(UnexpectedInterrupt3Fh, UMOVA_CALLER_PLACE());
}

}  // namespace umova::system
