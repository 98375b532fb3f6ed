// The console behind the pipe front ends, in a child: the program's bytes in, its screen bytes
// out, and any bytes at all giving keys or nothing.
#include <unistd.h>

#include <random>
#include <sstream>
#include <string>

#include "console_fixture.h"
#include "platform/pc/display.h"
#include "platform/pc/pc.h"
#include "platform/pipes/key_source.h"
#include "platform/pipes/transcript.h"
#include "runtime/console/console.h"
#include "runtime/text/text.h"
#include "runtime/text/write_statements.h"
#include "support/child_run.h"

namespace umova::console::test {

using namespace pc;
using namespace pipes;
using namespace test_support;
using namespace text;

namespace {

void StartOnPipes() {
  // Both pipe ends are shared objects, so they are bound to the child's descriptors before the
  // console starts to use them.
  PipeKeys().Reset(STDIN_FILENO);
  PipeScreen().Reset(STDOUT_FILENO);
  StartConsoleWith(&PipeScreen(), &PipeKeys());
}

// Prompts and reads lines like the dialogue, then ends with 0.
void AskTwice() {
  StartOnPipes();
  ClearScreen();
  WriteText(StdOutput, TextOf("vvedit x"), 0);
  EndLine(StdOutput);
  ReadConsoleLine();
  WriteText(StdOutput, TextOf("vvdit y"), 0);
  EndLine(StdOutput);
  ReadConsoleLine();
  // _exit runs no exit handlers and no destructors, so output still held back has to be shown
  // first.
  PresentScreen();
  _exit(0);
}

TEST(PipeConsoleTest, EchoesTypedLinesBetweenThePrompts) {
  ChildRun run = RunInChild(AskTwice, "1.5\n2\n");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "vvedit x\r\n1.5\r\nvvdit y\r\n2\r\n");
}

TEST(PipeConsoleTest, EmptyInputIsCtrlBreak) {
  // The first read meets the end of input, echoes ^C and ends the process with 255, so the second
  // prompt never appears.
  ChildRun run = RunInChild(AskTwice, "");
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "vvedit x\r\n^C\r\n");
}

TEST(PipeConsoleTest, InputEndingInsideALineIsCtrlBreak) {
  ChildRun run = RunInChild(AskTwice, "1.5\r\n2");
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "vvedit x\r\n1.5\r\nvvdit y\r\n2^C\r\n");
}

TEST(PipeConsoleTest, EditingKeysFromThePipe) {
  ChildRun run = RunInChild(AskTwice, "12\x08" "3\r\n\x06\x7f\x1b" "4\r");
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "vvedit x\r\n12\b \b3\r\nvvdit y\r\n13\x7f\b \b\b \b\b \b4\r\n");
}

// ---- Any bytes at all ---------------------------------------------------------------------

// A deliberately plain model of the line editor on pipe bytes: what it echoes.
std::string ModelEcho(const std::string& input) {
  std::string echo;
  // Room for 126 characters plus CR and LF. It is not cleared between lines, because the recall
  // keys read the previous line from it.
  std::uint8_t buffer[128] = {};
  int previousEnd = 0;
  int length = 0;
  int recall = 0;
  bool afterCr = false;
  bool lineStarted = false;
  for (char c : input) {
    auto byte = static_cast<std::uint8_t>(c);
    // CR LF is one line end, while a lone LF is a line end of its own: "\r\n\n" ends two lines.
    bool lfOfCrLf = afterCr && byte == '\n';
    afterCr = byte == '\r';
    if (lfOfCrLf) continue;
    if (!lineStarted) {
      length = 0;
      recall = previousEnd < 126 ? previousEnd : 126;
      lineStarted = true;
    }
    std::uint8_t key = byte == '\n' ? '\r' : byte;
    if (key == 0x08 || key == 0x13 || key == 0x1B || key == 0x01) {
      bool all = key == 0x1B || key == 0x01;
      while (length > 0) {
        echo += "\b \b";
        --length;
        if (!all) break;
      }
    } else if (key == 0x04 || key == 0x06) {
      bool all = key == 0x06;
      // Recall continues from the current column, since typed characters overwrite the old line in
      // place. After "abc", typing x and then 0x06 gives "xbc"; the stored CR is below 0x20 and
      // stops the copy.
      while (length < recall && buffer[length] >= 0x20) {
        echo += static_cast<char>(buffer[length++]);
        if (!all) break;
      }
    } else if (key == '\r') {
      echo += "\r\n";
      buffer[length] = '\r';
      buffer[length + 1] = '\n';
      previousEnd = length + 2;
      lineStarted = false;
    } else if (key >= 0x20 && length < 126) {
      buffer[length++] = key;
      echo += static_cast<char>(key);
      // Characters typed past the previous line's end can be recalled after erasing too: "ab",
      // backspace, 0x04 shows the b again.
      if (length > recall) recall = length;
    }
  }
  return echo + "^C\r\n";
}

std::string Printable(const std::string& bytes) {
  std::ostringstream out;
  out << '"' << std::hex;
  for (char c : bytes) out << "\\x" << int{static_cast<std::uint8_t>(c)};
  out << '"';
  return out.str();
}

void ReadLinesForever() {
  StartOnPipes();
  for (;;) ReadConsoleLine();
}

TEST(PipeConsoleTest, AnyBytesGiveKeysOrNothing) {
  std::mt19937 random(1222);
  static const char interesting[] = {'\r', '\n', '\0', 0x08, 0x13, 0x1B, 0x01, 0x04,
                                     0x06, 0x1A, 0x03, 0x09, 0x7F, 'x',  '5'};
  for (int round = 0; round < 40; ++round) {
    std::string input;
    int length = std::uniform_int_distribution<int>(0, round < 30 ? 400 : 6000)(random);
    for (int i = 0; i < length; ++i) {
      // One byte in three is drawn from all 256 values. The others come from the list, whose 15
      // entries the upper index 14 must match.
      bool plain = std::uniform_int_distribution<int>(0, 2)(random) == 0;
      input.push_back(plain ? static_cast<char>(std::uniform_int_distribution<int>(0, 255)(random))
                            : interesting[std::uniform_int_distribution<int>(0, 14)(random)]);
    }
    ChildRun run = RunInChild(ReadLinesForever, input);
    ASSERT_TRUE(run.exited) << Printable(input);
    ASSERT_EQ(run.exitCode, 255) << Printable(input);
    ASSERT_EQ(run.output, ModelEcho(input)) << Printable(input);
  }
}

TEST(PipeConsoleTest, ABurstOfLongLinesIsNotLost) {
  std::string input;
  // The echo holds only the first 126 characters of a line, so 60300 bytes in give 300 lines of
  // 128 bytes and the closing ^C line out.
  for (int i = 0; i < 300; ++i) input += std::string(200, static_cast<char>('a' + i % 26)) + "\n";
  ChildRun run = RunInChild(ReadLinesForever, input);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, ModelEcho(input));
}

}  // namespace

}  // namespace umova::console::test
