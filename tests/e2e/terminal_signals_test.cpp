// Every signal whose default action ends a process, sent while the program waits for a key in
// a terminal: the terminal is given back as it was, then the process ends by that signal. A
// SIGFPE sent by another process is one of them: no divide fault, no run-time error 200.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <ostream>
#include <string>
#include <vector>

#include "built_programs.h"
#include "pty_program.h"

namespace umova::e2e {

namespace {

struct EndingSignal {
  const char* name;
  int signal;
};

std::vector<EndingSignal> EndingSignals() {
  std::vector<EndingSignal> signals = {
      {"USR1", SIGUSR1},     {"USR2", SIGUSR2}, {"ALRM", SIGALRM}, {"VTALRM", SIGVTALRM},
      {"PROF", SIGPROF},     {"XCPU", SIGXCPU}, {"IO", SIGIO},     {"TRAP", SIGTRAP},
      {"SYS", SIGSYS},       {"PWR", SIGPWR},   {"STKFLT", SIGSTKFLT},
      {"FPE", SIGFPE},       {"QUIT", SIGQUIT}, {"SEGV", SIGSEGV}, {"RTMIN", SIGRTMIN},
      {"RTMIN_5", SIGRTMIN + 5}, {"RTMAX", SIGRTMAX}};
  return signals;
}

void PrintTo(const EndingSignal& ending, std::ostream* os) { *os << "SIG" << ending.name; }

class TerminalSignals : public ::testing::TestWithParam<EndingSignal> {};

TEST_P(TerminalSignals, GiveTheTerminalBackThenEndTheProcessByTheSignal) {
  const int signal = GetParam().signal;
  PtyProgram program;
  ASSERT_TRUE(program.Start(Umova()));
  const termios& before = program.SettingsAtStart();
  // The program asks the terminal where its cursor stands; the answer saves it the wait.
  ASSERT_TRUE(program.AwaitOutput("\x1b[6n"));
  program.Type("\x1b[1;1R");
  ASSERT_TRUE(program.AwaitOutput("vvedit x"));
  program.Type("1.5");
  ASSERT_TRUE(program.AwaitOutput("1.5"));  // raw mode: the program's own echo
  EXPECT_FALSE(SameSettings(program.Settings(), before));

  ASSERT_EQ(kill(program.pid(), signal), 0);
  int status = 0;
  ASSERT_TRUE(program.AwaitEnd(&status));
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), signal);
  EXPECT_TRUE(SameSettings(program.Settings(), before));
}

INSTANTIATE_TEST_SUITE_P(Every, TerminalSignals, ::testing::ValuesIn(EndingSignals()),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

// A program started with SIGINT ignored: the terminal's interrupt key, which would send it,
// is ignored too, and the dialogue goes on to its normal end.
TEST(TerminalIgnoredInterrupt, TheInterruptKeyIsIgnoredWhereSigintWas) {
  PtyProgram program;
  ASSERT_TRUE(program.Start(Umova(), [] { signal(SIGINT, SIG_IGN); }));
  const termios& before = program.SettingsAtStart();
  ASSERT_TRUE(program.AwaitOutput("\x1b[6n"));
  program.Type("\x1b[1;1R");
  ASSERT_TRUE(program.AwaitOutput("vvedit x"));
  program.Type(std::string(1, static_cast<char>(before.c_cc[VINTR])));
  ASSERT_EQ(kill(program.pid(), SIGINT), 0);
  program.Type("1.5\r2\r");
  ASSERT_TRUE(program.AwaitOutput("q=7.64774661"));
  program.Type("\r");
  EXPECT_EQ(program.AwaitExitCode(), 0);
  EXPECT_TRUE(SameSettings(program.Settings(), before));
}

// A real stack overflow while the terminal is raw: the crash handler runs on a stack of its
// own, so the terminal is given back before the process dies by SIGSEGV.
TEST(TerminalCrash, AStackOverflowGivesTheTerminalBack) {
  PtyProgram program;
  ASSERT_TRUE(program.Start(EchoLines()));
  const termios& before = program.SettingsAtStart();
  ASSERT_TRUE(program.AwaitOutput("\x1b[6n"));
  program.Type("\x1b[1;1R");
  ASSERT_TRUE(program.AwaitOutput("echo lines"));
  EXPECT_FALSE(SameSettings(program.Settings(), before));
  program.Type("overflow\r");
  int status = 0;
  ASSERT_TRUE(program.AwaitEnd(&status));
  ASSERT_TRUE(WIFSIGNALED(status)) << "exited with " << WEXITSTATUS(status);
  EXPECT_EQ(WTERMSIG(status), SIGSEGV);
  EXPECT_TRUE(SameSettings(program.Settings(), before));
}

}  // namespace

}  // namespace umova::e2e
