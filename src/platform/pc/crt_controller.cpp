// The CRT controller's ports and the processor's interrupt flag.
#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"
#include "platform/pc/signal_interrupts.h"

namespace umova::pc {

namespace {

constexpr std::uint8_t CursorHighRegister = 0x0E;
constexpr std::uint8_t CursorLowRegister = 0x0F;
constexpr std::uint8_t RetraceBits = 0x09;  // bit 0 display enable off, bit 3 vertical retrace

}  // namespace

std::uint16_t CrtcPort() { return PeekWord(BiosDataSegment, BdaCrtcPort); }

void SetCrtCursorLocation(std::uint16_t location) {
  Machine.crtcRegisters[CursorHighRegister] = static_cast<std::uint8_t>(location >> 8);
  Machine.crtcRegisters[CursorLowRegister] = static_cast<std::uint8_t>(location);
}

std::uint16_t CrtCursorLocation() {
  return static_cast<std::uint16_t>(Machine.crtcRegisters[CursorHighRegister] << 8 |
                                    Machine.crtcRegisters[CursorLowRegister]);
}

std::uint8_t PortIn(std::uint16_t port) {
  std::uint16_t base = CrtcPort();
  if (port == base) return Machine.crtcIndex;
  if (port == base + 1) return Machine.crtcRegisters[Machine.crtcIndex];
  if (port == base + 6) {
    // The picture is drawn far faster than anyone polls: every read sees the other phase, so
    // a wait for either edge ends at the next read.
    Machine.retrace = !Machine.retrace;
    return Machine.retrace ? RetraceBits : 0;
  }
  return 0xFF;
}

void PortOut(std::uint16_t port, std::uint8_t value) {
  ActOnSignalMarks();
  std::uint16_t base = CrtcPort();
  if (port == base) Machine.crtcIndex = value & 0x1F;
  if (port != base + 1) return;
  Machine.crtcRegisters[Machine.crtcIndex] = value;
  // The cursor's location is set high byte first; with its low byte the cursor has moved
  // and the picture is complete.
  if (Machine.crtcIndex == CursorLowRegister) PresentScreen();
}

void DisableInterrupts() { Machine.interruptsEnabled = false; }
void EnableInterrupts() { Machine.interruptsEnabled = true; }

}  // namespace umova::pc
