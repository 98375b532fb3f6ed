// Installing the console, clearing the screen, attaching a stream.
#include "platform/pc/pc.h"
#include "runtime/console/break_key.h"
#include "runtime/console/console.h"
#include "runtime/console/console_device.h"
#include "runtime/console/console_state.h"
#include "runtime/console/screen_shape.h"
#include "runtime/text/stream_ops.h"

namespace umova::console {

using pc::BdaEgaControl;
using pc::BdaTimerTickLow;
using pc::BiosDataSegment;
using pc::BiosReadCell;
using pc::BiosReadVideoMode;
using pc::BiosScrollUp;
using pc::BiosSetCursor;
using pc::BiosSetVideoMode;
using pc::DosSetVector;
using pc::Halt;
using pc::PeekByte;
using pc::PokeByte;
using text::ModeClosed;
using text::OpenForInput;
using text::OpenForOutput;
using text::StdInput;
using text::StdOutput;
using text::StreamBufferSize;
using text::TextStream;

namespace {

constexpr std::uint8_t ColourTextMode = 3;
constexpr std::uint8_t MonoMode = 7;
constexpr std::uint8_t CtrlBreakVector = 0x1B;
constexpr std::uint8_t BlinkBit = 0x80;

bool IsTextMode(std::uint8_t mode) { return mode <= 3 || mode == MonoMode; }

// One pass of the delay loop: a short count-down, then a look at the tick.
bool DelayPass(std::uint8_t startTick) {
  volatile int count = 4;
  while (count > 0) count = count - 1;
  return PeekByte(BiosDataSegment, BdaTimerTickLow) == startTick;
}

// Passes of the delay loop in one timer tick (55 ms), divided by 55.
std::uint16_t MeasureDelayLoop() {
  // The wait for a fresh tick has nothing to do until the timer's interrupt: the processor
  // halts rather than spin.
  std::uint8_t before = PeekByte(BiosDataSegment, BdaTimerTickLow);
  while (PeekByte(BiosDataSegment, BdaTimerTickLow) == before) Halt();
  std::uint8_t start = PeekByte(BiosDataSegment, BdaTimerTickLow);
  std::uint32_t passes = 0;
  while (passes < 0xFFFF) {
    ++passes;
    if (!DelayPass(start)) break;
  }
  return static_cast<std::uint16_t>(passes / 55);
}

}  // namespace

void InstallConsole() {
  if (!IsTextMode(BiosReadVideoMode().mode)) {
    PokeByte(BiosDataSegment, BdaEgaControl,
             static_cast<std::uint8_t>(PeekByte(BiosDataSegment, BdaEgaControl) & ~1u));
    BiosSetVideoMode(ColourTextMode);
  }
  TakeScreenShape();
  Console.CurrentAttribute = static_cast<std::uint8_t>(BiosReadCell().attribute & ~BlinkBit);
  Console.StartupAttribute = Console.CurrentAttribute;
  Console.CtrlZEndsInput = 0;
  Console.PendingScanCode = 0;
  Console.BreakPending = 0;
  Console.BreakEnabled = 1;
  Console.LoopsPerMillisecond = MeasureDelayLoop();
  DosSetVector(CtrlBreakVector, OnBreakKey);
  AttachConsole(StdInput);
  OpenForInput(StdInput);
  AttachConsole(StdOutput);
  OpenForOutput(StdOutput);
}

void ClearScreen() {
  BiosScrollUp(0, Console.CurrentAttribute, Console.WindowTopLeft.row,
               Console.WindowTopLeft.column, Console.WindowBottomRight.row,
               Console.WindowBottomRight.column);
  BiosSetCursor(Console.WindowTopLeft.row, Console.WindowTopLeft.column);
}

void AttachConsole(TextStream& stream) {
  stream.mode = ModeClosed;
  stream.bufferSize = StreamBufferSize;
  stream.bufferPtr = stream.buffer;
  stream.openFn = ConsoleOpen;
  stream.name[0] = 0;
}

}  // namespace umova::console
