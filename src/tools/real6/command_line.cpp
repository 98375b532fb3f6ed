/*
 * Turns the argument words into a Command or an error message, in two passes. The first looks only
 * for help and version; the second sorts the words into options, the command and operands, and
 * stops at the first error. Check then judges the combinations, which it can do only once the
 * words are all in, since options may follow the command. Operands are views of the caller's
 * characters, which must outlive the result.
 */
#include "tools/real6/command_line.h"

#include <charconv>

namespace umova::converter {

namespace {

constexpr int LargestCount = 32767;  // the program holds widths and decimals in 16 bits

std::optional<int> Count(std::string_view text) {
  int value = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end test rejects trailing characters, as in "8x"; "40000" is read but exceeds the limit.
  // The empty test stands before text[0], which must not be read in an empty view.
  if (error != std::errc{} || end != text.data() + text.size() || value < 0 ||
      value > LargestCount || text.empty() || text[0] == '+') {
    return std::nullopt;
  }
  return value;
}

bool IsOption(std::string_view word) { return word.size() > 2 && word.substr(0, 2) == "--"; }

CommandLine Only(Action action) {
  CommandLine line;
  line.command.action = action;
  return line;
}

class Parser {
 public:
  explicit Parser(const std::vector<std::string_view>& arguments) : arguments_(arguments) {}

  CommandLine Parse() {
    // A word is looked at even where it would be an option's value: "--width --help" gives the
    // help, not a complaint about the number.
    for (std::string_view word : arguments_) {
      if (word == "--") break;
      if (word == "--help" || word == "-h") return Only(Action::Help);
      if (word == "--version") return Only(Action::Version);
    }
    bool optionsEnded = false;
    for (next_ = 0; next_ < arguments_.size() && error_.empty();) {
      // next_ already points behind the word when Option runs, so Option can take the following
      // word as its value and the loop then skips it.
      std::string_view word = arguments_[next_++];
      if (!optionsEnded && word == "--") {
        optionsEnded = true;
      } else if (!optionsEnded && IsOption(word)) {
        Option(word);
      } else if (!actionSeen_) {
        SetAction(word);
      } else {
        command_.operands.push_back(word);
      }
    }
    if (error_.empty()) Check();
    return CommandLine{command_, error_};
  }

 private:
  void SetAction(std::string_view word) {
    actionSeen_ = true;
    if (word == "decode") {
      command_.action = Action::Decode;
    } else if (word == "encode") {
      command_.action = Action::Encode;
    } else {
      error_ = "unknown command \"" + std::string(word) + "\": decode or encode";
    }
  }

  void Option(std::string_view word) {
    std::size_t equals = word.find('=');
    std::string_view name = word.substr(0, equals);
    std::optional<std::string_view> value;
    if (equals != std::string_view::npos) value = word.substr(equals + 1);
    if (name == "--binary" || name == "--exact") {
      if (value) {
        error_ = std::string(name) + " takes no value";
        return;
      }
      (name == "--binary" ? command_.binary : command_.exact) = true;
    } else if (name == "--width" || name == "--decimals") {
      if (!value) {
        if (next_ == arguments_.size()) {
          error_ = std::string(name) + " needs a number";
          return;
        }
        // The next word is taken whatever it looks like: "--width --exact" fails in Count with
        // "--exact" as the value, while "--width=" fails with an empty one.
        value = arguments_[next_++];
      }
      std::optional<int> count = Count(*value);
      if (!count) {
        error_ = std::string(name) + " takes a number from 0 to 32767, not \"" +
                 std::string(*value) + "\"";
        return;
      }
      (name == "--width" ? command_.width : command_.decimals) = count;
    } else {
      error_ = "unknown option " + std::string(name);
    }
  }

  void Check() {
    if (!actionSeen_) {
      error_ = "no command: decode or encode";
    } else if (command_.action == Action::Encode &&
               (command_.exact || command_.width || command_.decimals)) {
      error_ = "--width, --decimals and --exact are for decode";
    } else if (command_.exact && (command_.width || command_.decimals)) {
      error_ = "--exact writes every digit and takes no --width or --decimals";
    } else if (!command_.binary && command_.operands.size() > 1) {
      // Not reached with --binary, where DecodeFiles accepts "-" as one file among several.
      for (std::string_view operand : command_.operands) {
        if (operand == "-") error_ = "\"-\" (standard input) stands alone, without values";
      }
    }
  }

  const std::vector<std::string_view>& arguments_;
  std::size_t next_ = 0;
  Command command_;
  bool actionSeen_ = false;
  std::string error_;
};

}  // namespace

CommandLine ParseCommandLine(const std::vector<std::string_view>& arguments) {
  return Parser(arguments).Parse();
}

}  // namespace umova::converter
