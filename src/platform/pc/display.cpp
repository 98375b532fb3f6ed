/*
 * Forwards console bytes and finished pictures to the screen front end held in Machine, doing
 * nothing when none is attached.
 */
#include "platform/pc/display.h"

#include "platform/pc/front_end.h"
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

void PassOnScreenBytes(const std::uint8_t* bytes, std::size_t count) {
  if (Machine.screen != nullptr && count > 0) Machine.screen->ScreenBytes(bytes, count);
}

void PresentScreen() {
  if (Machine.screen != nullptr) Machine.screen->Present();
}

void ShutdownFrontEnds() {
  // The program ends: its last picture is complete.
  PresentScreen();
  ScreenFrontEnd* screen = Machine.screen;
  KeyFrontEnd* keys = Machine.keys;
  // Cleared before the calls below, so a Shutdown that ends up back here finds null.
  Machine.screen = nullptr;
  Machine.keys = nullptr;
  if (screen != nullptr) screen->Shutdown();
  if (keys != nullptr) keys->Shutdown();
}

}  // namespace umova::pc
