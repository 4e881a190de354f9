#pragma once
// Model files for the solver's tests, written from their layouts, and a run of tovel2 on
// the headless machine.
#include <string>
#include <vector>

#include "records/format.h"
#include "solve/tovel2.h"
#include "support/test_run.h"

namespace solve_test {

struct Point {
    int i, j;
    float val;
    int group;
};

// A ZATON.AUX: a grid of codes given row by row (one digit per knot), the parameters and
// the point blocks.
struct Zaton {
    std::vector<std::string> rows;
    float h = 1.0f;  // km
    float disp = 1.0e5f;
    float lambda = 0.0f;
    float bgs = 0.0f;
    float depth = 25.0f;
    std::vector<Point> b, q, s;
    std::vector<float> open;
    std::vector<int> open_numbers;  // the first field of each open-value record (default m)
    int nbi = 0;                    // the fifth count
    std::string tail;               // records after the open-value records

    int nx() const { return static_cast<int>(rows.size()); }
    int ny() const { return static_cast<int>(rows.front().size()); }
    // A grid of nx x ny knots: frame LAND, every other knot `inner`.
    static Zaton basin(int nx, int ny, char inner = '1') {
        Zaton z;
        for (int i = 1; i <= nx; ++i) {
            std::string r(static_cast<std::size_t>(ny), inner);
            if (i == 1 || i == nx) r.assign(static_cast<std::size_t>(ny), '0');
            r.front() = '0';
            r.back() = '0';
            z.rows.push_back(r);
        }
        return z;
    }
    char& code(int i, int j) { return rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; }

    std::string text() const {
        std::string out;
        auto add = [&](std::string_view layout, std::initializer_list<records::Value> items) {
            for (const auto& r : records::format_records(layout, items)) out += r + "\n";
        };
        add("(2I4,E11.4)", {nx(), ny(), h});
        for (const auto& r : rows)
            for (std::size_t k = 0; k < r.size(); k += 80) out += r.substr(k, 80) + "\n";
        add("(4E15.6)", {disp, lambda, bgs, depth});
        add("(10I4)", {static_cast<int>(b.size()), static_cast<int>(q.size()), static_cast<int>(s.size()),
                       static_cast<int>(open.size()), nbi});
        for (const auto* block : {&b, &q})
            for (const Point& p : *block) add("(2I4,E11.4,I4,2E11.4)", {p.i, p.j, p.val, p.group, 0.0f, 0.0f});
        for (const Point& p : s) add("(2I4,E11.4,I4)", {p.i, p.j, p.val, p.group});
        for (std::size_t m = 0; m < open.size(); ++m)
            add("(I4,E11.4)", {m < open_numbers.size() ? open_numbers[m] : static_cast<int>(m + 1), open[m]});
        return out + tail;
    }
};

// NX rows of U then V, each with (10E8.2).
inline std::string draga_text(int nx, int ny, float u, float v) {
    std::string out;
    for (int i = 0; i < nx; ++i)
        for (float value : {u, v}) {
            std::vector<records::Value> row(static_cast<std::size_t>(ny), records::Value(value));
            for (const auto& r : records::format_records("(10E8.2)", row)) out += r + "\n";
        }
    return out;
}

// A GridField file body of NX rows of NY values with (10E10.4).
inline std::string grid_field_text(int nx, int ny, float value) {
    std::string out;
    for (int i = 0; i < nx; ++i) {
        std::vector<records::Value> row(static_cast<std::size_t>(ny), records::Value(value));
        for (const auto& r : records::format_records("(10E10.4)", row)) out += r + "\n";
    }
    return out;
}

// The machine with INDCOL.DAT (bar frame 1, cells 14) and the model in its directory.
struct Solver {
    testing_support::TestMachine machine;
    explicit Solver(const Zaton& z) {
        machine.dir.write("INDCOL.DAT", "1 14\n7 0\n");
        machine.dir.write("ZATON.AUX", z.text());
    }
    void run() { solve::run_tovel2(machine.run); }
    const std::vector<std::string>& console() const { return machine.console.lines(); }
    std::string file(const std::string& name) const { return machine.dir.read(name); }
    bool exists(const std::string& name) const { return machine.dir.exists(name); }
};

}  // namespace solve_test
