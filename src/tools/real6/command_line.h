// The converter's command line: a command, its options and its operands.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace umova::converter {

enum class Action { Decode, Encode, Help, Version };

struct Command {
  Action action = Action::Help;
  bool binary = false;             // --binary: records in (decode) or out (encode)
  bool exact = false;              // --exact (decode)
  std::optional<int> width;        // --width N (decode), 0 ... 32767
  std::optional<int> decimals;     // --decimals N (decode), 0 ... 32767
  std::vector<std::string_view> operands;  // hexadecimal bytes, files or numbers; "-" is
                                           // standard input
};

struct CommandLine {
  Command command;
  std::string error;  // empty when the command line is good
};

// Options may stand before or after the command, as "--width 8" or "--width=8"; "--" ends
// them, and "-" is an operand, as is every other word that begins with one "-" ("-1.5").
// --help (-h) and --version win over everything else.
CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments);

}  // namespace umova::converter
