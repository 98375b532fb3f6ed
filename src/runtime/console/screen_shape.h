// The screen's shape as the console takes it from the adapter.
#pragma once

namespace umova::console {

// Reads the mode and columns, asks the adapter for its rows (25 when it gives none) and makes
// the window the whole screen; sets DirectWrites, RetraceWait (only for a CGA, which gives no
// rows, in modes 0 to 3), the mode in use and the last column and row.
void TakeScreenShape();

}  // namespace umova::console
