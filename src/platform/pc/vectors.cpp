// The interrupt vector table.
#include <csignal>

#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/host/signals.h"

void DosSetVector(std::uint8_t number, InterruptHandler handler) {
  Machine.vectors[number] = handler;
  SignalVectorArmed(number, handler != nullptr);
}

InterruptHandler DosGetVector(std::uint8_t number) { return Machine.vectors[number]; }

void RaiseInterrupt(std::uint8_t number) {
  InterruptHandler handler = Machine.vectors[number];
  if (handler != nullptr) {
    handler();
    return;
  }
  // Start-up values: the operating system's own answer to the event.
  if (number == 0x00) EndBySignal(SIGFPE);
  if (number == 0x1B || number == 0x23) EndBySignal(SIGINT);
}
