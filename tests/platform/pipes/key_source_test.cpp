// The pipe key source: bytes into key words.
#include "platform/pipes/key_source.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/child_run.h"

namespace umova::pipes::test {

using namespace pc;
using namespace test_support;

namespace {

void NoBreakHandling() {}

// Boots a machine with the pipe keyboard on a pipe fed `input` (then closed) and takes key
// words until the end of input shows as the Ctrl-Break word.
std::vector<std::uint16_t> KeysOf(const std::string& input) {
  int fds[2];
  if (pipe(fds) != 0) return {};
  ssize_t written = write(fds[1], input.data(), input.size());
  (void)written;
  close(fds[1]);
  PipeKeys().Reset(fds[0]);
  BootMachine(MachineSetup{}, nullptr, &PipeKeys());
  DosSetVector(0x1B, NoBreakHandling);
  std::vector<std::uint16_t> words;
  for (;;) {
    std::uint16_t word = BiosReadKey();
    if (word == 0x0000) break;
    words.push_back(word);
  }
  close(fds[0]);
  return words;
}

std::string Show(const std::vector<std::uint16_t>& words) {
  std::ostringstream out;
  out << std::hex;
  for (std::uint16_t w : words) out << w << " ";
  return out.str();
}

struct BytesCase {
  const char* name;
  std::string bytes;
  std::vector<std::uint16_t> words;
};

class PipeKeysTest : public ::testing::TestWithParam<BytesCase> {};

TEST_P(PipeKeysTest, MapsBytesToKeyWords) {
  EXPECT_EQ(Show(KeysOf(GetParam().bytes)), Show(GetParam().words));
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, PipeKeysTest,
    ::testing::Values(
        BytesCase{"Text", "a1.", {'a', '1', '.'}},
        BytesCase{"LineFeed", "a\nb", {'a', 0x1C0D, 'b'}},
        BytesCase{"CarriageReturn", "a\rb", {'a', 0x1C0D, 'b'}},
        BytesCase{"CrLfIsOneEnter", "a\r\nb", {'a', 0x1C0D, 'b'}},
        BytesCase{"LfCrIsTwo", "\n\r", {0x1C0D, 0x1C0D}},
        BytesCase{"CrCrIsTwo", "\r\r", {0x1C0D, 0x1C0D}},
        BytesCase{"CrLfLfIsTwo", "\r\n\n", {0x1C0D, 0x1C0D}},
        BytesCase{"NulHasNoCharacterCode", std::string("\0x", 2), {0x0300, 'x'}},
        BytesCase{"ControlBytesAreThemselves", "\x08\x1b\x01\x04\x06\x13\x1a\x03\x09\x7f",
                  {0x08, 0x1B, 0x01, 0x04, 0x06, 0x13, 0x1A, 0x03, 0x09, 0x7F}},
        BytesCase{"HighBytes", "\x80\xff", {0x80, 0xFF}},
        BytesCase{"Empty", "", {}}),
    [](const auto& testCase) { return std::string(testCase.param.name); });

TEST(PipeKeysReadTest, DoesNotWaitForAnLfAfterCr) {
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  PipeKeys().Reset(fds[0]);
  BootMachine(MachineSetup{}, nullptr, &PipeKeys());
  ASSERT_EQ(write(fds[1], "a\r", 2), 2);
  EXPECT_EQ(BiosReadKey(), 'a');
  EXPECT_EQ(BiosReadKey(), 0x1C0D);  // with the pipe still open and nothing behind the CR
  ASSERT_EQ(write(fds[1], "\nb", 2), 2);
  EXPECT_EQ(BiosReadKey(), 'b');  // the LF belonged to the CR before it
  close(fds[1]);
  close(fds[0]);
}

TEST(PipeKeysReadTest, ReadsNoMoreThanTheBufferTakes) {
  // A paste bigger than the keyboard buffer: nothing is lost.
  std::string paste;
  for (int i = 0; i < 20000; ++i) paste.push_back(static_cast<char>('a' + i % 26));
  ChildRun run = RunInChild([] {
    PipeKeys().Reset(STDIN_FILENO);
    BootMachine(MachineSetup{}, nullptr, &PipeKeys());
    DosSetVector(0x1B, NoBreakHandling);
    for (;;) {
      std::uint16_t word = BiosReadKey();
      if (word == 0) _exit(0);
      char c = static_cast<char>(word);
      ssize_t written = write(STDOUT_FILENO, &c, 1);
      (void)written;
    }
  }, paste);
  EXPECT_EQ(run.output, paste);
}

}  // namespace

}  // namespace umova::pipes::test
