#include "runtime/system/start_up.h"

#include "platform/pc/pc.h"
#include "runtime/system/handlers.h"
#include "runtime/system/saved_vectors.h"
#include "runtime/system/stack_check.h"
#include "runtime/text/io_status.h"
#include "runtime/text/stream_ops.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"

namespace umova::system {

using pc::DosSetVector;
using text::BindStream;
using text::OpenForInput;
using text::OpenForOutput;
using text::StdInput;
using text::StdOutput;
using text::TakeIoStatus;
using text::Text;
using text::TextStream;

namespace {

// Variables without an initial value start at zero, also when a run starts again in the
// same process (as the tests do).
void ZeroState() {
  StdInput = TextStream{};
  StdOutput = TextStream{};
  ClearSavedVectors();
  TakeIoStatus();
}

void InstallHandlers() {
  DosSetVector(0x00, DivideFaultHandler);
  DosSetVector(0x23, OsBreakHandler);
  DosSetVector(0x24, CriticalErrorHandler);
  DosSetVector(0x3F, Vector3FhHandler);
}

void OpenStandardStreams() {
  const Text noName{};
  BindStream(StdInput, noName);
  OpenForInput(StdInput);
  BindStream(StdOutput, noName);
  OpenForOutput(StdOutput);
}

}  // namespace

void StartUp() {
  NoteStackTop();  // the program's entry is the top of its stack
  ZeroState();
  SaveVectors();
  InstallHandlers();
  OpenStandardStreams();
}

}  // namespace umova::system
