// The interrupt vectors the program saves at start-up and puts back at its end.
#pragma once

#include <array>
#include <cstdint>

#include "platform/pc/pc.h"

namespace umova::system {

inline constexpr int SavedVectorCount = 19;

// The saved vectors, in the order they are saved and restored.
inline constexpr std::array<std::uint8_t, SavedVectorCount> SavedVectorNumbers = {
    0x00, 0x02, 0x1B, 0x21, 0x23, 0x24, 0x34, 0x35, 0x36, 0x37,
    0x38, 0x39, 0x3A, 0x3B, 0x3C, 0x3D, 0x3E, 0x3F, 0x75};

struct SavedVector {
  std::uint8_t number;
  pc::InterruptHandler handler;
};

// Clears the saved entries (start-up zeroes them before saving).
void ClearSavedVectors();
// Records the handler every listed vector holds now, in list order.
void SaveVectors();
// Puts every saved handler back, in list order.
void RestoreVectors();
// The saved entry of list position `index` (0 to 18).
SavedVector SavedVectorAt(int index);

}  // namespace umova::system
