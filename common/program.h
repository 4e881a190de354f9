#pragma once
// The main() of every program: builds the real machine, runs the program's run function,
// reports a run-time error as one line on standard error with exit status 1, and leaves
// the terminal usable on every exit.
#include <optional>
#include <string>

#include "common/run.h"
#include "platform/files.h"

namespace common {

using ProgramBody = void (*)(Run&);

// Runs `body` on `run`, whose files are `files`. A run that ends on a run-time error (or any
// other exception) has the files it created removed and gives its one line of report
// ("tovel3: ZATON.AUX: record 3: ..."); a run that ends normally gives nullopt.
std::optional<std::string> run_program(const char* program_name, Run& run, platform::RunFiles& files,
                                       ProgramBody body);

int program_main(const char* program_name, int argc, char** argv, ProgramBody body);

}  // namespace common
