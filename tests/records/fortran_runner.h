#pragma once
// Test support for the differential tests: find the Fortran compiler and run a program with
// its standard input and output redirected to files (no shell), through the process runner.
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "support/process.h"

namespace fortran_runner {

// The full name of `name` on PATH, or "" when it is not there.
inline std::string find_on_path(const std::string& name) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    std::string dir;
    while (std::getline(dirs, dir, ':')) {
        const std::string candidate = (dir.empty() ? "." : dir) + "/" + name;
        if (::access(candidate.c_str(), X_OK) == 0) return candidate;
    }
    return {};
}

// Runs argv[0] with standard input from `in` and standard output and error to `out`, for at
// most two minutes; the exit status, or -1 when it could not be started or did not exit
// normally in time.
inline int run(const std::vector<std::string>& argv, const std::string& in, const std::string& out) {
    std::ifstream input(in, std::ios::binary);
    if (!input) return -1;
    process_testing::Start start;
    start.argv = argv;
    start.input.assign(std::istreambuf_iterator<char>(input), std::istreambuf_iterator<char>());
    start.error_to_output = true;
    start.limit_seconds = 120;
    const process_testing::Outcome o = process_testing::run_process(start);
    std::ofstream(out, std::ios::binary) << o.out;
    return o.status;
}

// Compiles `source` into `exe`; the compiler's messages in `log`. True on success.
inline bool compile(const std::string& gfortran, const std::string& source, const std::string& exe,
                    const std::string& log) {
    return run({gfortran, "-O0", "-ffree-line-length-none", "-o", exe, source}, "/dev/null", log) == 0;
}

}  // namespace fortran_runner
