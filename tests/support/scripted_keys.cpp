/*
 * Type, Key, CtrlBreak and Pause append steps to script_, and both overrides replay them through
 * DeliverBatch, which only moves next_ forward.
 */
#include "support/scripted_keys.h"

namespace umova::test_support {

using namespace pc;

ScriptedKeys& ScriptedKeys::Type(const std::string& text) {
  for (char c : text) {
    // Without the cast, a negative char would sign-extend into the scan code.
    auto code = static_cast<std::uint8_t>(c);
    Key(code == 0x0D ? KeyEnter : code);
  }
  return *this;
}

ScriptedKeys& ScriptedKeys::Key(std::uint16_t keyWord) {
  script_.push_back({Step::Word, keyWord});
  return *this;
}

ScriptedKeys& ScriptedKeys::CtrlBreak() {
  script_.push_back({Step::Break, 0});
  return *this;
}

ScriptedKeys& ScriptedKeys::Pause() {
  script_.push_back({Step::BatchEnd, 0});
  return *this;
}

bool ScriptedKeys::DeliverBatch() {
  if (next_ == script_.size()) return false;
  while (next_ < script_.size()) {
    const Step& step = script_[next_];
    // Checked before next_ advances, so a word that finds the buffer full is kept for the next
    // call.
    if (step.kind == Step::Word && KeyboardRoom() == 0) break;
    ++next_;
    if (step.kind == Step::BatchEnd) break;
    if (step.kind == Step::Word) KeyboardStore(step.word);
    if (step.kind == Step::Break) KeyboardCtrlBreak();
  }
  return true;
}

KeyFeed ScriptedKeys::WaitForKeys() {
  ++waits;
  return DeliverBatch() ? KeyFeed::Keys : KeyFeed::Ended;
}

KeyFeed ScriptedKeys::CollectKeys() {
  DeliverBatch();
  return KeyFeed::Keys;
}

}  // namespace umova::test_support
