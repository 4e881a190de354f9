#pragma once
// Input files of tovel6 tests, written from their layouts by the independent builder.
//
// The balance fixture: a grid of 5 x 5 knots, H = 2 km, background 1 ppb, DEPTH 10 m,
// DISP 1.0E5 cm^2/s, E_BEST 1.0E-5 1/s, one open-boundary part along row 4 (code 9) whose
// inner neighbours lie in row 3.
//
//   codes (I down, J across)    concentration (ppb)
//     0 0 0 0 0                   1 1 1 1 1
//     0 2 2 2 0                   1 3 3 3 1
//     0 2 1 2 0                   1 3 5 3 1
//     0 9 9 9 0                   1 2 2 2 1
//     0 0 0 0 0                   1 1 1 1 1
//
// Worked by hand:
//   QCONV = 1.0E5*10*0.864*1.0E-5 = 8.64; the fixed Q-point of value 12.5 gives 108 kg/day,
//   the fitted one 50 (ULAZ.AUX), INPUT.AUX 20, the inflowing flow point 40, IZLAZ.AUX 5
//   (its second value): TOTIN = 223; the outflowing flow point 15 = OUT0; NET = 208.
//   Four basin cells: (2,2) and (2,3) hold (3+3+3+5)/4 - 1 = 2.5 each, (3,2) and (3,3)
//   (3+2+5+2)/4 - 1 = 2.0 each: S = 9; REGION_AREA = 4*2*2 = 16 km^2;
//   TRANSFORM_RATE = 1.0E-5*2*2*86400*9*10 = 311.04.
//   Open-boundary part 1, knots (4,2), (4,3), (4,4) against (3,J) (row 5 is land, SIGN +1):
//   diffusion -(2-3)*0.864 - (2-5)*0.864 - (2-3)*0.864 = 4.32; current U = 1 cm/s:
//   3 * 1*(2-1)*(2*0.864) = 5.184; output (4.32+5.184)*10 = 95.04.
//   NET = 208 - 95.04 - 311.04 = -198.08; OUTSUM = 15 + 95.04 + 311.04 = 421.08;
//   error (out-in) 198.08; relative error -19808/421.08 = -47.04 per cent: a warning.
#include <string>
#include <vector>

#include "support/model_files.h"
#include "support/test_run.h"

namespace balance_test {

using model_files::E;
using model_files::I;

inline std::string lines(std::initializer_list<std::string> records) {
    std::string text;
    for (const auto& r : records) text += r + "\n";
    return text;
}

inline std::string padded(std::string s, std::size_t width = 75) {
    s.resize(width, ' ');
    return s;
}

// IZVOR.AUX: the grid record and an empty point list (tovel6 reads the grid record only).
inline std::string izvor(int nx, int ny) { return I(4, nx) + I(4, ny) + "   0  0.0  8.0  0.0\n   0\n"; }

// REZUL.AUX: the header (3E12.4,I4) and each grid row with (5E12.6).
inline std::string rezul(float e_best, const std::vector<std::vector<float>>& rows) {
    std::string out = E(12, 4, 1.0) + E(12, 4, 5.0) + E(12, 4, e_best) + I(4, 0) + "\n";
    for (const auto& row : rows) out += model_files::value_records(row, 5, 12, 6);
    return out;
}

// A GridField with (10E10.4) or a current field with (10E8.2), row after row.
inline std::string rows_of(const std::vector<std::vector<float>>& rows, int w, int d) {
    std::string out;
    for (const auto& row : rows) out += model_files::value_records(row, 10, w, d);
    return out;
}

inline std::vector<std::vector<float>> uniform(int nx, int ny, float v) {
    return std::vector<std::vector<float>>(static_cast<std::size_t>(nx), std::vector<float>(static_cast<std::size_t>(ny), v));
}

// INPUT.AUX or AIRPUT.AUX: the InputHeader (2E12.4,I4,E12.4) and a field of zeros.
inline std::string input_file(int group, float qtotal, int nx = 5, int ny = 5) {
    return E(12, 4, 0.0) + E(12, 4, 0.0) + I(4, group) + E(12, 4, qtotal) + "\n" + rows_of(uniform(nx, ny, 0.0f), 10, 4);
}

// ULAZ.AUX: the FitHeader (2I4) and one (5E12.4) record per fitted input.
inline std::string ulaz(const std::vector<float>& values) {
    std::string out = I(4, static_cast<long long>(values.size())) + I(4, 2) + "\n";
    for (float v : values) out += E(12, 4, v) + "\n";
    return out;
}

// DRAGA.AUX: for each row I the U row, then the V row, with (10E8.2).
inline std::string draga(const std::vector<std::vector<float>>& u, const std::vector<std::vector<float>>& v) {
    std::string out;
    for (std::size_t i = 0; i < u.size(); ++i)
        out += model_files::value_records(u[i], 10, 8, 2) + model_files::value_records(v[i], 10, 8, 2);
    return out;
}

// TOPOGH.AUX: a header of two reals and the depths with (10E10.4).
inline std::string topogh(const std::vector<std::vector<float>>& depths) {
    return E(12, 4, 0.0) + E(12, 4, 0.0) + "\n" + rows_of(depths, 10, 4);
}

struct BalanceFixture {
    model_files::ModelFile zaton;
    std::vector<std::vector<float>> field = {
        {1, 1, 1, 1, 1}, {1, 3, 3, 3, 1}, {1, 3, 5, 3, 1}, {1, 2, 2, 2, 1}, {1, 1, 1, 1, 1}};
    float u_row4 = 1.0f;  // the current along I at the knots of row 4

    BalanceFixture() {
        zaton.rows = {"00000", "02220", "02120", "09990", "00000"};
        zaton.h = 2.0f;
        zaton.disp = 1.0e5f;
        zaton.lambda = 1.0e-5f;
        zaton.bgs = 1.0f;
        zaton.depth = 10.0f;
        zaton.q = {{3, 3, 12.5f, 0}, {3, 3, 1.0f, 1}};
    }

    std::vector<std::vector<float>> currents_u() const {
        auto u = uniform(5, 5, 0.0f);
        u[3] = std::vector<float>(5, u_row4);
        return u;
    }

    // Every file of the balance fixture.
    void write(const testing_support::TempDir& dir) const {
        dir.write("INDCOL.DAT", "1 15\n7 0\n");
        dir.write("IZVOR.AUX", izvor(5, 5));
        dir.write("ZATON.AUX", zaton.text());
        dir.write("REZUL.AUX", rezul(1.0e-5f, field));
        dir.write("ULAZ.AUX", ulaz({50.0f}));
        dir.write("INPUT.AUX", input_file(0, 20.0f));
        dir.write("SUBFLX.AUX", lines({"   2   2  0.4000E+02", "   3   4 -0.1500E+02"}));
        dir.write("IZLAZ.AUX", "7.0\n5.0\n");
        dir.write("OPBOVAL.AUX", "4 2 0 1 1 2 0.0 3\n");
        dir.write("DRAGA.AUX", draga(currents_u(), uniform(5, 5, 0.0f)));
        dir.write("INFORM0.AUX", "report zero\n");
        dir.write("INFORM2.AUX", "report two\n");
        dir.write("INFORM4.AUX", "report four\n");
    }
};

// The records of a text, without their '\n'.
inline std::vector<std::string> records_of(const std::string& text) {
    std::vector<std::string> out;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t nl = text.find('\n', start);
        if (nl == std::string::npos) {
            out.push_back(text.substr(start));
            break;
        }
        out.push_back(text.substr(start, nl - start));
        start = nl + 1;
    }
    return out;
}

}  // namespace balance_test
