#pragma once
// Test support: a fresh temporary working directory and a Run on the fakes of the machine.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <system_error>

#include "common/run.h"
#include "platform/fakes.h"
#include "platform/files.h"

namespace testing_support {

// A fresh directory under the system's temporary directory, removed at the end of the test.
class TempDir {
public:
    TempDir() {
        std::string pattern = (std::filesystem::temp_directory_path() / "tovel-test-XXXXXX").string();
        char* made = ::mkdtemp(pattern.data());
        if (made == nullptr) throw std::runtime_error("mkdtemp failed");
        path_ = made;
    }
    ~TempDir() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    // A file of the directory on the real file system.
    platform::FileRef operator/(const std::string& name) const { return {&files_, path_ / name}; }

    void write(const std::string& name, const std::string& contents) const {
        std::ofstream out(path_ / name, std::ios::binary);
        out << contents;
    }
    std::string read(const std::string& name) const {
        std::ifstream in(path_ / name, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& name) const { return std::filesystem::exists(path_ / name); }

private:
    std::filesystem::path path_;
    mutable platform::RealFiles files_;
};

// A whole headless machine with a Run over it in a fresh temporary directory. With `fail_at`
// n > 0 the n-th file call of the run fails (platform::FaultyFiles).
struct TestMachine {
    explicit TestMachine(std::string keys = {}, long fail_at = 0) : faulty(real_files, fail_at), keys(std::move(keys)) {}

    TempDir dir;
    platform::RealFiles real_files;
    platform::FaultyFiles faulty;
    platform::RunFiles files{faulty};
    platform::HeadlessScreen screen;
    platform::RecordingConsole console;
    platform::ScriptedKeys keys;
    platform::NoMouse mouse;
    platform::FakeClock clock;
    common::Run run{dir.path(), files, screen, console, keys, mouse, clock, std::nullopt, {}, {}};
};

}  // namespace testing_support
