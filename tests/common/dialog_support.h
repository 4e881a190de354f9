#pragma once
// A headless machine for the dialogue tests, with any keyboard and mouse.
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/run.h"
#include "platform/fakes.h"
#include "support/test_run.h"

namespace dialog_testing {

// Key codes as a sequence of polls: 0 entries are empty polls. After the sequence: no key,
// and at_end() says what `ends` says (false: a person who has not typed yet).
class TimedKeys : public platform::Keyboard {
public:
    explicit TimedKeys(std::vector<int> codes, bool ends = true) : codes_(codes.begin(), codes.end()), ends_(ends) {}
    int poll() override {
        ++polls_;
        if (codes_.empty()) return 0;
        const int k = codes_.front();
        codes_.pop_front();
        return k;
    }
    int poll_to_drop() override { return 0; }
    int get() override {
        ++polls_;
        while (!codes_.empty()) {
            const int k = codes_.front();
            codes_.pop_front();
            if (k != 0) return k;
        }
        return 0;
    }
    bool at_end() override { return codes_.empty() && ends_; }
    bool read_line(std::string&) override { return false; }
    void push(int code) { codes_.push_back(code); }
    int polls() const { return polls_; }
    std::size_t left() const { return codes_.size(); }
private:
    std::deque<int> codes_;
    bool ends_;
    int polls_ = 0;
};

// A scripted mouse that calls `on_reading` before each reading (to look at the screen).
class WatchedMouse : public platform::ScriptedMouse {
public:
    using platform::ScriptedMouse::ScriptedMouse;
    std::function<void(int reading)> on_reading;
    int state(int& x, int& y) override {
        if (on_reading) on_reading(readings() + 1);
        return platform::ScriptedMouse::state(x, y);
    }
};

struct Bench {
    explicit Bench(std::unique_ptr<platform::Keyboard> k,
                   std::unique_ptr<platform::Mouse> m = std::make_unique<platform::NoMouse>())
        : keys(std::move(k)), mouse(std::move(m)) {}
    explicit Bench(std::string script) : Bench(std::make_unique<platform::ScriptedKeys>(std::move(script))) {}

    testing_support::TempDir dir;
    platform::HeadlessScreen screen;
    platform::RecordingConsole console;
    std::unique_ptr<platform::Keyboard> keys;
    std::unique_ptr<platform::Mouse> mouse;
    platform::FakeClock clock;
    platform::RealFiles real_files;
    platform::RunFiles files{real_files};
    common::Run run{dir.path(), files, screen, console, *keys, *mouse, clock, std::nullopt, {}, {}};

    platform::ScriptedKeys& scripted() { return dynamic_cast<platform::ScriptedKeys&>(*keys); }
    TimedKeys& timed() { return dynamic_cast<TimedKeys&>(*keys); }
};

inline std::string cp437(std::initializer_list<int> bytes) {
    std::string s;
    for (int b : bytes) s += static_cast<char>(b);
    return s;
}

inline std::string repeat(int byte, int n) { return std::string(n, static_cast<char>(byte)); }

// The 80 characters of a row holding `text` from column `col`.
inline std::string row_with(int col, const std::string& text) {
    std::string row(80, ' ');
    row.replace(col - 1, text.size(), text);
    return row;
}

constexpr const char* DOWN = "\x1b[B";
constexpr const char* UP = "\x1b[A";
constexpr const char* F1 = "\x1bOP";

}  // namespace dialog_testing
