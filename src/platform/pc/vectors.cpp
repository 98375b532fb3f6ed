// The interrupt vector table.
#include <csignal>

#include "platform/host/signal_marks.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

using host::ClaimDivideFault;
using host::ClaimSignal;
using host::LastFaultAddress;
using host::SignalMark;

namespace {

void RunDivideFaultVector() { RaiseInterrupt(DivideFaultVector); }

// Which vectors the program has taken over decides what their signals do: while 1Bh or 23h
// holds a handler, SIGINT or SIGTERM/SIGHUP only mark; while 00h does, SIGFPE runs it.
void ClaimSignalsOf(std::uint8_t vector, bool handled) {
  if (vector == CtrlBreakVector) ClaimSignal(SignalMark::Interrupt, handled);
  if (vector == OsBreakVector) ClaimSignal(SignalMark::Terminate, handled);
  if (vector == DivideFaultVector) ClaimDivideFault(handled ? RunDivideFaultVector : nullptr);
}

}  // namespace

void DosSetVector(std::uint8_t number, InterruptHandler handler) {
  Machine.vectors[number] = handler;
  ClaimSignalsOf(number, handler != nullptr);
}

InterruptHandler DosGetVector(std::uint8_t number) { return Machine.vectors[number]; }

void RaiseInterrupt(std::uint8_t number) {
  InterruptHandler handler = Machine.vectors[number];
  if (handler != nullptr) {
    handler();
    return;
  }
  // Start-up values: the operating system's own answer to the event.
  if (number == DivideFaultVector) EndBySignal(SIGFPE);
  if (number == CtrlBreakVector || number == OsBreakVector) EndBySignal(SIGINT);
}

const void* FaultAddress() { return LastFaultAddress(); }

}  // namespace umova::pc
