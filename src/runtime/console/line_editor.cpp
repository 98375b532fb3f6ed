// ConsoleReadLine: the keyboard line editor.
#include "platform/pc/pc.h"
#include "runtime/console/console_device.h"
#include "runtime/console/console_state.h"
#include "runtime/console/keyboard_input.h"
#include "runtime/console/screen_output.h"
#include "runtime/text/control_codes.h"

namespace umova::console {

using text::Backspace;
using text::CarriageReturn;
using text::CtrlZ;
using text::Esc;
using text::LineFeed;
using text::StreamBufferSize;
using text::TextStream;

namespace {

constexpr std::uint8_t CtrlA = 0x01;
constexpr std::uint8_t CtrlD = 0x04;
constexpr std::uint8_t CtrlF = 0x06;
constexpr std::uint8_t CtrlS = 0x13;
constexpr std::uint8_t FirstCharacter = 0x20;

// The line being built over the previous one, which stays in the buffer behind it.
struct Line {
  std::uint8_t* bytes;
  int length;   // L
  int limit;    // M: characters the line takes
  int recall;   // R: how far the previous lines reached
};

void Erase(Line& line, bool all) {
  while (line.length > 0) {
    PutChar(Backspace);
    PutChar(' ');
    PutChar(Backspace);
    --line.length;
    if (!all) return;
  }
}

// The byte is still in place; recalling stops at the first control code, the CR that ended
// the previous line.
void Recall(Line& line, bool all) {
  while (line.length < line.recall && line.bytes[line.length] >= FirstCharacter) {
    PutChar(line.bytes[line.length]);
    ++line.length;
    if (!all) return;
  }
}

void TakeCharacter(Line& line, std::uint8_t key) {
  if (line.length == line.limit) return;
  line.bytes[line.length++] = key;
  PutChar(key);
  if (line.length > line.recall) line.recall = line.length;
}

// Acts on one key; true when it ended the line.
bool ActOnKey(Line& line, std::uint8_t key) {
  switch (key) {
    case Backspace: case CtrlS: Erase(line, false); return false;
    case Esc: case CtrlA: Erase(line, true); return false;
    case CtrlD: Recall(line, false); return false;
    case CtrlF: Recall(line, true); return false;
    case CtrlZ:
      if (Console.CtrlZEndsInput == 0) return false;
      line.bytes[line.length++] = CtrlZ;
      return true;
    case CarriageReturn:
      PutChar(CarriageReturn);
      PutChar(LineFeed);
      line.bytes[line.length++] = CarriageReturn;
      line.bytes[line.length++] = LineFeed;
      return true;
    default:
      if (key >= FirstCharacter) TakeCharacter(line, key);
      return false;
  }
}

}  // namespace

std::uint16_t ConsoleReadLine(TextStream& stream) {
  // The line and its CR LF stay inside the record's own buffer, whatever bufferSize says.
  int size = stream.bufferSize < StreamBufferSize ? stream.bufferSize : StreamBufferSize;
  Line line{stream.bufferPtr, 0, size < 2 ? 0 : size - 2, stream.bufferPos};
  if (line.recall > line.limit) line.recall = line.limit;
  bool ended = false;
  while (!ended) {
    Console.PendingScanCode = 0;
    ended = ActOnKey(line, NextKey());
  }
  stream.bufferPos = 0;
  stream.bufferEnd = static_cast<std::uint16_t>(line.length);
  return 0;
}

}  // namespace umova::console
