// Signals at random moments of a run in a real terminal: each ends with its exit code, leaves
// no half-written escape sequence on the screen, never hangs, and gives the terminal back as
// it was. A stop and continue in the middle of a run lets the run finish normally.
#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <random>
#include <string>
#include <vector>

#include "built_programs.h"
#include "tmux_test.h"

namespace umova::e2e {

namespace {

// The run, as the keys typed one at a time: x, Enter, y, Enter, the final Enter.
const std::vector<std::string> kKeys = {"3", ".", "9", "9", "Enter", "1", ".", "5", "7",
                                        "Enter", "Enter"};

// What the screen holds of the program's own: no escape sequence may show as text.
bool ShowsStrayEscapeText(const std::vector<std::string>& rows) {
  for (const std::string& row : rows) {
    if (row.find('[') != std::string::npos || row.find('\x1b') != std::string::npos) return true;
  }
  return false;
}

struct ShownRow {
  int row;
  const char* text;
};

// The row that stands complete before the Enter at key `index` is pressed.
ShownRow RowBeforeEnter(std::size_t index) {
  if (index == 4) return {1, "3.99"};
  if (index == 9) return {3, "1.57"};
  return {5, "q=2922.92030120"};
}

struct Fault {
  int signal;      // SIGTSTP: stopped, then continued
  int keysBefore;  // keys typed before it
  int delayUs;     // and how long after them
};

void RunWithFault(const Fault& fault) {
  TmuxSession session;
  ASSERT_TRUE(session.Start(Umova()));
  ASSERT_TRUE(session.WaitForRow(0, "vvedit x")) << session.ScreenText();
  for (int i = 0; i < fault.keysBefore; ++i) {
    const std::string& key = kKeys[static_cast<std::size_t>(i)];
    if (key == "Enter") {
      session.SendKeys({key});
    } else {
      session.SendLiteral(key);
    }
  }
  usleep(static_cast<useconds_t>(fault.delayUs));
  ASSERT_TRUE(session.Signal(fault.signal));
  int expected = 255;
  if (fault.signal == SIGTSTP) {
    usleep(50000);
    ASSERT_TRUE(session.Signal(SIGCONT));
    for (std::size_t i = static_cast<std::size_t>(fault.keysBefore); i < kKeys.size(); ++i) {
      if (kKeys[i] == "Enter") {
        // Each line shows in full before its Enter, so the run goes on as typed.
        ASSERT_TRUE(session.WaitForRow(RowBeforeEnter(i).row, RowBeforeEnter(i).text))
            << session.ScreenText();
        session.SendKeys({"Enter"});
      } else {
        session.SendLiteral(kKeys[i]);
      }
    }
    expected = 0;
  }
  int code = -1;
  ASSERT_TRUE(session.WaitForExit(&code)) << session.ScreenText();
  EXPECT_EQ(code, expected) << session.ScreenText();
  EXPECT_FALSE(ShowsStrayEscapeText(session.Screen())) << session.ScreenText();
  EXPECT_FALSE(session.SettingsBefore().empty());
  EXPECT_EQ(session.SettingsAfter(), session.SettingsBefore());
  if (expected == 0) {
    std::vector<std::string> rows = session.Screen();
    ASSERT_GE(rows.size(), 6u);
    EXPECT_EQ(rows[4], "Ymova vukonyjetcja");
    EXPECT_EQ(rows[5], "q=2922.92030120");
  }
}

class TerminalFaults : public TmuxTest {};

TEST_F(TerminalFaults, SignalsAtRandomMomentsOfARun) {
  const int signals[] = {SIGINT, SIGTERM, SIGHUP, SIGTSTP};
  std::mt19937 random(20261222);
  for (int run = 0; run < 12; ++run) {
    Fault fault{signals[random() % 4], static_cast<int>(random() % kKeys.size()),
                static_cast<int>(random() % 30000)};
    SCOPED_TRACE("signal " + std::to_string(fault.signal) + " after " +
                 std::to_string(fault.keysBefore) + " keys and " + std::to_string(fault.delayUs) +
                 " us");
    RunWithFault(fault);
  }
}

}  // namespace

}  // namespace umova::e2e
