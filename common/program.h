#pragma once
// The main() of every program: builds the real machine, runs the program's run function,
// reports a run-time error as one line on standard error with exit status 1, and leaves
// the terminal usable on every exit.
#include "common/run.h"

namespace common {

using ProgramBody = void (*)(Run&);

int program_main(const char* program_name, int argc, char** argv, ProgramBody body);

}  // namespace common
