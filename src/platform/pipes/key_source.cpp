/*
 * Turns bytes read from a descriptor into key words in the PC keyboard's store. Waiting and
 * collecting share one routine and differ only in the poll timeout, unlimited or zero. Once the
 * input has ended, it is not read again until Reset.
 */
#include "platform/pipes/key_source.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>

#include "platform/host/signal_marks.h"

namespace umova::pipes {

using host::SignalWakeFd;
using pc::KeyFeed;
using pc::KeyboardRoom;
using pc::KeyboardStore;

namespace {

constexpr std::uint16_t EnterKey = 0x1C0D;
constexpr std::uint16_t NoCharacterKey = 0x0300;  // a key word with no character code
constexpr std::size_t ReadChunk = 512;

}  // namespace

void PipeKeyFrontEnd::Reset(int fd) {
  fd_ = fd;
  ended_ = false;
  afterCr_ = false;
}

KeyFeed PipeKeyFrontEnd::WaitForKeys() { return Feed(-1); }

KeyFeed PipeKeyFrontEnd::CollectKeys() { return Feed(0); }

KeyFeed PipeKeyFrontEnd::Feed(int timeoutMs) {
  if (ended_) return KeyFeed::Ended;
  std::size_t room = KeyboardRoom();
  // Asking read for 0 bytes would return 0, which below means the end of the input.
  if (room == 0) return KeyFeed::Keys;
  pollfd watched[2] = {{fd_, POLLIN, 0}, {SignalWakeFd(), POLLIN, 0}};
  int ready = poll(watched, SignalWakeFd() >= 0 ? 2 : 1, timeoutMs);
  if (ready < 0 && errno == EINTR) return KeyFeed::Keys;
  // Any event goes on to read, so a hang-up without data is found there as the end.
  if (ready <= 0 || watched[0].revents == 0) return KeyFeed::Keys;  // a mark, or nothing yet
  std::uint8_t bytes[ReadChunk];
  ssize_t count = read(fd_, bytes, room < ReadChunk ? room : ReadChunk);
  if (count < 0 && (errno == EINTR || errno == EAGAIN)) return KeyFeed::Keys;
  if (count <= 0) {
    ended_ = true;
    return KeyFeed::Ended;
  }
  for (ssize_t i = 0; i < count; ++i) StoreByte(bytes[i]);
  return KeyFeed::Keys;
}

void PipeKeyFrontEnd::StoreByte(std::uint8_t byte) {
  // The flag outlives a read, so a split CR LF is still one Enter; CR LF LF gives two.
  bool lfOfCrLf = afterCr_ && byte == 0x0A;
  afterCr_ = byte == 0x0D;
  if (lfOfCrLf) return;
  if (byte == 0x0D || byte == 0x0A) {
    KeyboardStore(EnterKey);
  } else if (byte == 0x00) {
    KeyboardStore(NoCharacterKey);
  } else {
    KeyboardStore(byte);
  }
}

PipeKeyFrontEnd& PipeKeys() {
  static PipeKeyFrontEnd keys;
  return keys;
}

}  // namespace umova::pipes
