// Start-up and the one end sequence, as real program ends: each case runs in a child whose
// standard output is a pipe, so the streams sit on the handle device.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <string>

#include "platform/pc/display.h"
#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "platform/pipes/transcript.h"
#include "runtime/system/handlers.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/system/saved_vectors.h"
#include "runtime/system/start_up.h"
#include "runtime/text/io_status.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"
#include "support/child_run.h"
#include "support/quiet_front_ends.h"

namespace umova::system::test {

using namespace pc;
using namespace pipes;
using namespace test_support;
using namespace text;

namespace {

using ::testing::MatchesRegex;

const char kAnyPlace[] = "[0-9A-F]{4}:[0-9A-F]{4}";

std::string Report(const char* number) {
  return std::string("Runtime error ") + number + " at " + kAnyPlace + "\\.\r\n";
}

void BootBare() { BootMachine(MachineSetup{}, nullptr, nullptr); }

TEST(StartUp, OpensBothStandardStreamsOnTheStandardHandles) {
  BootBare();
  StartUp();
  EXPECT_EQ(StdInput.mode, ModeInput);
  EXPECT_EQ(StdInput.handle, 0);
  EXPECT_EQ(StdOutput.mode, ModeOutput);
  EXPECT_EQ(StdOutput.handle, 1);
  EXPECT_EQ(IoStatus, 0);
}

void MarkerA() {}
void MarkerB() {}

TEST(StartUp, SavesTheNineteenVectorsInOrderAndInstallsFourHandlers) {
  BootBare();
  DosSetVector(0x1B, MarkerA);
  DosSetVector(0x75, MarkerB);
  StartUp();
  EXPECT_EQ(SavedVectorAt(2).number, 0x1B);
  EXPECT_EQ(SavedVectorAt(2).handler, MarkerA);
  EXPECT_EQ(SavedVectorAt(18).number, 0x75);
  EXPECT_EQ(SavedVectorAt(18).handler, MarkerB);
  EXPECT_EQ(DosGetVector(0x00), DivideFaultHandler);
  EXPECT_EQ(DosGetVector(0x23), OsBreakHandler);
  EXPECT_EQ(DosGetVector(0x24), CriticalErrorHandler);
  EXPECT_EQ(DosGetVector(0x3F), Vector3FhHandler);
  EXPECT_EQ(DosGetVector(0x1B), MarkerA);  // the console takes 1Bh later
  RestoreVectors();
  EXPECT_EQ(DosGetVector(0x00), nullptr);
  EXPECT_EQ(DosGetVector(0x23), nullptr);
  EXPECT_EQ(DosGetVector(0x1B), MarkerA);
}

TEST(EndSequence, EndProgramShowsTheTextAndWritesNoReport) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    WriteText(StdOutput, TextOf("done"), 0);
    EndProgram(0);
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, "done");
}

TEST(EndSequence, TextStillWaitingInStdOutputComesBeforeTheReportLine) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    WriteText(StdOutput, TextOf("vvdit y"), 0);  // no flush: a pipe is written at close
    RunTimeStop(205, reinterpret_cast<CodePlace>(&MarkerA));
  });
  EXPECT_EQ(run.exitCode, 205);
  EXPECT_THAT(run.output, MatchesRegex("vvdit y" + Report("205")));
}

TEST(EndSequence, TheNumberIsWrittenWithThreeDigitsAndItsLowByteIsTheExitCode) {
  struct Case {
    std::uint16_t number;
    const char* shown;
    int exitCode;
  };
  const Case cases[] = {{2, "002", 2}, {106, "106", 106}, {0x1CD, "205", 205}};
  for (const Case& c : cases) {
    ChildRun run = RunInChild([&c] {
      BootBare();
      StartUp();
      RunTimeStop(c.number, reinterpret_cast<CodePlace>(&MarkerB));
    });
    EXPECT_EQ(run.exitCode, c.exitCode) << c.number;
    EXPECT_THAT(run.output, MatchesRegex(Report(c.shown))) << c.number;
  }
}

TEST(EndSequence, AnIoStatusOfFFFFhIsReportedAs255) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    IoStatus = 0xFFFF;
    CheckIoStatus();
  });
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_THAT(run.output, MatchesRegex(Report("255")));
}

TEST(EndSequence, APlaceOfZeroWritesNoReport) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    RunTimeStop(106, nullptr);
  });
  EXPECT_EQ(run.exitCode, 106);
  EXPECT_EQ(run.output, "");
}

// A screen that notes, whenever it is brought up to date, whether vectors 1Bh, 23h and 24h
// hold their values from before the program started; at the end it tells what it saw last,
// which is while the report line was written.
class VectorProbe final : public QuietScreen {
 public:
  void Present() override {
    restored_ = DosGetVector(0x1B) == MarkerA && DosGetVector(0x23) == nullptr &&
                DosGetVector(0x24) == nullptr;
  }
  void Shutdown() override {
    const char* verdict = restored_ ? "[restored]" : "[not restored]";
    std::size_t length = std::char_traits<char>::length(verdict);
    if (write(1, verdict, length) < 0) _exit(99);
  }

 private:
  bool restored_ = false;
};

TEST(EndSequence, TheVectorsAreBackBeforeTheReportLineIsWritten) {
  ChildRun run = RunInChild([] {
    static VectorProbe probe;
    BootMachine(MachineSetup{}, &probe, nullptr);
    DosSetVector(0x1B, MarkerA);
    StartUp();
    DosSetVector(0x1B, MarkerB);  // as the console does
    RunTimeStop(205, reinterpret_cast<CodePlace>(&MarkerA));
  });
  EXPECT_EQ(run.exitCode, 205);
  EXPECT_THAT(run.output, MatchesRegex(Report("205") + "\\[restored\\]"));
}

// ---- The sequence is entered once ------------------------------------------------------------

// A screen whose output has gone: its reader closed the pipe before anything was written.
void BootOnGoneOutput() {
  int gone[2];
  if (pipe(gone) != 0) _exit(97);
  close(gone[0]);
  PipeScreen().Reset(gone[1]);
  BootMachine(MachineSetup{}, &PipeScreen(), nullptr);
}

// The closing write of StdOutput as the console makes it: the text goes to the screen, which
// is shown at once, and the write is told in fd 1.
std::uint16_t ShowOnScreen(TextStream& stream) {
  PassOnScreenBytes(stream.bufferPtr, stream.bufferPos);
  stream.bufferPos = 0;
  PresentScreen();
  if (write(1, "[shown]", 7) < 0) _exit(96);
  return 0;
}

// The closing write as the console's break key meets it, pending once: "^C", then the end
// with 255.
bool breakPending;
std::uint16_t MeetBreak(TextStream& stream) {
  stream.bufferPos = 0;
  if (write(1, "[write]", 7) < 0) _exit(95);
  if (!breakPending) return 0;
  breakPending = false;
  if (write(1, "^C\r\n", 4) < 0) _exit(95);
  EndProgram(255);
}

// The end being made goes on, the closes are not begun again; but a normal end whose output
// was lost is no success: it ends with 255. A run-time error keeps its number and report.
TEST(EndSequence, AFailingClosingWriteKeepsARunTimeErrorAndMakesANormalEnd255) {
  struct Case {
    bool error;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {{true, 106, "\\[shown\\]" + Report("106")}, {false, 255, "\\[shown\\]"}};
  for (const Case& c : cases) {
    ChildRun run = RunInChild([&c] {
      BootOnGoneOutput();
      StartUp();
      StdOutput.transferFn = ShowOnScreen;
      WriteText(StdOutput, TextOf("abc"), 0);
      if (c.error) RunTimeStop(106, reinterpret_cast<CodePlace>(&MarkerA));
      EndProgram(0);
    });
    EXPECT_TRUE(run.exited);
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_THAT(run.output, MatchesRegex(c.output));
  }
}

TEST(EndSequence, ABreakMetByTheClosingWriteEndsWith255AndClosesNothingTwice) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    StdOutput.transferFn = MeetBreak;
    breakPending = true;
    WriteText(StdOutput, TextOf("abc"), 0);
    RunTimeStop(106, reinterpret_cast<CodePlace>(&MarkerA));
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 255);
  EXPECT_EQ(run.output, "[write]^C\r\n");
}

// Once the vectors are back, the last picture's write (before the report line, and at the
// process's end) fails without a break: no death by SIGINT. A run-time error keeps its
// number; a normal end whose last bytes were lost is no success, but 255.
TEST(EndSequence, TheLastPictureFailingMakesOnlyANormalEnd255) {
  struct Case {
    bool error;
    int exitCode;
    std::string output;
  };
  const Case cases[] = {{true, 106, Report("106")}, {false, 255, ""}};
  for (const Case& c : cases) {
    ChildRun run = RunInChild([&c] {
      BootOnGoneOutput();
      StartUp();
      PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>("1.5\r\n"), 5);  // an echo
      if (c.error) RunTimeStop(106, reinterpret_cast<CodePlace>(&MarkerA));
      EndProgram(0);
    });
    EXPECT_TRUE(run.exited) << "ended by signal " << run.signal;
    EXPECT_EQ(run.exitCode, c.exitCode);
    EXPECT_THAT(run.output, MatchesRegex(c.output));
  }
}

// Kept out of line, so that the compiler emits a real division instruction for it.
// The division is the point: the sanitizer must let the processor fault. GCC and clang
// share only the GNU spelling of no_sanitize; clang ignores [[gnu::no_sanitize]].
__attribute__((noinline, no_sanitize("integer-divide-by-zero"))) int Divide(int a, int b) {
  return a / b;
}

TEST(Handlers, AnIntegerDivisionByZeroEndsWithRunTimeError200AtTheFault) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    volatile int zero = 0;
    volatile int one = 1000;
    int result = Divide(one, zero);
    _exit(result == 0 ? 98 : 97);  // not reached
  });
  EXPECT_TRUE(run.exited);
  EXPECT_EQ(run.exitCode, 200);
  EXPECT_THAT(run.output, MatchesRegex(Report("200")));
}

TEST(Handlers, TheOperatingSystemsBreakEndsWith255AndNoReport) {
  for (int signal : {SIGTERM, SIGHUP}) {
    ChildRun run = RunInChild([signal] {
      BootBare();
      StartUp();
      kill(getpid(), signal);
      BiosReadCursor();  // the platform acts on the mark at its next service
      _exit(99);
    });
    EXPECT_TRUE(run.exited) << signal;
    EXPECT_EQ(run.exitCode, 255) << signal;
    EXPECT_EQ(run.output, "") << signal;
  }
}

TEST(Handlers, Interrupt3FhEndsWithRunTimeError208) {
  ChildRun run = RunInChild([] {
    BootBare();
    StartUp();
    RaiseInterrupt(0x3F);
  });
  EXPECT_EQ(run.exitCode, 208);
  EXPECT_THAT(run.output, MatchesRegex(Report("208")));
}

TEST(Handlers, ACriticalErrorFailsTheCallInsteadOfAsking) {
  struct Case {
    std::uint16_t errorCode;
    std::uint8_t functionNumber;
    std::uint16_t ax;
  };
  // Handle calls (from 39h) fail with 150 + the low five bits; older calls with FFFFh.
  const Case cases[] = {{0x02, 0x3F, 152}, {0x00, 0x39, 150}, {0xFF, 0x40, 181},
                        {0x02, 0x38, 0xFFFF}, {0x0C, 0x0F, 0xFFFF}};
  for (const Case& c : cases) {
    CriticalErrorCall() = CriticalErrorRegisters{c.errorCode, c.functionNumber, 0, false};
    CriticalErrorHandler();
    EXPECT_EQ(CriticalErrorCall().ax, c.ax) << c.errorCode << " " << int{c.functionNumber};
    EXPECT_TRUE(CriticalErrorCall().carry);
  }
}

}  // namespace

}  // namespace umova::system::test
