// Replays the committed fuzz corpus through the fuzz entry functions in the ordinary build:
// every input must pass without a fault (a fault aborts the test).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "fuzz_targets.h"

namespace {

// Feeds the stored inputs of each fuzz target to its entry function, one file at a time. corpus
// lists the files of a target, contents loads one as raw bytes, and replay passes it on and
// expects 0 back.
std::vector<std::filesystem::path> corpus(const std::string& target) {
    std::vector<std::filesystem::path> files;
    const std::filesystem::path dir = std::filesystem::path(TOVEL_SOURCE_DIR) / "tests/fuzz/corpus" / target;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        if (entry.is_regular_file()) files.push_back(entry.path());
    }
    return files;
}

std::string contents(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void replay(const std::string& target, int (*entry)(const std::uint8_t*, std::size_t)) {
    const std::vector<std::filesystem::path> files = corpus(target);
    // An empty corpus would otherwise pass without testing anything. ASSERT leaves only this
    // function, which must return void for it.
    ASSERT_FALSE(files.empty()) << "no corpus for " << target;
    for (const std::filesystem::path& file : files) {
        // Adds the file's name to a failure reported in this round.
        SCOPED_TRACE(file.filename().string());
        const std::string data = contents(file);
        // The length is passed along, so zero bytes within an input do not end it.
        EXPECT_EQ(entry(reinterpret_cast<const std::uint8_t*>(data.data()), data.size()), 0);
    }
}

TEST(FuzzCorpus, ZatonReader) { replay("zaton", fuzz::fuzz_zaton); }

TEST(FuzzCorpus, FreeFormReader) { replay("read_free", fuzz::fuzz_read_free); }

}  // namespace
