// The programs the end-to-end tests run: the ones ctest names, or those this build made.
#pragma once

#include <string>

#include "process_helpers.h"
#include "support/program_path.h"

namespace umova::e2e {

inline std::string Umova() { return test_support::BuiltProgram("UMOVA_BIN", UMOVA_BIN_PATH); }

inline std::string EchoLines() {
  return test_support::BuiltProgram("UMOVA_ECHO_LINES", UMOVA_ECHO_LINES_PATH);
}

// The program as one word of a shell command line.
inline std::string UmovaCommand() { return ShellQuoted(Umova()); }

}  // namespace umova::e2e
