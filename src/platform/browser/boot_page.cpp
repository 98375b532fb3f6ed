// The program's boot in a web page: the machine with the screen the page asks for, drawn into
// the page's terminal, and the page's keys.
#include <algorithm>

#include "platform/boot/boot.h"
#include "platform/browser/page.h"
#include "platform/browser/page_keys.h"
#include "platform/browser/page_screen.h"
#include "platform/pc/machine.h"
#include "platform/pc/pc.h"

namespace umova::boot {

using browser::PageKeys;
using browser::PageScreen;
using pc::BootMachine;
using pc::MachineSetup;
using pc::MaxColumns;
using pc::MaxRows;

void Boot() {
  int mode = 3, columns = 80, rows = 25, adapterReportsRows = 1, attribute = 0x07;
  browser::umova_page_screen(&mode, &columns, &rows, &adapterReportsRows, &attribute);
  MachineSetup setup;
  setup.videoMode = static_cast<std::uint8_t>(mode);
  setup.columns = static_cast<std::uint8_t>(std::clamp(columns, 1, MaxColumns));
  setup.rows = std::clamp(rows, 1, MaxRows);
  setup.adapterReportsRows = adapterReportsRows != 0;
  setup.attribute = static_cast<std::uint8_t>(attribute);
  PageScreen().Reset();
  PageKeys().Reset();
  BootMachine(setup, &PageScreen(), &PageKeys());
  PageScreen().Start();
}

}  // namespace umova::boot
