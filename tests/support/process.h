#pragma once
// Starting a program as a process with its standard input from a string, collecting its
// standard output and error, every wait bounded.
#include <string>
#include <vector>

namespace process_testing {

struct Outcome {
    int status = -1;       // exit status, or -1 when it did not end by itself in time
    std::string out, err;
};

// Runs `argv` in `workdir` with `input` on standard input (then closed), for at most
// `limit_seconds`; a process still running then is killed.
Outcome run_process(const std::vector<std::string>& argv, const std::string& input,
                    const std::string& workdir, int limit_seconds = 20);

std::vector<std::string> lines_of(const std::string& text);

}  // namespace process_testing
