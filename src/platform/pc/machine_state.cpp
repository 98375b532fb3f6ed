#include "platform/pc/machine_state.h"

MachineState Machine;
