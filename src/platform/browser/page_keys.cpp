/*
 * Moves key events from the page's queue into the PC's keyboard buffer. WaitForKeys first sleeps
 * until an event is there, CollectKeys does not, and both then empty the queue through
 * TakeWaitingKeys. Both answer Keys even when nothing was stored.
 */
#include "platform/browser/page_keys.h"

#include "platform/browser/key_events.h"
#include "platform/browser/page.h"
#include "platform/pc/keyboard_buffer.h"

namespace umova::browser {

using pc::KeyboardCtrlBreak;
using pc::KeyboardRoom;
using pc::KeyboardStore;
using pc::KeyFeed;

namespace {

PageKeyFrontEnd keyFrontEnd;

// Longer than any key's name ("AudioVolumeDown") or code ("NumpadMultiply").
constexpr int NameCapacity = 32;

}  // namespace

PageKeyFrontEnd& PageKeys() { return keyFrontEnd; }

KeyFeed PageKeyFrontEnd::WaitForKeys() {
  umova_page_wait_for_keys();
  TakeWaitingKeys();
  return KeyFeed::Keys;
}

KeyFeed PageKeyFrontEnd::CollectKeys() {
  TakeWaitingKeys();
  return KeyFeed::Keys;
}

void PageKeyFrontEnd::TakeWaitingKeys() {
  // Room is checked before an event is taken, since a taken one is not put back.
  while (KeyboardRoom() > 0) {
    char key[NameCapacity];
    char code[NameCapacity];
    const int modifiers = umova_page_take_key(key, NameCapacity, code, NameCapacity);
    if (modifiers < 0) return;
    const PcKey pcKey = PcKeyOfEvent(key, code, static_cast<unsigned>(modifiers));
    if (pcKey.meaning == KeyMeaning::Key) KeyboardStore(pcKey.word);
    if (pcKey.meaning == KeyMeaning::Break) {
      KeyboardCtrlBreak();
      // Later events stay queued for the next call.
      return;
    }
  }
}

}  // namespace umova::browser
