#pragma once
// A headless machine for tovel1: the Run of support/test_run.h with a screen that also keeps
// every text written (a box with an option is cleared when accepted) and the option argument.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/program.h"
#include "diagnose/tovel1.h"
#include "platform/fakes.h"
#include "support/test_run.h"

namespace diagnose_test {

class RecordingScreen : public platform::HeadlessScreen {
public:
    void write_text(std::string_view cp437) override {
        texts.emplace_back(cp437);
        platform::HeadlessScreen::write_text(cp437);
    }
    // The lines of every box drawn, in order, without their frame and trailing blanks.
    std::vector<std::string> box_lines() const {
        std::vector<std::string> lines;
        for (const std::string& t : texts) {
            if (t.size() != 71 || t[1] != '\xBA') continue;
            std::string line = t.substr(3, 66);
            line.erase(line.find_last_not_of(' ') + 1);
            lines.push_back(line);
        }
        return lines;
    }
    bool wrote(std::string_view text) const {
        for (const std::string& t : texts)
            if (t.find(text) != std::string::npos) return true;
        return false;
    }
    std::vector<std::string> texts;
};

struct Machine {
    explicit Machine(std::optional<std::string> argument = std::nullopt, std::string keys = {})
        : keys(std::move(keys)) {
        run.argument = std::move(argument);
        dir.write("INDCOL.DAT", "1 15\n");
    }

    // The run as main makes it: the one error line, or nullopt.
    std::optional<std::string> run_tovel1() { return common::run_program("tovel1", run, files, diagnose::run_tovel1); }

    testing_support::TempDir dir;
    platform::RealFiles real_files;
    platform::RunFiles files{real_files};
    RecordingScreen screen;
    platform::RecordingConsole console;
    platform::ScriptedKeys keys;
    platform::NoMouse mouse;
    platform::FakeClock clock;
    common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
};

// Records joined with '\n' after each.
inline std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

// A line as the diagnostics file copies it: 77 columns, cut or filled with blanks.
inline std::string col77(std::string line) {
    line.resize(77, ' ');
    return line;
}

}  // namespace diagnose_test
