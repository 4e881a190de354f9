#pragma once
// Starting a program as a process with its standard input from a string, collecting its
// standard output and error, every wait bounded.
#include <functional>
#include <string>
#include <utility>
#include <vector>

namespace process_testing {

struct Outcome {
    int status = -1;         // exit status, or -1 when it did not end by itself in time
    int signal = 0;          // the signal that ended it, when one did
    bool timed_out = false;  // still running at the limit: killed
    std::string out, err;
};

// A process to start: `argv[0]` is the program's path (no search on PATH).
struct Start {
    std::vector<std::string> argv;
    std::string input;                 // standard input, closed after the last byte
    bool no_input = false;             // descriptor 0 not open at all (`input` unused)
    bool error_to_output = false;      // standard error into `out`, interleaved as written
    std::string workdir = ".";
    std::vector<std::pair<std::string, std::string>> environment;  // set or replaced
    int limit_seconds = 20;
};

// Runs `start.argv` in a process group of its own and waits for it to end, for at most
// `start.limit_seconds`; a process still running then (or still holding its output open)
// is killed with its group and reported as timed out.
Outcome run_process(const Start& start);

// Runs `body` in a child process made by fork (no new program) with the streams, workdir and
// limit of `start` (its argv and environment unused); the child ends with the status `body`
// returns (125 when it throws).
Outcome run_forked(const std::function<int()>& body, const Start& start = {});

// Runs `argv` in `workdir` with `input` on standard input (then closed), for at most
// `limit_seconds`; a process still running then is killed.
Outcome run_process(const std::vector<std::string>& argv, const std::string& input,
                    const std::string& workdir, int limit_seconds = 20);

std::vector<std::string> lines_of(const std::string& text);

}  // namespace process_testing
