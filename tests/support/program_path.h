// Where a test finds a program it runs: the environment variable ctest sets (or one set by
// hand, to try another build), else the program this build made.
#pragma once

#include <cstdlib>
#include <string>

namespace umova::test_support {

// An environment variable that is set and not empty wins; otherwise `built`.
inline std::string BuiltProgram(const char* variable, const char* built) {
  const char* path = std::getenv(variable);
  return path != nullptr && path[0] != '\0' ? path : built;
}

}  // namespace umova::test_support
