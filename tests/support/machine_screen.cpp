/*
 * Lets tests see both what the machine sends to its screen front end and what its video memory
 * holds. RecordingScreen collects bytes, scrolls and presents as they are reported, while the free
 * functions read cells and cursors from the machine's current state. TestMachine::Boot connects
 * the recorder and the scripted keys to the machine.
 */
#include "support/machine_screen.h"

namespace umova::test_support {

using namespace pc;

void RecordingScreen::ScreenBytes(const std::uint8_t* data, std::size_t count) {
  bytes.append(reinterpret_cast<const char*>(data), count);
  sincePresent.append(reinterpret_cast<const char*>(data), count);
}

void RecordingScreen::BeforeScroll(std::uint8_t lines, std::uint8_t, std::uint8_t,
                                   std::uint8_t, std::uint8_t, std::uint8_t) {
  scrolls.push_back(lines);
}

void RecordingScreen::BeforeScrollDown(std::uint8_t lines, std::uint8_t, std::uint8_t,
                                       std::uint8_t, std::uint8_t, std::uint8_t) {
  scrollsDown.push_back(lines);
}

void RecordingScreen::Present() {
  ++presents;
  BiosCursor cursor = CrtCursor();
  // Recorded at each present, even one without new bytes, so this list can be longer than
  // `presented`.
  cursorAtPresent.emplace_back(cursor.row, cursor.column);
  if (!sincePresent.empty()) presented.push_back(sincePresent);
  sincePresent.clear();
}

BiosCell ScreenCell(int row, int column) {
  ScreenShape shape = CurrentScreenShape();
  // A cell is two bytes, character then attribute: with 80 columns, row 2, column 5 lies at (2 *
  // 80 + 5) * 2 = 330.
  const std::uint8_t* cell =
      VideoMemory(shape.segment) + (row * shape.columns + column) * 2;
  return BiosCell{cell[0], cell[1]};
}

std::string ScreenRow(int row) {
  ScreenShape shape = CurrentScreenShape();
  std::string text;
  for (int column = 0; column < shape.columns; ++column) {
    text.push_back(static_cast<char>(ScreenCell(row, column).character));
  }
  // In a blank row find_last_not_of returns npos; adding 1 wraps it to 0, and the whole text is
  // erased.
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

BiosCursor BiosDataCursor() {
  // The row is in the high byte and the column in the low one: 0x0A05 is row 10, column 5.
  std::uint16_t word = PeekWord(BiosDataSegment, BdaCursorPage0);
  return BiosCursor{static_cast<std::uint8_t>(word >> 8), static_cast<std::uint8_t>(word)};
}

BiosCursor CrtCursor() {
  ScreenShape shape = CurrentScreenShape();
  // The location counts cells, not bytes: 165 with 80 columns is row 2, column 5.
  int location = CrtCursorLocation();
  return BiosCursor{static_cast<std::uint8_t>(location / shape.columns),
                    static_cast<std::uint8_t>(location % shape.columns)};
}

void TestMachine::Boot(const MachineSetup& setup) { BootMachine(setup, &screen, &keys); }

}  // namespace umova::test_support
