// Signals in a web page: there are none, so there is nothing to install, nothing is ignored,
// and nothing needs giving back when the run ends.
#include "platform/host/signals.h"

namespace umova::host {

namespace {

void (*emergencyRestore)();

}  // namespace

void InstallSignalHandling() {}

void TakeOverSignals() {}

bool SignalIgnored(int) { return false; }

void SetEmergencyRestore(void (*restore)()) { emergencyRestore = restore; }

void RunEmergencyRestore() {
  if (emergencyRestore != nullptr) emergencyRestore();
}

}  // namespace umova::host
