/*
 * Turns a program body into an exit status. program_main builds the machine and a Run whose files
 * member is the same RunFiles object it passes to run_program, so undo() acts on what the body
 * worked through. No exception from the body gets past run_program, so the terminal is restored on
 * failure too.
 */
#include "common/program.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <new>
#include <string>
#include <system_error>

#include "platform/terminal.h"
#include "records/run_error.h"

namespace common {

std::optional<std::string> run_program(const char* program_name, Run& run, platform::RunFiles& files,
                                       ProgramBody body) {
    std::optional<std::string> failure;
    try {
        body(run);
    } catch (const records::RunError& e) {
        failure = e.line(program_name);
    } catch (const std::bad_alloc&) {
        // Must stay ahead of the std::exception handler: bad_alloc derives from it, and the step
        // name would be lost.
        failure = std::string(program_name) + ": not enough memory";
        if (!run.step.empty()) failure->append(" in the step ").append(run.step);
    } catch (const std::exception& e) {
        failure = std::string(program_name) + ": " + e.what();
    } catch (...) {
        failure = std::string(program_name) + ": unexpected error";
    }
    if (failure) files.undo();
    return failure;
}

int program_main(const char* program_name, int argc, char** argv, ProgramBody body) {
    platform::RealMachine machine;
    platform::RealFiles real_files;
    platform::RunFiles files(real_files);
    std::error_code ec;
    std::filesystem::path workdir = std::filesystem::current_path(ec);
    // This runs outside run_program's try block, hence the error-code overload; "." keeps file
    // names relative to the process directory.
    if (ec) workdir = ".";
    std::optional<std::string> argument;
    if (argc > 1 && argv[1] != nullptr) argument = argv[1];
    Run run{workdir, files, machine.screen(), machine.console(), machine.keys(), machine.mouse(),
            machine.clock(), argument, {}, {}};

    const std::optional<std::string> failure = run_program(program_name, run, files, body);
    // Comes before the report, so that the line is printed to a restored terminal.
    machine.restore();
    if (!failure) return 0;
    std::fprintf(stderr, "%s\n", failure->c_str());
    return 1;
}

}  // namespace common
