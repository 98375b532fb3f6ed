// A screen front end for tests that records what the platform tells it, readers of the
// machine's screen (cells and cursor straight from video memory), and a test machine that
// boots with both in-memory front ends.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/pc/front_end.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"
#include "support/scripted_keys.h"

namespace umova::test_support {

class RecordingScreen final : public pc::ScreenFrontEnd {
 public:
  void ScreenBytes(const std::uint8_t* bytes, std::size_t count) override;
  void BeforeScroll(std::uint8_t lines, std::uint8_t, std::uint8_t, std::uint8_t, std::uint8_t,
                    std::uint8_t) override;
  void BeforeScrollDown(std::uint8_t lines, std::uint8_t, std::uint8_t, std::uint8_t,
                        std::uint8_t, std::uint8_t) override;
  void ModeSet() override { ++modeSets; }
  void Bell() override { ++bells; }
  void Present() override;
  void Shutdown() override { ++shutdowns; }

  std::string bytes;                   // every byte passed on, in order
  std::vector<std::string> presented;  // the bytes passed on between presents, one entry per
                                       // present that had any
  std::string sincePresent;            // passed on since the last present
  std::vector<std::pair<int, int>> cursorAtPresent;  // the CRT cursor (row, column) at each
                                                     // present
  std::vector<int> scrolls;            // the line count of each scroll up
  std::vector<int> scrollsDown;        // and of each scroll down
  int presents = 0;
  int modeSets = 0;
  int bells = 0;
  int shutdowns = 0;
};

// The characters of a screen row as shown (mode 7: B000h, else B800h), trailing blanks cut.
std::string ScreenRow(int row);
// The cell shown at (row, column).
pc::BiosCell ScreenCell(int row, int column);
// The cursor of the BIOS data area, and the CRT controller's, as (row, column).
pc::BiosCursor BiosDataCursor();
pc::BiosCursor CrtCursor();

// An in-memory machine: Boot() resets the machine with these front ends behind it.
struct TestMachine {
  RecordingScreen screen;
  ScriptedKeys keys;
  void Boot(const pc::MachineSetup& setup = pc::MachineSetup{});
};

}  // namespace umova::test_support
