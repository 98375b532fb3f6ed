// The break key ends the program: these run in a child, whose standard output is the pipe
// screen's, and look at its bytes and exit code.
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <string>

#include "console_fixture.h"
#include "platform/pc/keyboard_buffer.h"
#include "platform/pc/pc.h"
#include "platform/pipes/key_source.h"
#include "platform/pipes/transcript.h"
#include "runtime/console/break_key.h"
#include "runtime/console/console_state.h"
#include "runtime/console/keyboard_input.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/text/text.h"
#include "runtime/text/write_statements.h"
#include "support/child_run.h"
#include "support/quiet_front_ends.h"

namespace umova::console::test {

using namespace pc;
using namespace pipes;
using namespace system;
using namespace test_support;
using namespace text;

namespace {

void StartOnPipeScreen(KeyFrontEnd* keys) {
  PipeScreen().Reset(STDOUT_FILENO);
  StartConsoleWith(&PipeScreen(), keys);
}

TEST(BreakKeyTest, CtrlBreakWhileEditingEndsWith255AndDropsKeysTypedAhead) {
  ChildRun run = RunInChild([] {
    ScriptedKeys keys;
    keys.Type("12").Pause().CtrlBreak().Type("34\r");
    StartOnPipeScreen(&keys);
    ReadConsoleLine();
    _exit(1);  // not reached
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "12^C\r\n");
}

TEST(BreakKeyTest, TheBreakIsActedOnAtTheNextKeyBeforeItIsEchoed) {
  // Ctrl-Break comes while "1" and "2" still wait: "1" is taken, the break acted on before the
  // editor sees it, and everything typed ahead is dropped.
  ChildRun run = RunInChild([] {
    ScriptedKeys keys;
    keys.Type("12").CtrlBreak().Type("34\r");
    StartOnPipeScreen(&keys);
    ReadConsoleLine();
    _exit(1);
  });
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "^C\r\n");
}

TEST(BreakKeyTest, BreakDuringComputingShowsAfterTheNextWritesText) {
  ChildRun run = RunInChild([] {
    ScriptedKeys keys;
    StartOnPipeScreen(&keys);
    KeyboardCtrlBreak();  // pressed while the program computes
    WriteText(StdOutput, TextOf("q=1"), 0);
    EndLine(StdOutput);
    _exit(1);
  });
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "q=1\r\n^C\r\n");
}

// Tells at the program's end whether keys were left in the keyboard buffer.
class KeyboardProbe final : public QuietScreen {
 public:
  void Shutdown() override {
    const char* verdict = KeyboardHasKey() ? "[keys left]" : "[no keys]";
    ssize_t written = write(STDOUT_FILENO, verdict, std::char_traits<char>::length(verdict));
    (void)written;
  }
};

TEST(BreakKeyTest, KeysTypedAheadOfTheBreakAreGoneWhenTheProgramEnds) {
  ChildRun run = RunInChild([] {
    KeyboardProbe screen;
    ScriptedKeys keys;
    keys.Type("12").CtrlBreak().Type("34\r");
    StartConsoleWith(&screen, &keys);
    ReadConsoleLine();
    _exit(1);
  });
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "[no keys]");
}

// The scan code of a key without a character is a key of its own: a break that came after
// the key is acted on when its scan code is taken.
TEST(BreakKeyTest, TheBreakIsActedOnAtAPendingScanCodeToo) {
  ChildRun run = RunInChild([] {
    ScriptedKeys keys;
    keys.Key(KeyF1);
    StartOnPipeScreen(&keys);
    if (NextKey() != 0) _exit(2);
    KeyboardCtrlBreak();
    NextKey();  // the scan code of F1
    _exit(1);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "^C\r\n");
}

// The end of a run-time error closes StdOutput, whose last write meets the break: that end is
// the break's, with 255 and no report line.
TEST(BreakKeyTest, ABreakMetByTheClosingWriteEndsWith255) {
  ChildRun run = RunInChild([] {
    ScriptedKeys keys;
    StartOnPipeScreen(&keys);
    WriteText(StdOutput, TextOf("q=1"), 0);  // waits in the buffer
    KeyboardCtrlBreak();
    RunTimeStop(106, reinterpret_cast<CodePlace>(&StartOnPipeScreen));
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "q=1^C\r\n");
}

// Shows the first two rows and the cursor on standard output at every present, so that a
// child's last picture can be looked at after it has ended.
class ReportingScreen final : public QuietScreen {
 public:
  void Present() override {
    BiosCursor cursor = BiosDataCursor();
    std::string text = "[";  // appended to: GCC 12 warns falsely on "[" + a temporary at -O3
    text += ScreenRow(0) + "|" + ScreenRow(1) + "|" + std::to_string(cursor.row) + "," +
            std::to_string(cursor.column) + "]";
    ssize_t written = write(STDOUT_FILENO, text.data(), text.size());
    (void)written;
  }
  void Shutdown() override {}
};

TEST(BreakKeyTest, CaretCStandsAtTheCursorAndEndsTheLine) {
  ChildRun run = RunInChild([] {
    ReportingScreen screen;
    ScriptedKeys keys;
    keys.Type("ab").Pause().CtrlBreak();
    MachineSetup setup;
    setup.cursorColumn = 78;
    StartConsoleWith(&screen, &keys, setup);
    ReadConsoleLine();
    _exit(1);
  });
  EXPECT_EQ(run.exitCode, 255);
  std::string last = "[" + std::string(78, ' ') + "ab|^C|2,0]";
  ASSERT_GE(run.output.size(), last.size());
  EXPECT_EQ(run.output.substr(run.output.size() - last.size()), last);
}

// Keys without end: every wait and every collect fills the buffer.
class EndlessKeys final : public KeyFrontEnd {
 public:
  KeyFeed WaitForKeys() override { return CollectKeys(); }
  KeyFeed CollectKeys() override {
    while (KeyboardRoom() > 0) KeyboardStore('y');
    return KeyFeed::Keys;
  }
  void Shutdown() override {}
};

TEST(BreakKeyTest, DroppingTypedAheadKeysEndsEvenOnAnEndlessInput) {
  ChildRun run = RunInChild([] {
    EndlessKeys keys;
    StartOnPipeScreen(&keys);
    KeyboardCtrlBreak();
    NextKey();
    _exit(1);
  });
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "^C\r\n");
}

TEST(BreakKeyTest, NothingHappensWhileBreakIsDisabled) {
  TestMachine machine;
  StartConsole(machine);
  Console.BreakEnabled = 0;
  OnBreakKey();
  EXPECT_EQ(Console.BreakPending, 0);
  PollBreak();  // returns
}

TEST(BreakKeyTest, NextKeyGives03hForTheBreakKeyWord) {
  TestMachine machine;
  StartConsole(machine);
  Console.BreakEnabled = 0;
  machine.keys.CtrlBreak();
  EXPECT_EQ(NextKey(), 0x03);
}

TEST(BreakKeyTest, NextKeyGivesZeroThenTheScanCode) {
  TestMachine machine;
  StartConsole(machine);
  machine.keys.Key(KeyF1).Type("a");
  EXPECT_EQ(NextKey(), 0x00);
  EXPECT_EQ(NextKey(), 0x3B);
  EXPECT_EQ(NextKey(), 'a');
}

TEST(BreakKeyTest, SigintWhileWaitingForAKeyIsCtrlBreak) {
  ChildRun run = RunInChild([] {
    PipeKeys().Reset(STDIN_FILENO);
    StartOnPipeScreen(&PipeKeys());
    std::raise(SIGINT);  // marks; the wait for a key acts on it
    ReadConsoleLine();
    _exit(1);
  }, "");
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "^C\r\n");
}

TEST(BreakKeyTest, SigintEndsAWaitForAKeyOnAnOpenPipe) {
  int in[2];
  int out[2];
  ASSERT_EQ(pipe(in), 0);
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(in[0], STDIN_FILENO);
    dup2(out[1], STDOUT_FILENO);
    close(in[1]);
    close(out[0]);
    PipeKeys().Reset(STDIN_FILENO);
    StartOnPipeScreen(&PipeKeys());
    WriteConsole("ready");
    ReadConsoleLine();  // the input stays open: only the signal ends this wait
    _exit(1);
  }
  close(in[0]);
  close(out[1]);
  char text[64] = {};
  std::size_t got = 0;
  while (got < 5) {
    ssize_t n = read(out[0], text + got, sizeof text - 1 - got);
    ASSERT_GT(n, 0);
    got += static_cast<std::size_t>(n);
  }
  kill(pid, SIGINT);
  for (ssize_t n; (n = read(out[0], text + got, sizeof text - 1 - got)) > 0;) {
    got += static_cast<std::size_t>(n);
  }
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  close(in[1]);
  close(out[0]);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
  EXPECT_EQ(std::string(text, got), "ready^C\r\n");
}

}  // namespace

}  // namespace umova::console::test
