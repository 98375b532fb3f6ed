// The console's one state, shared by both streams: zero until InstallConsole fills it.
#pragma once

#include <cstdint>

namespace umova::console {

struct ScreenPoint {
  std::uint8_t column;
  std::uint8_t row;
};

struct ConsoleState {
  std::uint8_t BreakEnabled;       // the break interrupt marks a pending break
  std::uint8_t CtrlZEndsInput;     // Ctrl-Z ends an input line
  std::uint8_t DirectWrites;       // stream output goes straight into video memory
  std::uint8_t RetraceWait;        // each direct store waits for a display retrace
  std::uint8_t CurrentAttribute;   // of every cell written or blanked
  ScreenPoint WindowTopLeft;
  ScreenPoint WindowBottomRight;   // inclusive
  std::uint8_t PendingScanCode;    // of a key without a character code, for the next request
  std::uint8_t BreakPending;       // Ctrl-Break was pressed and not yet acted on

  // For the operations the dialogue does not use.
  std::uint16_t VideoModeInUse;    // the mode; 1 in the high byte with more than 25 rows
  std::uint8_t LastColumn;
  std::uint8_t LastRow;
  std::uint8_t StartupAttribute;
  std::uint16_t LoopsPerMillisecond;
  std::uint8_t Sounding;           // Sound was called and NoSound not yet
};

extern ConsoleState Console;

}  // namespace umova::console
