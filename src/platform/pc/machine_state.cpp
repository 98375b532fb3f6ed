#include "platform/pc/machine_state.h"

namespace umova::pc {

MachineState Machine;

}  // namespace umova::pc
