// Whole runs of the program and what each must print: the numbers as typed for x and y,
// whether the condition holds, and q as written with eight decimals.
#pragma once

#include <ostream>
#include <string>

namespace umova::test_support {

struct WholeRun {
  const char* x;
  const char* y;
  bool holds;
  const char* q;

  std::string VerdictLine() const {
    return holds ? "Ymova vukonyjetcja" : "Ymova ne vukonyjetcja";
  }
  std::string ResultLine() const { return std::string("q=") + q; }
};

inline constexpr WholeRun kWholeRuns[] = {
    {"1.5", "2", true, "7.64774661"},
    {"1", "1", true, "3.31192606"},
    {"-2", "1", true, "0.40202212"},
    {"3.99", "1.57", true, "2922.92030120"},
    {"3", "1.5", true, "393.57902063"},
    {"3.75", "1.5625", true, "1808.32412600"},
    {"4", "1", false, "-10.20671027"},
    {"5", "1", false, "-28.07192792"},
    {"1", "0", false, "0.00000000"},
    {"-3", "2", false, "0.09365258"},
    {"5", "1e-6", false, "-0.00000000"},
    {"88", "1", false, "-31452154052000000000000000000000000000.00000000"},
    {"-88", "1", false, "0.19043027"},
};

// "x 1.5 y 2" in a failure message.
inline void PrintTo(const WholeRun& run, std::ostream* os) {
  *os << "x " << run.x << " y " << run.y;
}

}  // namespace umova::test_support
