// What every run in a real terminal is checked for when it ends: its exit code, and the
// terminal's settings given back exactly as they were before it.
#pragma once

#include <gtest/gtest.h>

#include "tmux_harness.h"

namespace umova::e2e {

inline void ExpectEndedWith(TmuxSession& tmux, int expectedCode) {
  int code = -1;
  ASSERT_TRUE(tmux.WaitForExit(&code)) << tmux.ScreenText();
  EXPECT_EQ(code, expectedCode);
  EXPECT_FALSE(tmux.SettingsBefore().empty());
  EXPECT_EQ(tmux.SettingsAfter(), tmux.SettingsBefore());
}

}  // namespace umova::e2e
