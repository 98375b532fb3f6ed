/*
 * Answers a request for help or the version before any dialogue starts: the first argument picks a
 * text, WriteAll sends it to standard output, and the outcome becomes an exit code. An argument
 * that picks no text gives an empty result.
 */
#include "usage.h"

#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#ifndef UMOVA_VERSION
#error "UMOVA_VERSION must be defined by the build"
#endif

namespace umova::usage {

// As a raw literal this keeps the backslashes of the printf example as typed. The quoted prompts
// are harmless inside it because their quote comes before the parenthesis, not after.
std::string_view HelpText() {
  return R"(Usage: umova
       umova --help | -h | --version

Clears the screen, asks for x ("vvedit x") and y ("vvdit y"), and when -2 <= x < 4 and
y /= 0 computes q = ((e^(2x) + 1) * sin^2 y) / (e^y * cos^2 y + 1), otherwise
q = ((1 - e^x) * sin^2 y) / (e^y + 1), in six-byte reals. Writes the verdict (Ymova
vukonyjetcja, or Ymova ne vukonyjetcja) and q with eight decimals, then waits for Enter.
It runs in a terminal or, for scripts, through pipes: each input byte is a key, LF or CR
is Enter (printf '1.5\n2\n\n' | umova).

Keys while a line is typed:
  Backspace, Ctrl-H, Ctrl-S   erase the last character
  Esc, Ctrl-A                 erase the whole line
  Ctrl-D                      recall one character of the previous line
  Ctrl-F                      recall the rest of the previous line
  Enter                       end the line
  Ctrl-C                      end the program (the terminal's interrupt key)

Exit status:
  0    the dialogue ended normally
  255  Ctrl-C, SIGTERM or SIGHUP, input that ended early, or output that cannot be written
  106  a typed x or y is not a number (standard output: Runtime error 106 at SSSS:OOOO.)
  205  an exponential overflowed (standard output: Runtime error 205 at SSSS:OOOO.)

  -h, --help   this text
  --version    the version
Any other argument is ignored.

The manual: man umova
)";
}

std::string_view VersionText() { return "umova " UMOVA_VERSION "\n"; }

namespace {

// Every byte to standard output, or the error that stopped it (0 when none).
int WriteAll(std::string_view text) {
  while (!text.empty()) {
    // One write may take only part of the text, so what it took is cut off and the rest is tried
    // again.
    ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    if (written < 0 && errno == EINTR) continue;
    // A write that takes nothing sets no errno, so EIO stands in for it; otherwise the loop could
    // run forever.
    if (written <= 0) return written < 0 ? errno : EIO;
    text.remove_prefix(static_cast<std::size_t>(written));
  }
  return 0;
}

}  // namespace

// The comparison is exact, so "--help=x" or an empty argument gives nullopt. Callers must test
// whether a value is present, not whether it is nonzero, because 0 means that the text was
// written.
std::optional<int> AnswerUsageRequest(std::string_view firstArgument) {
  std::string_view text;
  if (firstArgument == "--help" || firstArgument == "-h") {
    text = HelpText();
  } else if (firstArgument == "--version") {
    text = VersionText();
  } else {
    return std::nullopt;
  }
  if (int error = WriteAll(text); error != 0) {
    std::fprintf(stderr, "umova: cannot write to standard output: %s\n", std::strerror(error));
    return 255;
  }
  return 0;
}

}  // namespace umova::usage
