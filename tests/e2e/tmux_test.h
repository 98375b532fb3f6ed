// The base of every test that runs a program under tmux.
#pragma once

#include <gtest/gtest.h>

#include "tmux_harness.h"

namespace umova::e2e {

// Without tmux such a test is skipped, and says why; `ctest -L unit` leaves them all out.
class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Installed()) {
      GTEST_SKIP() << "tmux is not on PATH (Debian: apt-get install tmux)";
    }
  }
};

}  // namespace umova::e2e
