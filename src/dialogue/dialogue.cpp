#include "dialogue/dialogue.h"

#include "dialogue/evaluate.h"
#include "runtime/console/console.h"
#include "runtime/system/run_time_stop.h"
#include "runtime/text/io_status.h"
#include "runtime/text/read_statements.h"
#include "runtime/text/text.h"
#include "runtime/text/text_stream.h"
#include "runtime/text/write_statements.h"

namespace umova::dialogue {

using console::ClearScreen;
using real6::Real6;
using system::EndProgram;
using text::CheckIoStatus;
using text::EndLine;
using text::SkipLine;
using text::StdInput;
using text::StdOutput;
using text::StoreText;
using text::Text;
using text::TextOf;
using text::WriteChar;
using text::WriteText;

namespace {

constexpr std::uint8_t VerdictCapacity = 255;

struct VerdictWords {
  Text first;
  Text second;
};

// Each prompt is one statement ending with its line end, so it is on the screen before the
// read that follows it begins.
void AskFor(const Text& prompt) {
  WriteText(StdOutput, prompt, 0);
  EndLine(StdOutput);
}

// A read statement: the number, then the rest of its line with the line end.
Real6 ReadNumber() {
  Real6 value = ReadReal(StdInput);
  SkipLine(StdInput);
  return value;
}

void WriteVerdict(const VerdictWords& words, bool holds) {
  WriteText(StdOutput, words.first, 0);
  if (holds) {
    WriteChar(StdOutput, ' ', 0);
  } else {
    WriteText(StdOutput, TextOf(" ne "), 0);
  }
  WriteText(StdOutput, words.second, 0);
  EndLine(StdOutput);
}

// The number in the fixed form with eight decimals; no line end, so the cursor stays behind
// its last digit.
void WriteResult(Real6 q) {
  WriteText(StdOutput, TextOf("q="), 0);
  WriteReal(StdOutput, q, 8, 8);
  EndWrite(StdOutput);
}

}  // namespace

void RunDialogue() {
  ClearScreen();

  AskFor(TextOf("vvedit x"));
  CheckIoStatus();
  Real6 x = ReadNumber();
  CheckIoStatus();

  AskFor(TextOf("vvdit y"));
  CheckIoStatus();
  Real6 y = ReadNumber();
  CheckIoStatus();

  VerdictWords words{};
  StoreText(TextOf("Ymova"), words.first, VerdictCapacity);
  StoreText(TextOf("vukonyjetcja"), words.second, VerdictCapacity);

  Evaluation outcome = Evaluate(x, y);

  WriteVerdict(words, outcome.holds);
  CheckIoStatus();
  WriteResult(outcome.q);
  CheckIoStatus();

  // The line that held y is used up, so this waits for a new line and Enter; it is dropped.
  SkipLine(StdInput);
  CheckIoStatus();

  EndProgram(0);
}

}  // namespace umova::dialogue
