// The layers of the source folders, checked on their #include lines: each folder includes
// only the folders below it and its own; no program includes another program's folder.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "support/test_run.h"

namespace {

namespace fs = std::filesystem;

const std::vector<std::string> PROGRAMS = {"prepare", "solve",   "scale_groups", "reconstruct",
                                           "balance", "water_layer", "diagnose"};

// Each folder of code and the folders it may include besides its own.
std::map<std::string, std::set<std::string>> allowed_includes() {
    std::map<std::string, std::set<std::string>> allowed = {
        {"platform", {}},
        {"records", {"platform"}},
        {"common", {"records", "platform"}},
        {"model", {"records", "platform"}},
        {"derived", {"model", "common", "records", "platform"}},
    };
    for (const auto& program : PROGRAMS) allowed[program] = {"derived", "model", "common", "records", "platform"};
    return allowed;
}

// Folders whose code may include anything.
const std::set<std::string> FREE = {"tests", "bench", "examples"};

bool is_source(const fs::path& p) {
    const std::string ext = p.extension().string();
    return ext == ".h" || ext == ".hpp" || ext == ".cpp" || ext == ".cc";
}

std::string top_folder(const fs::path& relative) { return relative.begin()->string(); }

// The file an include names, relative to `root`: first beside the including file, then from
// the root (the include path of every target); empty when it is not in the tree (a system
// or library header).
fs::path resolve(const fs::path& root, const fs::path& includer, const std::string& name, bool quoted) {
    std::vector<fs::path> candidates;
    if (quoted) candidates.push_back(includer.parent_path() / name);
    candidates.push_back(root / name);
    for (const auto& c : candidates) {
        std::error_code ec;
        if (!fs::is_regular_file(c, ec)) continue;
        const fs::path relative = fs::relative(fs::weakly_canonical(c), fs::weakly_canonical(root), ec);
        if (!ec && !relative.empty() && *relative.begin() != "..") return relative;
    }
    return {};
}

// Every #include of the tree's code that breaks the layers, as "file:line: #include ...
// (why)"; and every top-level folder with code that has no place in the layers.
std::vector<std::string> include_offences(const fs::path& root) {
    const auto allowed = allowed_includes();
    const std::regex include_line(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> offences;
    std::set<std::string> unplaced;
    for (auto it = fs::recursive_directory_iterator(root); it != fs::recursive_directory_iterator(); ++it) {
        const fs::path relative = fs::relative(it->path(), root);
        const std::string top = top_folder(relative);
        // Hidden folders, build trees and the folders free of the layers are not looked into.
        if (it->is_directory() && (top.front() == '.' || FREE.count(top) != 0 || fs::exists(root / top / "CMakeCache.txt"))) {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file() || !is_source(it->path())) continue;
        if (std::distance(relative.begin(), relative.end()) == 1 || allowed.count(top) == 0) {
            unplaced.insert(top);
            continue;
        }
        std::ifstream in(it->path());
        int number = 0;
        for (std::string line; std::getline(in, line);) {
            ++number;
            std::smatch m;
            if (!std::regex_search(line, m, include_line)) continue;
            const fs::path target = resolve(root, it->path(), m[2].str(), m[1].str() == "\"");
            if (target.empty()) continue;
            const std::string to = top_folder(target);
            if (to == top || allowed.at(top).count(to) != 0) continue;
            std::string why = top + "/ may include only its own folder";
            for (const auto& f : allowed.at(top)) why += ", " + f + "/";
            offences.push_back(relative.string() + ":" + std::to_string(number) + ": " + m[0].str() + " (" + why + ")");
        }
    }
    for (const auto& top : unplaced) offences.push_back(top + ": code outside the layers");
    std::sort(offences.begin(), offences.end());
    return offences;
}

std::string listed(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& l : lines) out += "\n  " + l;
    return out;
}

TEST(Layers, EveryIncludeOfTheSourcesKeepsToTheLayers) {
    const auto offences = include_offences(TOVEL_SOURCE_DIR);
    EXPECT_TRUE(offences.empty()) << offences.size() << " includes against the layers:" << listed(offences);
}

// The check itself, on a tree made for it: what it must name and what it must let pass.
TEST(Layers, TheCheckNamesEachOffendingInclude) {
    testing_support::TempDir dir;
    const auto write = [&](const std::string& name, const std::string& text) {
        fs::create_directories((dir.path() / name).parent_path());
        std::ofstream(dir.path() / name) << text;
    };
    for (const char* header : {"platform/io.h", "records/format.h", "common/run.h", "model/zaton.h",
                               "derived/bau.h", "solve/band.h", "reconstruct/reconstruct.h", "balance/tovel6.h"})
        write(header, "#pragma once\n");
    write("platform/io.cpp", "#include \"platform/io.h\"\n#include <vector>\n#include \"io.h\"\n");
    write("platform/bad.cpp", "#include \"records/format.h\"\n");
    write("records/format.cpp", "#include \"records/format.h\"\n#include \"platform/io.h\"\n");
    write("common/run.cpp", "#include \"records/format.h\"\n  #  include <model/zaton.h>\n");
    write("model/zaton.cpp", "// #include \"common/run.h\" in a comment is no include\n#include \"common/run.h\"\n");
    write("derived/bau.cpp", "#include \"model/zaton.h\"\n#include \"common/run.h\"\n#include \"solve/band.h\"\n");
    write("solve/band.cpp", "#include \"band.h\"\n#include \"derived/bau.h\"\n#include \"../reconstruct/reconstruct.h\"\n");
    write("balance/main.cpp", "#include \"tovel6.h\"\n#include \"solve/band.h\"\n#include \"missing/not_there.h\"\n");
    write("tests/solve/band_test.cpp", "#include \"solve/band.h\"\n#include \"reconstruct/reconstruct.h\"\n");
    write("bench/band_bench.cpp", "#include \"solve/band.h\"\n");
    write("tools/gen.cpp", "int main() {}\n");

    const auto offences = include_offences(dir.path());
    const std::vector<std::string> expected = {
        "balance/main.cpp:2: #include \"solve/band.h\" (balance/ may include only its own folder, common/, derived/, "
        "model/, platform/, records/)",
        "common/run.cpp:2:   #  include <model/zaton.h> (common/ may include only its own folder, platform/, records/)",
        "derived/bau.cpp:3: #include \"solve/band.h\" (derived/ may include only its own folder, common/, model/, "
        "platform/, records/)",
        "model/zaton.cpp:2: #include \"common/run.h\" (model/ may include only its own folder, platform/, records/)",
        "platform/bad.cpp:1: #include \"records/format.h\" (platform/ may include only its own folder)",
        "solve/band.cpp:3: #include \"../reconstruct/reconstruct.h\" (solve/ may include only its own folder, common/, "
        "derived/, model/, platform/, records/)",
        "tools: code outside the layers",
    };
    EXPECT_EQ(offences, expected) << listed(offences);
}

}  // namespace
