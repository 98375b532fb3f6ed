// The base of every test that runs a program under tmux.
#pragma once

#include <gtest/gtest.h>

#include "tmux_harness.h"

namespace umova::e2e {

// Without tmux such a test is skipped; one test alone (Tmux.IsInstalled) fails and says why.
class TmuxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!TmuxSession::Installed()) GTEST_SKIP() << "tmux is not installed";
  }
};

}  // namespace umova::e2e
