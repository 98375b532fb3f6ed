// Signals become the PC's events: marks acted on at the next service call, the defaults, the
// divide fault and a SIGFPE that is none, the emergency restore, the signals that only make a
// write fail.
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <functional>

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/host/signal_marks.h"
#include "platform/host/signals.h"
#include "support/child_run.h"
#include "support/machine_screen.h"
#include "support/quiet_front_ends.h"

namespace umova::host::test {

using namespace pc;
using namespace test_support;

namespace {

int breaks;
int osBreaks;
void CountBreak() { ++breaks; }
void CountOsBreak() { ++osBreaks; }

void RestoreSays() {
  ssize_t written = write(STDOUT_FILENO, "restored ", 9);
  (void)written;
}

class SignalsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    machine.Boot();
    breaks = 0;
    osBreaks = 0;
  }
  void TearDown() override { machine.Boot(); }  // vectors back to start-up values
  TestMachine machine;
};

TEST_F(SignalsTest, SigintIsCtrlBreakAtTheNextServiceCall) {
  DosSetVector(0x1B, CountBreak);
  std::raise(SIGINT);
  EXPECT_EQ(breaks, 0);  // the handler only marked
  BiosReadCursor();
  EXPECT_EQ(breaks, 1);
  std::uint16_t word = 0xFFFF;
  EXPECT_TRUE(BiosKeyWaiting(&word));
  EXPECT_EQ(word, 0x0000);
}

TEST_F(SignalsTest, MarksWakeTheKeyFrontEndsPoll) {
  DosSetVector(0x1B, CountBreak);
  std::raise(SIGINT);
  pollfd wake{SignalWakeFd(), POLLIN, 0};
  EXPECT_EQ(poll(&wake, 1, 0), 1);
}

TEST_F(SignalsTest, SigtermAndSighupRaise23h) {
  DosSetVector(0x23, CountOsBreak);
  std::raise(SIGTERM);
  PortOut(0x3D4, 0x0E);
  EXPECT_EQ(osBreaks, 1);
  std::raise(SIGHUP);
  BiosReadVideoMode();
  EXPECT_EQ(osBreaks, 2);
}

TEST_F(SignalsTest, WindowChangeAndContinueAreMarksForTheFrontEnd) {
  std::raise(SIGWINCH);
  std::raise(SIGCONT);
  BiosReadCursor();  // not the platform's to take
  EXPECT_TRUE(TakeSignalMark(SignalMark::Resized));
  EXPECT_FALSE(TakeSignalMark(SignalMark::Resized));
  EXPECT_TRUE(TakeSignalMark(SignalMark::Continued));
}

TEST_F(SignalsTest, SigpipeIsIgnored) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  close(fds[0]);
  errno = 0;
  EXPECT_EQ(write(fds[1], "x", 1), -1);
  EXPECT_EQ(errno, EPIPE);
  close(fds[1]);
}

struct DefaultCase {
  const char* name;
  int signal;
};

class SignalDefaultTest : public ::testing::TestWithParam<DefaultCase> {};

constexpr int LivedOn = 7;  // the exit code of a child that the signal did not end

// In a child: `before` (when given), a machine booted with the emergency restore saying so,
// then `signal` raised.
ChildRun RaiseAfterBoot(int signal, const std::function<void()>& before = nullptr) {
  return RunInChild([signal, before] {
    if (before != nullptr) before();
    TestMachine machine;
    machine.Boot();
    SetEmergencyRestore(RestoreSays);
    std::raise(signal);
    _exit(LivedOn);
  });
}

TEST_P(SignalDefaultTest, RestoresTheTerminalThenDiesByTheSignal) {
  int signal = GetParam().signal;
  ChildRun run = RaiseAfterBoot(signal);
  EXPECT_FALSE(run.exited);
  EXPECT_EQ(run.signal, signal);
  EXPECT_EQ(run.output, "restored ");
}

INSTANTIATE_TEST_SUITE_P(Signals, SignalDefaultTest,
                         ::testing::Values(DefaultCase{"Int", SIGINT}, DefaultCase{"Term", SIGTERM},
                                           DefaultCase{"Hup", SIGHUP}, DefaultCase{"Segv", SIGSEGV},
                                           DefaultCase{"Bus", SIGBUS}, DefaultCase{"Ill", SIGILL},
                                           DefaultCase{"Abrt", SIGABRT},
                                           DefaultCase{"Quit", SIGQUIT},
                                           DefaultCase{"Usr1", SIGUSR1},
                                           DefaultCase{"Alrm", SIGALRM},
                                           DefaultCase{"Xcpu", SIGXCPU},
                                           DefaultCase{"Trap", SIGTRAP},
                                           DefaultCase{"Sys", SIGSYS},
                                           DefaultCase{"Pwr", SIGPWR},
                                           DefaultCase{"Stkflt", SIGSTKFLT}),
                         [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(RealTimeSignalTest, EveryOneRestoresTheTerminalThenDiesByIt) {
  for (int signal = SIGRTMIN; signal <= SIGRTMAX; ++signal) {
    ChildRun run = RaiseAfterBoot(signal);
    EXPECT_EQ(run.signal, signal);
    EXPECT_EQ(run.output, "restored ") << "signal " << signal;
  }
}

TEST(IgnoredSignalTest, ASignalTheProgramWasStartedWithIgnoredStaysIgnored) {
  for (int signal : {SIGHUP, SIGINT, SIGTERM, SIGQUIT, SIGUSR1, SIGALRM, SIGRTMIN}) {
    ChildRun run = RaiseAfterBoot(signal, [signal] { std::signal(signal, SIG_IGN); });
    EXPECT_TRUE(run.exited) << "signal " << signal;
    EXPECT_EQ(run.exitCode, LivedOn) << "signal " << signal;
    EXPECT_EQ(run.output, "") << "signal " << signal;
  }
}

// The crash handlers are installed whatever the disposition, for the program's own faults;
// a copy that another process sends of one ignored at start is ignored.
TEST(IgnoredSignalTest, ACrashSignalIgnoredAtStartAndSentByAnotherProcessStaysIgnored) {
  for (int signal : {SIGSEGV, SIGBUS, SIGILL, SIGABRT, SIGFPE}) {
    ChildRun run = RunInChild([signal] {
      std::signal(signal, SIG_IGN);
      TestMachine machine;
      machine.Boot();
      SetEmergencyRestore(RestoreSays);
      pid_t self = getpid();
      pid_t sender = fork();
      if (sender == 0) {
        kill(self, signal);
        _exit(0);
      }
      waitpid(sender, nullptr, 0);
      _exit(LivedOn);
    });
    EXPECT_TRUE(run.exited) << "signal " << signal;
    EXPECT_EQ(run.exitCode, LivedOn) << "signal " << signal;
  }
}

// In the program's own process a break signal that the program cannot act on, since nothing
// claims it yet or any more, or since the main flow is in a write that waits for a reader,
// ends the process at once with 255, the terminal given back; one the program can act on only
// marks.
TEST(TakenOverSignalTest, ABreakThatTheProgramCannotActOnEndsWith255) {
  struct Case {
    const char* when;
    std::uint8_t vector;  // the vector the program holds (0: none)
    bool writing;
    int exitCode;
  };
  const Case cases[] = {
      {"nothing claimed", 0, false, 255},
      {"claimed", 0x1B, false, LivedOn},
      {"claimed, in a write of the output", 0x1B, true, 255},
  };
  for (const Case& c : cases) {
    for (int signal : {SIGINT, SIGTERM, SIGHUP}) {
      ChildRun run = RunInChild([&c, signal] {
        TakeOverSignals();
        TestMachine machine;
        machine.Boot();
        SetEmergencyRestore(RestoreSays);
        if (c.vector != 0) {
          DosSetVector(0x1B, CountBreak);
          DosSetVector(0x23, CountOsBreak);
        }
        NoteOutputWrite(c.writing);
        std::raise(signal);
        _exit(LivedOn);
      });
      EXPECT_TRUE(run.exited) << c.when << ", signal " << signal;
      EXPECT_EQ(run.exitCode, c.exitCode) << c.when << ", signal " << signal;
      EXPECT_EQ(run.output, c.exitCode == 255 ? "restored " : "") << c.when;
    }
  }
}

TEST(FileSizeLimitTest, AFileThatCannotGrowFailsTheWriteInsteadOfKillingTheProcess) {
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    char path[] = "/tmp/umova-fsize-XXXXXX";
    int fd = mkstemp(path);
    unlink(path);
    rlimit limit{0, RLIM_INFINITY};
    setrlimit(RLIMIT_FSIZE, &limit);
    errno = 0;
    ssize_t written = write(fd, "x", 1);
    _exit(written == -1 && errno == EFBIG ? 0 : 1);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
}

volatile int zero = 0;

// A real divide instruction with a zero divisor, which the processor faults on. The GNU
// spelling, which clang honours too (it ignores [[gnu::no_sanitize]]).
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int DivideByZero() {
  return 7 / zero;
}

TEST(DivideFaultTest, RunsVector00hAtOnceWithTheFaultAddress) {
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    DosSetVector(0x00, [] {
      const char* text = FaultAddress() != nullptr ? "fault at an address" : "no address";
      ssize_t written = write(STDOUT_FILENO, text, __builtin_strlen(text));
      (void)written;
      _exit(200);
    });
    volatile int quotient = DivideByZero();
    (void)quotient;
    _exit(1);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 200);
  EXPECT_EQ(run.output, "fault at an address");
}

// A SIGFPE that a process sends is no divide fault: vector 00h is not run, the terminal is
// given back and the process ends by the signal.
TEST(DivideFaultTest, ASentSigfpeIsNoFault) {
  struct Sender {
    const char* how;
    void (*send)();
  };
  const Sender senders[] = {
      {"kill", [] { kill(getpid(), SIGFPE); }},
      {"sigqueue", [] { sigqueue(getpid(), SIGFPE, sigval{}); }},
      {"tgkill", [] { tgkill(getpid(), gettid(), SIGFPE); }},
  };
  for (const Sender& sender : senders) {
    ChildRun run = RunInChild([&sender] {
      TestMachine machine;
      machine.Boot();
      SetEmergencyRestore(RestoreSays);
      DosSetVector(0x00, [] { _exit(200); });
      sender.send();
      _exit(1);
    });
    EXPECT_FALSE(run.exited) << sender.how;
    EXPECT_EQ(run.signal, SIGFPE) << sender.how;
    EXPECT_EQ(run.output, "restored ") << sender.how;
  }
}

TEST(DivideFaultTest, WithoutAHandlerDiesBySigfpe) {
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    SetEmergencyRestore(RestoreSays);
    volatile int quotient = DivideByZero();
    (void)quotient;
    _exit(1);
  });
  EXPECT_EQ(run.signal, SIGFPE);
  EXPECT_EQ(run.output, "restored ");
}

TEST(StopSignalTest, RestoresStopsAndMarksTheContinue) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    dup2(out[1], STDOUT_FILENO);
    TestMachine machine;
    machine.Boot();
    SetEmergencyRestore(RestoreSays);
    std::raise(SIGTSTP);
    _exit(TakeSignalMark(SignalMark::Continued) ? 42 : 1);
  }
  close(out[1]);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, WUNTRACED), pid);
  EXPECT_TRUE(WIFSTOPPED(status));
  kill(pid, SIGCONT);
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 42);
  char text[32] = {};
  EXPECT_EQ(read(out[0], text, sizeof text - 1), 9);
  EXPECT_STREQ(text, "restored ");
  close(out[0]);
}

TEST(DosServicesTest, DirectConsoleOutputComesAfterWhatTheScreenHeld) {
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>("ab"), 2);
    DosDirectConsoleOutput('X');
    _exit(machine.screen.presents == 1 && machine.screen.presented.at(0) == "ab" ? 0 : 1);
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "X");
}

TEST(DosServicesTest, ExitShutsTheFrontEndsDownThenEnds) {
  ChildRun run = RunInChild([] {
    struct SayingScreen final : public QuietScreen {
      void Shutdown() override {
        ssize_t written = write(STDOUT_FILENO, "screen down ", 12);
        (void)written;
      }
    } screen;
    ScriptedKeys keys;
    BootMachine(MachineSetup{}, &screen, &keys);
    DosExit(17);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 17);
  EXPECT_EQ(run.output, "screen down ");
}

// The last picture is written at the exit; when that write fails, or one before it did, the
// exit is no success. A code that says a failure already stays as it is.
TEST(DosServicesTest, ExitAfterALostOutputIsNoSuccess) {
  for (int code : {0, 106}) {
    ChildRun run = RunInChild([code] {
      struct LosingScreen final : public ScreenFrontEnd {
        void ScreenBytes(const std::uint8_t*, std::size_t) override {}
        void BeforeScroll(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                          std::uint8_t) override {}
        void BeforeScrollDown(std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                              std::uint8_t, std::uint8_t) override {}
        void ModeSet() override {}
        void Bell() override {}
        void Present() override { DosOutputGone(); }
        void Shutdown() override {}
      } screen;
      ScriptedKeys keys;
      BootMachine(MachineSetup{}, &screen, &keys);
      DosExit(static_cast<std::uint8_t>(code));
    });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, code == 0 ? 255 : code);
  }
}

TEST(WakePipeTest, StaysClearOfAClosedStandardInput) {
  // A fresh program, whose wake pipe is opened while handle 0 is free.
  const char* program = std::getenv("UMOVA_BIN");
  if (program == nullptr) GTEST_SKIP() << "UMOVA_BIN names the program (ctest sets it)";
  ChildRun run = RunInChild([program] {
    close(STDIN_FILENO);
    alarm(20);  // should it wait for ever on its own pipe, the test fails instead of hanging
    execl(program, program, static_cast<char*>(nullptr));
    _exit(127);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "vvedit x\r\n^C\r\n");
}

}  // namespace

}  // namespace umova::host::test
