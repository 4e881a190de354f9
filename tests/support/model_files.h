#pragma once
// Input files for tests, written from their layouts without the record engine under test:
// the fields come from the C library's printf, reshaped to the Fortran forms. Only values
// that fit their fields are written (no asterisks, two-digit exponents).
//
//   ModelFile zaton;  zaton.rows = {"00000", "01110", ...};  zaton.q = {{3, 3, 1.0f, 1}};
//   dir.write("ZATON.AUX", zaton.text());
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace model_files {

// Iw: right-justified in w columns.
inline std::string I(int w, long long v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*lld", w, v);
    return buf;
}

// Fw.d: right-justified, d decimals, a leading zero kept ("   0.30").
inline std::string F(int w, int d, double v) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%*.*f", w, d, v);
    return buf;
}

// Ew.d: 0.ddddE+xx, right-justified; the leading zero is dropped when the field is one too
// narrow for it (E10.4 of -1.5 is "-.1500E+01").
inline std::string E(int w, int d, double v) {
    std::string mantissa = "0.";
    int exponent = 0;
    if (v != 0.0) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%.*E", d - 1, std::fabs(v));  // d.ddd...E+xx
        const std::string s = buf;
        const std::size_t e = s.find('E');
        mantissa += s.substr(0, 1) + (d > 1 ? s.substr(2, e - 2) : "");
        exponent = std::atoi(s.c_str() + e + 1) + 1;
    } else {
        mantissa += std::string(static_cast<std::size_t>(d), '0');
    }
    char ex[16];
    std::snprintf(ex, sizeof ex, "E%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    std::string field = (v < 0.0 ? "-" : "") + mantissa + ex;
    if (static_cast<int>(field.size()) > w) field.erase(field.find("0."), 1);
    return std::string(static_cast<std::size_t>(std::max(0, w - static_cast<int>(field.size()))), ' ') + field;
}

struct Point {
    int i = 0;
    int j = 0;
    float val = 0.0f;
    int group = 0;
};

// ZATON.AUX: the knot codes row by row (one digit per knot, 80 to a record), the parameters,
// the counts and the point blocks, each record in its layout.
struct ModelFile {
    std::vector<std::string> rows;
    float h = 1.0f;  // km
    float disp = 1.0e5f;
    float lambda = 0.0f;
    float bgs = 0.0f;
    float depth = 25.0f;
    std::vector<Point> b, q, s;
    std::vector<float> open;
    std::vector<Point> bi;  // Bi-point records (i, j, val), free-form

    int nx() const { return static_cast<int>(rows.size()); }
    int ny() const { return rows.empty() ? 0 : static_cast<int>(rows.front().size()); }

    // A grid of nx x ny knots: the frame land, every other knot `inner`.
    static ModelFile basin(int nx, int ny, char inner = '1') {
        ModelFile m;
        for (int i = 1; i <= nx; ++i) {
            std::string r(static_cast<std::size_t>(ny), (i == 1 || i == nx) ? '0' : inner);
            r.front() = '0';
            r.back() = '0';
            m.rows.push_back(r);
        }
        return m;
    }
    char& code(int i, int j) { return rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)]; }

    std::string text() const {
        std::string out = I(4, nx()) + I(4, ny()) + E(11, 4, h) + "\n";
        for (const auto& r : rows)
            for (std::size_t k = 0; k < r.size(); k += 80) out += r.substr(k, 80) + "\n";
        out += E(15, 6, disp) + E(15, 6, lambda) + E(15, 6, bgs) + E(15, 6, depth) + "\n";
        out += I(4, static_cast<long long>(b.size())) + I(4, static_cast<long long>(q.size())) +
               I(4, static_cast<long long>(s.size())) + I(4, static_cast<long long>(open.size())) +
               I(4, static_cast<long long>(bi.size())) + "\n";
        for (const auto* block : {&b, &q})
            for (const Point& p : *block)
                out += I(4, p.i) + I(4, p.j) + E(11, 4, p.val) + I(4, p.group) + E(11, 4, 0.0) + E(11, 4, 0.0) + "\n";
        for (const Point& p : s) out += I(4, p.i) + I(4, p.j) + E(11, 4, p.val) + I(4, p.group) + "\n";
        for (std::size_t m = 0; m < open.size(); ++m) out += I(4, static_cast<long long>(m + 1)) + E(11, 4, open[m]) + "\n";
        for (const Point& p : bi) out += I(4, p.i) + I(4, p.j) + E(11, 4, p.val) + "\n";
        return out;
    }
};

// Values in records of `per` fields, each record ending with '\n' ("(10E10.4)": per 10, E(10,4)).
inline std::string value_records(const std::vector<float>& values, int per, int w, int d) {
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out += E(w, d, values[k]);
        if (k % static_cast<std::size_t>(per) == static_cast<std::size_t>(per - 1) || k + 1 == values.size()) out += "\n";
    }
    return out;
}

// One trial of ZAGA.AUX: the header (2E15.5,I4), then one (10E10.4) block per group column.
inline std::string zaga_trial(float disp, float e_trial, const std::vector<std::vector<float>>& columns) {
    std::string out = E(15, 5, disp) + E(15, 5, e_trial) + I(4, static_cast<long long>(columns.size())) + "\n";
    for (const auto& column : columns) out += value_records(column, 10, 10, 4);
    return out;
}

// A grid field of NX rows: each row of NY values starts a new record, (10E10.4).
inline std::string grid_field(int nx, int ny, float (*value)(int i, int j)) {
    std::string out;
    for (int i = 1; i <= nx; ++i) {
        std::vector<float> row;
        for (int j = 1; j <= ny; ++j) row.push_back(value(i, j));
        out += value_records(row, 10, 10, 4);
    }
    return out;
}

}  // namespace model_files
