#pragma once
// The one exception for a run-time error: a required file missing or unreadable, a file
// to be created that already exists, a record that cannot be read. `main` catches it,
// prints one line on standard error and exits with status 1.
#include <stdexcept>
#include <string>

namespace records {

class RunError : public std::runtime_error {
public:
    RunError(std::string file, std::string cause, std::string program = {})
        : std::runtime_error(file.empty() ? cause : file + ": " + cause),
          program_(std::move(program)), file_(std::move(file)), cause_(std::move(cause)) {}

    const std::string& program() const { return program_; }
    const std::string& file() const { return file_; }
    const std::string& cause() const { return cause_; }

    // "tovel2: ZATON.AUX: record 3: not a number" (the program filled in by main when empty).
    std::string line(const std::string& program_name) const {
        const std::string& p = program_.empty() ? program_name : program_;
        return p + ": " + what();
    }

private:
    std::string program_;
    std::string file_;
    std::string cause_;
};

}  // namespace records
