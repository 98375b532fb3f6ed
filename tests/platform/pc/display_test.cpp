// When the PC hands its picture to the screen front end: at the moments a picture is
// complete, and at no other.
#include "platform/pc/display.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/child_run.h"
#include "support/machine_screen.h"

namespace umova::pc::test {

using namespace test_support;

namespace {

constexpr std::uint16_t ColourCrtcIndex = 0x3D4;

class DisplayTest : public ::testing::Test {
 protected:
  void SetUp() override { machine.Boot(); }
  int Presents() const { return machine.screen.presents; }
  TestMachine machine;
};

TEST_F(DisplayTest, TheCrtCursorsLowByteCompletesThePicture) {
  const int before = Presents();
  PortOut(ColourCrtcIndex, 0x0E);
  PortOut(ColourCrtcIndex + 1, 0x00);
  EXPECT_EQ(Presents(), before) << "the high byte alone moves nothing yet";
  PortOut(ColourCrtcIndex, 0x0F);
  PortOut(ColourCrtcIndex + 1, 0x51);
  EXPECT_EQ(Presents(), before + 1);
  EXPECT_EQ(machine.screen.cursorAtPresent.back(), (std::pair<int, int>{1, 1}));
}

TEST_F(DisplayTest, DrawingThroughTheBiosDoesNotEndAPicture) {
  const int before = Presents();
  BiosSetCursor(2, 3);
  BiosWriteCell('x', 0x07);
  BiosScrollUp(1, 0x07, 0, 0, 24, 79);
  BiosTeletype('y');
  PortOut(ColourCrtcIndex, 0x0C);  // another register of the controller
  PortOut(ColourCrtcIndex + 1, 0x00);
  EXPECT_EQ(Presents(), before);
}

TEST_F(DisplayTest, AKeyTestAndAWaitShowTheScreenFirst) {
  int before = Presents();
  BiosKeyWaiting(nullptr);
  EXPECT_EQ(Presents(), before + 1);
  before = Presents();
  BiosWait(1000);
  EXPECT_EQ(Presents(), before + 1);
}

TEST(DisplayEndTest, TheEndShowsTheLastPictureBeforeTheFrontEndsShutDown) {
  // The last bytes of a transcript reach the front end through that present.
  ChildRun run = RunInChild([] {
    TestMachine machine;
    machine.Boot();
    const std::uint8_t bytes[] = {'^', 'C'};
    PassOnScreenBytes(bytes, sizeof bytes);
    const int before = machine.screen.presents;
    ShutdownFrontEnds();
    const bool shown = machine.screen.presents == before + 1 &&
                       machine.screen.presented.back() == "^C" && machine.screen.shutdowns == 1;
    ShutdownFrontEnds();  // once only
    _exit(shown && machine.screen.shutdowns == 1 ? 0 : 1);
  });
  EXPECT_EQ(run.exitCode, 0);
}

}  // namespace

}  // namespace umova::pc::test
