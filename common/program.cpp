#include "common/program.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/terminal.h"
#include "records/run_error.h"

namespace common {

int program_main(const char* program_name, int argc, char** argv, ProgramBody body) {
    platform::RealMachine machine;
    std::error_code ec;
    std::filesystem::path workdir = std::filesystem::current_path(ec);
    if (ec) workdir = ".";
    std::optional<std::string> argument;
    if (argc > 1 && argv[1] != nullptr) argument = argv[1];
    Run run{workdir, machine.screen(), machine.console(), machine.keys(), machine.mouse(),
            machine.clock(), argument, {}};

    std::string failure;
    try {
        body(run);
    } catch (const records::RunError& e) {
        failure = e.line(program_name);
    } catch (const std::exception& e) {
        failure = std::string(program_name) + ": " + e.what();
    } catch (...) {
        failure = std::string(program_name) + ": unexpected error";
    }
    machine.restore();
    if (failure.empty()) return 0;
    std::fprintf(stderr, "%s\n", failure.c_str());
    return 1;
}

}  // namespace common
