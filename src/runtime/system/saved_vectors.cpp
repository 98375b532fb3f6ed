/*
 * Keeps the handlers of the listed interrupt vectors in a table and writes them back from it. Slot
 * i belongs to entry i of SavedVectorNumbers.
 */
#include "runtime/system/saved_vectors.h"

namespace umova::system {

using pc::DosGetVector;
using pc::DosSetVector;
using pc::InterruptHandler;

namespace {

std::array<InterruptHandler, SavedVectorCount> savedVectors{};

}  // namespace

void ClearSavedVectors() { savedVectors.fill(nullptr); }

void SaveVectors() {
  for (int i = 0; i < SavedVectorCount; ++i) {
    savedVectors[static_cast<std::size_t>(i)] =
        DosGetVector(SavedVectorNumbers[static_cast<std::size_t>(i)]);
  }
}

// SaveVectors must have run first: a slot that was only cleared would install a null handler.
void RestoreVectors() {
  for (int i = 0; i < SavedVectorCount; ++i) {
    DosSetVector(SavedVectorNumbers[static_cast<std::size_t>(i)],
                 savedVectors[static_cast<std::size_t>(i)]);
  }
}

SavedVector SavedVectorAt(int index) {
  auto i = static_cast<std::size_t>(index);
  return SavedVector{SavedVectorNumbers[i], savedVectors[i]};
}

}  // namespace umova::system
