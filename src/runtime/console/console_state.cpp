/*
 * Defines the one Console object; static storage makes it start zeroed.
 */
#include "runtime/console/console_state.h"

namespace umova::console {

ConsoleState Console;

}  // namespace umova::console
