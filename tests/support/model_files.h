#pragma once
// Input files for tests, written from their layouts without the record engine under test:
// the fields come from the C library's printf, reshaped to the Fortran forms. Only values
// that fit their fields are written (no asterisks, two-digit exponents).
//
//   ModelFile zaton;  zaton.rows = {"00000", "01110", ...};  zaton.q = {{3, 3, 1.0f, 1}};
//   dir.write("ZATON.AUX", zaton.text());
//
// A record that the programs read free-form may also be written in the forms a file typed
// by hand holds (RealForm): the C library's exponent form, or the digits that give a float
// back exactly.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <functional>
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

// The form of one real in a record. `E` and `F`: the Fortran fields Ew.d and Fw.d. The
// free-form reads also take `c_exponent`, the C library's exponent form in w columns
// ("%11.4E": " 1.0000E+00"), and `exact`: one blank and nine significant digits, without
// trailing zeros, which read back as the same float (" 0.300000012", " 7"), for a value a
// test computes and compares exactly.
struct RealForm {
    enum Kind { E, F, c_exponent, exact };
    Kind kind = E;
    int w = 0;
    int d = 0;

    std::string operator()(double v) const {
        char buf[64];
        switch (kind) {
            case E: return model_files::E(w, d, v);
            case F: return model_files::F(w, d, v);
            case c_exponent: std::snprintf(buf, sizeof buf, "%*.*E", w, d, v); return buf;
            case exact: std::snprintf(buf, sizeof buf, " %.9g", static_cast<double>(static_cast<float>(v))); return buf;
        }
        return {};
    }
};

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

    // What a test may change beyond the values: the first field of each open-value record
    // (default its number m), the fifth count when it is not the number of Bi-point records,
    // and records after the last block.
    std::vector<int> open_numbers;
    int nbi = -1;
    std::string tail;

    // The forms of the reals that are read free-form: by default the layouts' own fields.
    RealForm h_form{RealForm::E, 11, 4};
    RealForm parameter_form{RealForm::E, 15, 6};  // DISP LAMBDA BGS DEPTH
    RealForm s_value_form{RealForm::E, 11, 4};    // the S-point values
    bool bi_as_list = false;                      // Bi-points as "I J" and the value in s_value_form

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
        std::string out = I(4, nx()) + I(4, ny()) + h_form(h) + "\n";
        for (const auto& r : rows)
            for (std::size_t k = 0; k < r.size(); k += 80) out += r.substr(k, 80) + "\n";
        out += parameter_form(disp) + parameter_form(lambda) + parameter_form(bgs) + parameter_form(depth) + "\n";
        out += I(4, static_cast<long long>(b.size())) + I(4, static_cast<long long>(q.size())) +
               I(4, static_cast<long long>(s.size())) + I(4, static_cast<long long>(open.size())) +
               I(4, nbi >= 0 ? nbi : static_cast<long long>(bi.size())) + "\n";
        for (const auto* block : {&b, &q})
            for (const Point& p : *block)
                out += I(4, p.i) + I(4, p.j) + E(11, 4, p.val) + I(4, p.group) + E(11, 4, 0.0) + E(11, 4, 0.0) + "\n";
        for (const Point& p : s) out += I(4, p.i) + I(4, p.j) + s_value_form(p.val) + I(4, p.group) + "\n";
        for (std::size_t m = 0; m < open.size(); ++m)
            out += I(4, m < open_numbers.size() ? open_numbers[m] : static_cast<long long>(m + 1)) + E(11, 4, open[m]) + "\n";
        for (const Point& p : bi)
            out += bi_as_list ? std::to_string(p.i) + " " + std::to_string(p.j) + s_value_form(p.val) + "\n"
                              : I(4, p.i) + I(4, p.j) + E(11, 4, p.val) + "\n";
        return out + tail;
    }
};

// Values in records of `per` fields, each record ending with '\n'.
inline std::string value_records(const std::vector<float>& values, int per, const RealForm& form) {
    std::string out;
    for (std::size_t k = 0; k < values.size(); ++k) {
        out += form(values[k]);
        if (k % static_cast<std::size_t>(per) == static_cast<std::size_t>(per - 1) || k + 1 == values.size()) out += "\n";
    }
    return out;
}

// Values in records of `per` fields Ew.d ("(10E10.4)": per 10, E(10,4)).
inline std::string value_records(const std::vector<float>& values, int per, int w, int d) {
    return value_records(values, per, RealForm{RealForm::E, w, d});
}

// One trial of ZAGA.AUX: the header (2E15.5,I4), then one (10E10.4) block per group column,
// in the forms a test chooses (a reader of (10E10.4) also takes F10.4 fields).
struct ZagaTrial {
    float disp = 1.0e5f;
    float e_trial = 1.0e-6f;
    std::vector<std::vector<float>> columns;
    int ng = -1;  // the NG of the header when it is not the number of columns
    RealForm header_form{RealForm::E, 15, 5};
    RealForm value_form{RealForm::E, 10, 4};

    std::string text() const {
        std::string out = header_form(disp) + header_form(e_trial) +
                          I(4, ng >= 0 ? ng : static_cast<long long>(columns.size())) + "\n";
        for (const auto& column : columns) out += value_records(column, 10, value_form);
        return out;
    }
};

inline std::string zaga_trial(float disp, float e_trial, const std::vector<std::vector<float>>& columns) {
    ZagaTrial t;
    t.disp = disp;
    t.e_trial = e_trial;
    t.columns = columns;
    return t.text();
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

// The same with one value at every knot.
inline std::string uniform_grid_field(int nx, int ny, float value) {
    std::string out;
    for (int i = 1; i <= nx; ++i) out += value_records(std::vector<float>(static_cast<std::size_t>(ny), value), 10, 10, 4);
    return out;
}

// DRAGA.AUX: for each grid row the U row, then the V row, each (10E8.2) unless a test
// chooses another form of the fields (F8.2).
inline std::string draga(int nx, int ny, const std::function<float(int, int)>& u,
                         const std::function<float(int, int)>& v, const RealForm& form = RealForm{RealForm::E, 8, 2}) {
    std::string out;
    for (int i = 1; i <= nx; ++i)
        for (const auto* component : {&u, &v}) {
            std::vector<float> row;
            for (int j = 1; j <= ny; ++j) row.push_back((*component)(i, j));
            out += value_records(row, 10, form);
        }
    return out;
}

}  // namespace model_files
