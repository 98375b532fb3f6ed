// The pipe transcript: the console's bytes out to standard output.
#include "platform/pipes/transcript.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <string>

#include "platform/pc/display.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/child_run.h"

namespace umova::pipes::test {

using namespace pc;
using namespace test_support;

namespace {

// A screen fed through the pipe front end in a child; what reached standard output.
TEST(PipeScreenTest, PassesBytesOnUnchangedAtEachPresent) {
  ChildRun run = RunInChild([] {
    PipeScreen().Reset(STDOUT_FILENO);
    BootMachine(MachineSetup{}, &PipeScreen(), nullptr);
    const std::string text("ab\b\a\rc\n\x00\xff", 9);
    PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    PresentScreen();
    std::string big(10000, 'z');
    PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>(big.data()), big.size());
    DosExit(0);  // the last bytes go out at the end
  });
  EXPECT_EQ(run.exitCode, 0);
  EXPECT_EQ(run.output, std::string("ab\b\a\rc\n\x00\xff", 9) + std::string(10000, 'z'));
}

TEST(PipeScreenTest, GoneOutputRaisesTheOperatingSystemsBreak) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(out[0]);
    PipeScreen().Reset(out[1]);
    BootMachine(MachineSetup{}, &PipeScreen(), nullptr);
    DosSetVector(0x23, [] { _exit(255); });
    for (;;) {  // until the write fails
      PassOnScreenBytes(reinterpret_cast<const std::uint8_t*>("x"), 1);
      PresentScreen();
    }
  }
  close(out[1]);
  close(out[0]);  // the reader goes away
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 255);
}

}  // namespace

}  // namespace umova::pipes::test
