/*
 * Derives the console's limits and output flags from the mode and row count the BIOS reports,
 * replacing whatever window was set before.
 */
#include "runtime/console/screen_shape.h"

#include "platform/pc/pc.h"
#include "runtime/console/console_state.h"

namespace umova::console {

using pc::BiosFontInfo;
using pc::BiosReadVideoMode;
using pc::BiosVideoMode;

void TakeScreenShape() {
  BiosVideoMode video = BiosReadVideoMode();
  std::uint8_t rowsLess1 = BiosFontInfo(0);
  bool adapterGaveRows = rowsLess1 != 0;
  int rows = adapterGaveRows ? rowsLess1 + 1 : 25;
  // Zero columns become 1, so that LastColumn is 0 and not 255.
  int columns = video.columns == 0 ? 1 : video.columns;
  Console.RetraceWait = !adapterGaveRows && video.mode <= 3 ? 1 : 0;
  Console.DirectWrites = 1;
  Console.WindowTopLeft = ScreenPoint{0, 0};
  Console.LastColumn = static_cast<std::uint8_t>(columns - 1);
  Console.LastRow = static_cast<std::uint8_t>(rows - 1);
  Console.WindowBottomRight = ScreenPoint{Console.LastColumn, Console.LastRow};
  // Mode 3 with 43 rows gives 103h; with 25 rows, 3.
  Console.VideoModeInUse = static_cast<std::uint16_t>(video.mode | (rows > 25 ? 0x100 : 0));
}

}  // namespace umova::console
