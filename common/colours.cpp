#include "common/colours.h"

#include <charconv>
#include <fstream>
#include <string>
#include <vector>

#include "records/run_error.h"

namespace common {

namespace {

// The lines of a text file as records: one trailing '\r' dropped, a line starting with
// Ctrl-Z ends the file. nullopt when the file cannot be opened because it is absent.
std::optional<std::vector<std::string>> read_lines(const std::filesystem::path& path) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) throw records::RunError(path.filename().string(), "cannot be read");
    std::vector<std::string> lines;
    std::string line;
    while (std::getline(in, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (!line.empty() && line[0] == '\x1a') break;
        lines.push_back(line);
    }
    if (in.bad()) throw records::RunError(path.filename().string(), "cannot be read");
    return lines;
}

// A free-form read of two integers starting at record `next` (0-based): as many records as
// the values need, the rest of the last one skipped. `next` moves past the records used.
void read_two(const std::vector<std::string>& lines, std::size_t& next, long& a, long& b) {
    long* targets[2] = {&a, &b};
    int filled = 0;
    while (filled < 2) {
        if (next >= lines.size()) {
            throw records::RunError("INDCOL.DAT", "record " + std::to_string(next + 1) + ": end of file");
        }
        const std::string& line = lines[next++];
        std::size_t i = 0;
        while (filled < 2 && i < line.size()) {
            while (i < line.size() && (line[i] == ' ' || line[i] == ',' || line[i] == '\t')) ++i;
            if (i >= line.size()) break;
            std::size_t j = i;
            while (j < line.size() && line[j] != ' ' && line[j] != ',' && line[j] != '\t') ++j;
            const char* first = line.data() + i;
            if (*first == '+') ++first;
            long value = 0;
            const auto [ptr, err] = std::from_chars(first, line.data() + j, value);
            if (err != std::errc() || ptr != line.data() + j || first == line.data() + j) {
                throw records::RunError("INDCOL.DAT",
                                        "record " + std::to_string(next) + ": not an integer");
            }
            *targets[filled++] = value;
            i = j;
        }
    }
}

}  // namespace

std::optional<ColourSettings> read_indcol(Run& run, bool with_help) {
    const auto lines = read_lines(run.file("INDCOL.DAT"));
    if (!lines) return std::nullopt;
    ColourSettings s;
    std::size_t next = 0;
    long txcol = 0;
    read_two(*lines, next, s.box_bkcol, txcol);
    s.box_txcol = static_cast<int>(txcol);
    if (with_help) {
        read_two(*lines, next, s.help_bkcol, txcol);
        s.help_txcol = static_cast<int>(txcol);
    }
    return s;
}

}  // namespace common
