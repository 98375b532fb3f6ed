// What `umova --help`, `umova -h` and `umova --version` write. The first argument alone is
// looked at; any other command line runs the dialogue, as the program always has.
#pragma once

#include <optional>
#include <string_view>

namespace umova::usage {

std::string_view HelpText();
std::string_view VersionText();

// For a first argument that asks for the help or the version: writes it to standard output
// and gives the exit code (0, or 255 with a message on standard error where it cannot be
// written). Nothing else is touched: not the terminal's settings, not the screen. For any
// other argument, nothing: the dialogue runs.
std::optional<int> AnswerUsageRequest(std::string_view firstArgument);

}  // namespace umova::usage
