/*
 * Parses the arguments, picks where the input comes from and drives the decoder or the encoder,
 * with one Output taking what they write. RunConverter reports usage errors before the Output
 * exists, then lets Run choose the path by action. Decode and Encode get their words through
 * OnWords, except that binary decoding goes through DecodeFiles. RunConverter flushes at the end
 * and reports a write error there, which the converters leave unsaid.
 */
#include "tools/real6/converter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <string>

#include "tools/real6/command_line.h"
#include "tools/real6/decode.h"
#include "tools/real6/encode.h"
#include "tools/real6/exit_codes.h"
#include "tools/real6/output.h"
#include "tools/real6/record_format.h"
#include "tools/real6/usage.h"
#include "tools/real6/words.h"
#include "umova/real6.h"

namespace umova::converter {

namespace {

constexpr std::string_view StandardInput = "standard input";
// Without a width: the full scientific form of 17 characters, or a fixed form without blanks.
constexpr int ScientificWidth = 17;
constexpr int FixedWidth = 0;

bool ReadsStandardInput(const Command& command) {
  // The first operand decides alone: without --binary, parsing has already refused "-" beside
  // other operands.
  return command.operands.empty() || command.operands[0] == "-";
}

RecordFormat FormatOf(const Command& command) {
  if (command.exact) return RecordFormat::Exact();
  // No options give Field(17, -1), --decimals 2 gives Field(0, 2), and --width 10 gives Field(10,
  // -1): the negative count of decimals asks for the scientific form.
  int width = command.width.value_or(command.decimals ? FixedWidth : ScientificWidth);
  return RecordFormat::Field(width, command.decimals.value_or(-1));
}

int DecodeFiles(const Command& command, const RecordFormat& format, Output& out, Streams io) {
  std::vector<std::string_view> files = command.operands;
  if (files.empty()) files.push_back("-");
  for (std::string_view file : files) {
    if (file == "-") {
      int code = DecodeBinary(io.in, StandardInput, format, out, io.err);
      if (code != ExitConverted) return code;
      continue;
    }
    std::string path(file);
    int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      Complain(io.err, "cannot open " + path + ": " + std::strerror(errno));
      return ExitBadValue;
    }
    // Each file starts a new run of records, so a partial record at its end is an error and is not
    // completed from the next file. The descriptor is closed before the code is looked at, so an
    // early return does not leak it.
    int code = DecodeBinary(fd, path, format, out, io.err);
    close(fd);
    if (code != ExitConverted) return code;
  }
  return ExitConverted;
}

// `convert` on the words of the command line, or on those of standard input without any.
int OnWords(const Command& command, Output& out, Streams io,
            const std::function<int(Words&)>& convert) {
  if (ReadsStandardInput(command)) {
    InputWords words(io.in, StandardInput, out);
    return convert(words);
  }
  ArgumentWords words(command.operands);
  return convert(words);
}

int Decode(const Command& command, Output& out, Streams io) {
  RecordFormat format = FormatOf(command);
  if (command.binary) return DecodeFiles(command, format, out, io);
  return OnWords(command, out, io, [&](Words& words) {
    return DecodeHexWords(words, format, out, io.err);
  });
}

int Encode(const Command& command, Output& out, Streams io) {
  Encoding encoding = command.binary ? Encoding::Binary : Encoding::Hex;
  return OnWords(command, out, io, [&](Words& words) {
    return EncodeWords(words, encoding, out, io.err);
  });
}

int Run(const Command& command, Output& out, Streams io) {
  switch (command.action) {
    case Action::Help: out.Put(HelpText()); return ExitConverted;
    case Action::Version: out.Put(VersionText()); return ExitConverted;
    case Action::Decode: return Decode(command, out, io);
    case Action::Encode: break;
  }
  return Encode(command, out, io);
}

}  // namespace

int RunConverter(const std::vector<std::string_view>& arguments, Streams io) {
  CommandLine line = ParseCommandLine(arguments);
  if (line.error.empty() && line.command.action == Action::Encode && line.command.binary &&
      isatty(io.out)) {
    line.error = "encode --binary writes records, not text: send standard output to a file";
  }
  if (!line.error.empty()) {
    Complain(io.err, line.error);
    Complain(io.err, "see real6 --help");
    return ExitUsage;
  }
  Output out(io.out);
  int code = Run(line.command, out, io);
  // Flushed also after a failed conversion, so that the records before the bad value reach the
  // output. A write error replaces the code, whatever it was.
  if (!out.Flush()) {
    Complain(io.err, std::string("cannot write the output: ") + std::strerror(out.Error()));
    return ExitBadValue;
  }
  return code;
}

}  // namespace umova::converter
