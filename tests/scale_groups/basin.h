#pragma once
// Input files of tovel3 built by hand from their layouts: the model file ZATON.AUX, the trial
// fields ZAGA.AUX, the current field DRAGA.AUX.
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace scale_test {

struct StationRow {
    int i, j;
    float val;
};

struct BiPoint {
    int i, j;
    float val;
};

inline std::string printf_string(const char* format, auto... args) {
    char buf[256];
    std::snprintf(buf, sizeof buf, format, args...);
    return buf;
}

// ZATON.AUX with one B-point and one Q-point record (read past by tovel3), the stations and
// the Bi-point records.
struct Basin {
    std::vector<std::string> rows;  // knot codes, one string per grid row
    float h = 1.0f;                 // km
    float disp = 1.0e5f;            // cm^2/s
    std::vector<StationRow> stations;
    std::vector<BiPoint> bi_points;

    int nx() const { return static_cast<int>(rows.size()); }
    int ny() const { return static_cast<int>(rows.front().size()); }
    // KNOT_NUMBER order: the code-1 knots row by row.
    std::vector<std::pair<int, int>> knots() const {
        std::vector<std::pair<int, int>> k;
        for (int i = 1; i <= nx(); ++i)
            for (int j = 1; j <= ny(); ++j)
                if (rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] == '1') k.emplace_back(i, j);
        return k;
    }

    std::string zaton() const {
        std::string s = printf_string("%4d%4d%11.4E\n", nx(), ny(), static_cast<double>(h));
        for (const auto& r : rows)
            for (std::size_t p = 0; p < r.size(); p += 80) s += r.substr(p, 80) + "\n";
        s += printf_string("%15.6E%15.6E%15.6E%15.6E\n", static_cast<double>(disp), 1.0e-6, 0.0, 25.0);
        s += printf_string("%4d%4d%4d%4d%4d\n", 1, 1, static_cast<int>(stations.size()), 0,
                           static_cast<int>(bi_points.size()));
        s += "   1   1 0.5000E+01   0 0.0000E+00 0.0000E+00\n";
        s += "   2   2 0.1000E+01   1 0.0000E+00 0.0000E+00\n";
        for (const auto& st : stations) s += printf_string("%4d%4d %.9g   0\n", st.i, st.j, static_cast<double>(st.val));
        for (const auto& b : bi_points) s += printf_string("%d %d %.9g\n", b.i, b.j, static_cast<double>(b.val));
        return s;
    }
};

// A value as a (10E10.4) field with its own decimal point, and the value a reader gets.
inline std::string field10(float v) { return printf_string("%10.4f", static_cast<double>(v)); }
inline float as_read(float v) { return std::strtof(field10(v).c_str(), nullptr); }

// One trial: header (2E15.5,I4), then NG blocks of ten values per record.
inline std::string zaga_trial(const std::vector<std::vector<float>>& columns, int ng_in_header = -1) {
    std::string s = printf_string("%15.5E%15.5E%4d\n", 1.0e5, 1.0e-6,
                                  ng_in_header >= 0 ? ng_in_header : static_cast<int>(columns.size()));
    for (const auto& column : columns) {
        for (std::size_t k = 0; k < column.size(); ++k) {
            s += field10(column[k]);
            if (k % 10 == 9 || k + 1 == column.size()) s += "\n";
        }
    }
    return s;
}

// DRAGA.AUX: for each grid row the U row, then the V row, (10E8.2).
inline std::string draga(int nx, int ny, float (*u)(int, int), float (*v)(int, int)) {
    std::string s;
    for (int i = 1; i <= nx; ++i) {
        for (auto f : {u, v}) {
            for (int j = 1; j <= ny; ++j) {
                s += printf_string("%8.2f", static_cast<double>(f(i, j)));
                if (j % 10 == 0 || j == ny) s += "\n";
            }
        }
    }
    return s;
}

}  // namespace scale_test
