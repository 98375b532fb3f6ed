// The key front end of a web page: the page's key events as the PC's key words.
//
// The page queues every key press it takes for the program (and each character of a paste);
// the program takes them when it asks for keys, as many as the keyboard buffer holds, the rest
// staying queued. Waiting for a key, the program sleeps until the page has one. The break key
// strikes when it is taken, after the keys before it.
//
// One static instance, no heap.
#pragma once

#include "platform/pc/front_end.h"

namespace umova::browser {

class PageKeyFrontEnd final : public pc::KeyFrontEnd {
 public:
  void Reset() {}
  pc::KeyFeed WaitForKeys() override;
  pc::KeyFeed CollectKeys() override;
  void Shutdown() override {}

 private:
  void TakeWaitingKeys();
};

PageKeyFrontEnd& PageKeys();

}  // namespace umova::browser
