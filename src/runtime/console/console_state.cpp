#include "runtime/console/console_state.h"

ConsoleState Console;
