// The BIOS data area and video memory.
#include "platform/pc/machine_state.h"
#include "platform/pc/pc.h"

namespace umova::pc {

namespace {

// Maps an address to the byte behind it, or null where nothing is modelled. Segments are compared
// exactly, so another segment and offset pair for the same physical address is not found.
std::uint8_t* MemoryByte(std::uint16_t segment, std::uint16_t offset) {
  if (segment == BiosDataSegment) return offset < 256 ? &Machine.biosData[offset] : nullptr;
  if (segment == MonoVideoSegment || segment == ColourVideoSegment) {
    // Video memory is larger than a segment, so every 16-bit offset lies inside it.
    static_assert(VideoMemorySize > 0xFFFF);
    return VideoMemory(segment) + offset;
  }
  return nullptr;
}

}  // namespace

std::uint8_t PeekByte(std::uint16_t segment, std::uint16_t offset) {
  // Only this byte of the tick count is taken live at each read; its neighbours come from the
  // stored array.
  if (segment == BiosDataSegment && offset == BdaTimerTickLow) {
    return static_cast<std::uint8_t>(TimerTicks());
  }
  const std::uint8_t* byte = MemoryByte(segment, offset);
  return byte != nullptr ? *byte : 0xFF;
}

void PokeByte(std::uint16_t segment, std::uint16_t offset, std::uint8_t value) {
  std::uint8_t* byte = MemoryByte(segment, offset);
  if (byte != nullptr) *byte = value;
}

std::uint16_t PeekWord(std::uint16_t segment, std::uint16_t offset) {
  // Low byte first: 0x34 then 0x12 reads as 0x1234. The second offset wraps from 0xFFFF to 0
  // within the segment.
  return static_cast<std::uint16_t>(PeekByte(segment, offset) |
                                    PeekByte(segment, static_cast<std::uint16_t>(offset + 1)) << 8);
}

void PokeWord(std::uint16_t segment, std::uint16_t offset, std::uint16_t value) {
  PokeByte(segment, offset, static_cast<std::uint8_t>(value));
  PokeByte(segment, static_cast<std::uint16_t>(offset + 1), static_cast<std::uint8_t>(value >> 8));
}

std::uint8_t* VideoMemory(std::uint16_t segment) {
  // Any segment other than the mono one yields the colour memory.
  return segment == MonoVideoSegment ? Machine.monoMemory : Machine.colourMemory;
}

}  // namespace umova::pc
