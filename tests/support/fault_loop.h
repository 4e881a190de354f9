#pragma once
// The fault-injection loop of a program: the run is repeated with file call 1, 2, 3, ...
// failing until a run completes without reaching the failing call. After each run that the
// fault ends there is one error line, and the working directory and its folders are exactly
// as they were before the run: the same names, contents and permission bits, no temporary file.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "common/program.h"
#include "support/test_run.h"

namespace testing_support {

struct DirEntry {
    std::string contents;
    unsigned mode = 0;
    bool operator==(const DirEntry&) const = default;
};

// Every entry of a directory and of its folders, by its path relative to the directory:
// contents and permission bits (a folder, a link or another file that is not regular stands
// for itself, not for its contents).
inline std::map<std::string, DirEntry> snapshot(const TempDir& dir) {
    std::map<std::string, DirEntry> entries;
    for (const auto& e : std::filesystem::recursive_directory_iterator(dir.path())) {
        const std::string name = e.path().lexically_relative(dir.path()).generic_string();
        struct stat st {};
        ::lstat(e.path().c_str(), &st);
        std::string contents;
        if (S_ISREG(st.st_mode)) contents = dir.read(name);
        else if (S_ISDIR(st.st_mode)) contents = "<folder>";
        else if (S_ISLNK(st.st_mode)) contents = "<link to " + std::filesystem::read_symlink(e.path()).string() + ">";
        else contents = "<not a regular file>";
        entries[name] = {contents, static_cast<unsigned>(st.st_mode & 07777)};
    }
    return entries;
}

// Names only in `after`, only in `before`, or with other contents: for the failure messages.
inline std::string difference(const std::map<std::string, DirEntry>& before,
                              const std::map<std::string, DirEntry>& after) {
    std::string text;
    for (const auto& [name, entry] : after)
        if (!before.count(name)) text += " +" + name;
        else if (!(before.at(name) == entry)) text += " ~" + name;
    for (const auto& [name, entry] : before)
        if (!after.count(name)) text += " -" + name;
    return text;
}

struct FaultLoopOutcome {
    long failed_runs = 0;     // runs that the fault ended with a run-time error
    long calls = 0;           // file calls of the complete run
    long designed_ends = 0;   // runs in which the failed call led to a designed end
};

// True when the failed call removed a copy set aside while its successor took its place
// (a hidden name ending in ".old", records::set_aside_name): the change it belongs to is
// complete, and the run goes on with a console line that names the copy left.
inline bool removes_a_set_aside_copy(const std::string& failed_call) {
    const std::string prefix = "remove .", suffix = ".old";
    return failed_call.rfind(prefix, 0) == 0 && failed_call.size() > prefix.size() + suffix.size() &&
           failed_call.compare(failed_call.size() - suffix.size(), suffix.size(), suffix) == 0;
}

// `prepare` fills the working directory of a fresh machine; `keys` are the scripted keys of
// every run. A failed call that the program takes as a designed end (exit status 0) is a
// failure of the test, a failure reported as success, unless it removed a set-aside copy or
// `allow_designed_end` says that the program reports it on purpose; even then it may leave
// no scratch file.
inline FaultLoopOutcome fault_loop(const char* program, common::ProgramBody body,
                                   const std::function<void(TempDir&)>& prepare, const std::string& keys = {},
                                   bool allow_designed_end = false, long max_calls = 100000) {
    FaultLoopOutcome outcome;
    for (long n = 1; n <= max_calls; ++n) {
        TestMachine m(keys, n);
        prepare(m.dir);
        const auto before = snapshot(m.dir);
        const std::optional<std::string> failure = common::run_program(program, m.run, m.files, body);
        if (!m.faulty.failed()) {
            EXPECT_FALSE(failure) << "the complete run failed: " << *failure;
            outcome.calls = m.faulty.calls();
            return outcome;
        }
        const std::string call = "call " + std::to_string(n) + " (" + m.faulty.failed_call() + ")";
        if (!failure) {
            ++outcome.designed_ends;
            EXPECT_TRUE(allow_designed_end || removes_a_set_aside_copy(m.faulty.failed_call()))
                << "a failed " << call << " ended the run normally";
            for (const auto& e : std::filesystem::recursive_directory_iterator(m.dir.path()))
                EXPECT_NE(e.path().extension(), ".tmp") << call << " left " << e.path().lexically_relative(m.dir.path());
            continue;
        }
        ++outcome.failed_runs;
        EXPECT_EQ(failure->find('\n'), std::string::npos) << call << ": " << *failure;
        EXPECT_EQ(failure->rfind(std::string(program) + ": ", 0), 0u) << call << ": " << *failure;
        const auto after = snapshot(m.dir);
        EXPECT_TRUE(after == before) << "after a failed " << call << " (" << *failure
                                     << ") the directory differs:" << difference(before, after);
        if (after != before) return outcome;  // one report is enough
    }
    ADD_FAILURE() << "no run completed within " << max_calls << " failed calls";
    return outcome;
}

}  // namespace testing_support
