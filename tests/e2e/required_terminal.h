// A test that needs a terminal program this machine lacks (pyte, GNU screen, an X server with
// xterm or kitty) is skipped and says why; CI installs them all and sets
// UMOVA_REQUIRE_TERMINALS=1, so that there such a test fails instead of passing unseen.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace umova::e2e {

inline bool TerminalsRequired() {
  const char* required = std::getenv("UMOVA_REQUIRE_TERMINALS");
  return required != nullptr && std::string(required) == "1";
}

}  // namespace umova::e2e

// In a fixture's SetUp: skips (or, where required, fails) the test when `available` is false.
#define UMOVA_NEEDS_TERMINAL(available, why)                     \
  do {                                                           \
    if (!(available)) {                                          \
      if (::umova::e2e::TerminalsRequired()) FAIL() << (why) << " (required)"; \
      GTEST_SKIP() << (why);                                     \
    }                                                            \
  } while (false)
