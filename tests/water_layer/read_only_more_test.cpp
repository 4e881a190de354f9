// A scaling that would replace a read-only file refuses before it writes anything.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "fixture.h"

namespace {

using namespace water_test;

// A rename needs write permission on the directory, not on the file it replaces, so mode 0444
// alone would not stop the scaling; the program has to check for it.
TEST(Scaling, AReadOnlyFileToRescaleIsARunErrorThatChangesNothing) {
    for (const char* name : {"REZUL.AUX", "ZATON.AUX", "INPUT.AUX"}) {
        SCOPED_TRACE(name);
        TempDir dir;
        write_basin(dir);
        ::chmod((dir.path() / name).c_str(), 0444);
        const auto before = testing_support::snapshot(dir);
        // No keys are scripted, so the question takes its highlighted option, the scaling.
        Machine m(dir.path());
        const std::optional<std::string> failure = m.go();
        ASSERT_TRUE(failure);
        EXPECT_EQ(*failure, "tovel7: " + std::string(name) + ": is read-only");
        const auto after = testing_support::snapshot(dir);
        EXPECT_TRUE(after == before) << testing_support::difference(before, after);
    }
}

}  // namespace
