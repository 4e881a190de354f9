#pragma once
// The small bay of the preparation tests: the files of its working directory, written by
// hand, and a headless machine whose keyboard notes every box drawn when it is polled.
//
// The grid: 7 rows by 8 columns of 1 km from (0, 0), the frame land, a ring of boundary
// knots around 3 x 4 interior knots; the valued open boundary 1 on (3,7)..(5,7).
//   00000000
//   02222220
//   02111120
//   02111120
//   02111120
//   02222220
//   00000000
#include <algorithm>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "common/program.h"
#include "common/run.h"
#include "prepare/tovel0.h"
#include "platform/fakes.h"
#include "support/test_run.h"

namespace prepare_test {

struct Bay {
    std::optional<std::string> indcol = "1 15\n";
    std::string domain = "DAT\\BAY.DAT\n0 0 1.0 0.0 1.0\n0.0 0.0\n0.0 0.0\n";
    std::string izvor = "7 8 0 0.0 6.0 0.0\n0\n"
                        "00000000\n02222220\n02111120\n02111120\n02111120\n02222220\n00000000\n";
    std::optional<std::string> sada = "LAKE1  Lake data set\nBAY    The small bay\n";
    std::optional<std::string> temel = "0.0 0.0 0.01\n";
    std::optional<std::string> opboval = "3 7 1 0 1 2 30.0 4\n";
    std::optional<std::string> opboun = "3 7 1 0 1 2 0.0 0.0 1 0\n";
    std::optional<std::string> sloj, rest, opier, floflx;
    std::string data_path = "DAT/BAY.DAT";
    std::vector<std::string> rows = {"The small bay",   "E,30",         "N,10",         "A,2.5,3.5,7.0",
                                     "B1,1.2,3.3,50",   "Q0,3.5,3.5,100", "Q1,4.5,5.5,5", "S,2.5,2.5,40",
                                     "S,4.5,4.5,25",    "BQ,1,2,3",     "X comment"};

    void write(const testing_support::TempDir& dir) const {
        const auto put = [&](const char* name, const std::optional<std::string>& text) {
            if (text) dir.write(name, *text);
        };
        put("INDCOL.DAT", indcol);
        dir.write("DOMAIN.AUX", domain);
        dir.write("IZVOR.AUX", izvor);
        put("SADA.AUX", sada);
        put("TEMEL1.AUX", temel);
        put("OPBOVAL.AUX", opboval);
        put("OPBOUN.AUX", opboun);
        put("SLOJ.AUX", sloj);
        put("REST.AUX", rest);
        put("OPIER.AUX", opier);
        put("FLOFLX.AUX", floflx);
        std::filesystem::create_directories((dir.path() / data_path).parent_path());
        std::string text;
        for (const std::string& r : rows) text += r + "\n";
        dir.write(data_path, text);
    }
};

// A row as (A80) writes it.
inline std::string a80(const std::string& s) { return s + std::string(80 - s.size(), ' '); }

// Keys that note the lines of every message box on the screen when they are polled.
class BoxWatchingKeys : public platform::ScriptedKeys {
public:
    BoxWatchingKeys(std::string bytes, const platform::HeadlessScreen& screen)
        : ScriptedKeys(std::move(bytes)), screen_(screen) {}
    int poll() override {
        note();
        return ScriptedKeys::poll();
    }
    int poll_to_drop() override {
        note();
        return ScriptedKeys::poll_to_drop();
    }
    // Each box seen, its lines without the frame and without trailing blanks.
    const std::vector<std::vector<std::string>>& boxes() const { return boxes_; }
    // True when a screen row seen at a poll began with `text` from column 3 (an option).
    bool saw_row(const std::string& text) const {
        for (const std::string& r : rows_)
            if (r.compare(2, text.size(), text) == 0) return true;
        return false;
    }

private:
    void note() {
        std::vector<std::string> lines;
        for (int row = 5; row <= 25 && screen_.cell(row, 4).ch == 0xBA; ++row) {
            std::string text = screen_.row_text(row).substr(5, 66);
            text.erase(text.find_last_not_of(' ') + 1);
            lines.push_back(text);
        }
        if (!lines.empty() && (boxes_.empty() || boxes_.back() != lines)) boxes_.push_back(lines);
        for (int row = 1; row <= 25; ++row) {
            const std::string r = screen_.row_text(row);
            if (r.find_first_not_of(' ') != std::string::npos &&
                std::find(rows_.begin(), rows_.end(), r) == rows_.end())
                rows_.push_back(r);
        }
    }
    const platform::HeadlessScreen& screen_;
    std::vector<std::vector<std::string>> boxes_;
    std::vector<std::string> rows_;
};

// The headless machine of test_run.h with the box-watching keys; with `mouse` a mouse that
// answers (resting, no button down) in place of none.
struct BayMachine {
    explicit BayMachine(std::string keys = {}, bool mouse = false)
        : keys(std::move(keys), screen), mouse_used(mouse ? static_cast<platform::Mouse&>(a_mouse) : no_mouse) {}
    testing_support::TempDir dir;
    platform::RealFiles real_files;
    platform::FaultyFiles faulty{real_files, 0};
    platform::RunFiles files{faulty};
    platform::HeadlessScreen screen;
    platform::RecordingConsole console;
    BoxWatchingKeys keys;
    platform::NoMouse no_mouse;
    platform::ScriptedMouse a_mouse;
    platform::Mouse& mouse_used;
    platform::FakeClock clock;
    common::Run run{dir.path(), files, screen, console, keys, mouse_used, clock, std::nullopt, {}, {}};
};

// Runs tovel0 as main does: the error line, or nullopt.
inline std::optional<std::string> run(BayMachine& m) {
    return common::run_program("tovel0", m.run, m.files, prepare::run_tovel0);
}

}  // namespace prepare_test
