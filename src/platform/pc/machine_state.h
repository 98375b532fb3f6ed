// The static state of our PC, shared by the platform's own modules (not for the layers above,
// which go through pc.h and machine.h).
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/pc.h"

namespace umova::pc {

class KeyFrontEnd;
class ScreenFrontEnd;

inline constexpr std::size_t KeyboardBufferSize = 4096;  // key words: a paste fits
inline constexpr int InterruptVectorCount = 256;

// The vectors the platform itself raises or watches.
inline constexpr std::uint8_t DivideFaultVector = 0x00;  // the processor's divide fault
inline constexpr std::uint8_t CtrlBreakVector = 0x1B;    // the BIOS's Ctrl-Break
inline constexpr std::uint8_t OsBreakVector = 0x23;      // the operating system's break

struct MachineState {
  std::uint8_t biosData[256];                  // segment 0040h, offsets 00h to FFh
  std::uint8_t monoMemory[VideoMemorySize];    // B000h
  std::uint8_t colourMemory[VideoMemorySize];  // B800h
  int rows;
  bool adapterReportsRows;

  std::uint8_t crtcIndex;
  std::uint8_t crtcRegisters[32];
  bool retrace;                                // flips at every status read
  bool interruptsEnabled;

  std::uint16_t keyWords[KeyboardBufferSize];  // a ring
  std::size_t keyHead;                         // next word to take
  std::size_t keyCount;
  int endedFeeds;                              // answers of Ended met so far
  bool keyTakenLast;                           // the last key call took the buffer's last key

  InterruptHandler vectors[InterruptVectorCount];
  bool actingOnSignals;                        // a mark's interrupt is being run
  bool breakUnchecked;                         // in a DOS call that checks for no break
  bool outputLost;                             // a write of the screen's bytes has failed

  ScreenFrontEnd* screen;
  KeyFrontEnd* keys;
};

// The one machine (machine_state.cpp).
extern MachineState Machine;

// The live tick count since an arbitrary start, 18.2 ticks a second, from a monotonic clock.
std::uint32_t TimerTicks();

// The CRT controller's index port in the BIOS data area (3D4h colour, 3B4h mono).
std::uint16_t CrtcPort();

// Sets the CRT controller's cursor location registers 0Eh/0Fh.
void SetCrtCursorLocation(std::uint16_t location);

// Sets the BIOS data area and the CRT controller for text mode `mode` with the given shape.
void SetTextModeFields(std::uint8_t mode, std::uint8_t columns, int rows);

// Ends the process by `signal` with its default action, after the front ends shut down.
[[noreturn]] void EndBySignal(int signal);

}  // namespace umova::pc
