// The terminal tests run the programs under tmux; where it is missing they are skipped, and
// this test says so once.
#include <gtest/gtest.h>

#include "tmux_harness.h"

namespace umova::e2e {

namespace {

TEST(Tmux, IsInstalled) {
  EXPECT_TRUE(TmuxSession::Installed())
      << "The terminal tests need tmux on PATH (Debian: apt-get install tmux); without it they "
         "are skipped.";
}

}  // namespace

}  // namespace umova::e2e
