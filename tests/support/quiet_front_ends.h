// Front ends that do nothing, for tests and benchmarks that look only at the machine itself;
// a test overrides the calls it wants to watch.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/pc/front_end.h"

namespace umova::test_support {

class QuietScreen : public pc::ScreenFrontEnd {
 public:
  void ScreenBytes(const std::uint8_t*, std::size_t) override {}
  void BeforeScroll(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t) override {}
  void BeforeScrollDown(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                        std::uint8_t) override {}
  void ModeSet() override {}
  void Bell() override {}
  void Present() override {}
  void Shutdown() override {}
};

// A keyboard whose input has ended: a wait for a key acts as Ctrl-Break.
class EndedKeys : public pc::KeyFrontEnd {
 public:
  pc::KeyFeed WaitForKeys() override { return pc::KeyFeed::Ended; }
  pc::KeyFeed CollectKeys() override { return pc::KeyFeed::Keys; }
  void Shutdown() override {}
};

}  // namespace umova::test_support
