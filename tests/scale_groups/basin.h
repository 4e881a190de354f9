#pragma once
// Input files of tovel3 from the independent builder: the model file ZATON.AUX, the trial
// fields ZAGA.AUX, the current field DRAGA.AUX. The reals go in the forms a file typed by
// hand holds, which tovel3's reads take as well; the S-point values are exact, so that a
// value a test computes is the value tovel3 reads.
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "support/model_files.h"

namespace scale_test {

using model_files::ModelFile;
using model_files::RealForm;

// ZATON.AUX with one B-point and one Q-point record (read past by tovel3); a test sets the
// knot codes `rows`, the stations `s` and the Bi-points `bi`.
inline ModelFile basin() {
    ModelFile m;
    m.lambda = 1.0e-6f;
    m.b = {{1, 1, 5.0f, 0}};
    m.q = {{2, 2, 1.0f, 1}};
    m.h_form = {RealForm::c_exponent, 11, 4};
    m.parameter_form = {RealForm::c_exponent, 15, 6};
    m.s_value_form = {RealForm::exact};
    m.bi_as_list = true;
    return m;
}

// Knot numbers 1..5 at (2,2) (2,3) (2,4) (3,2) (3,4); (3,3) is a boundary knot whose direct
// neighbours (2,3), (3,2), (3,4) are numbered and (4,3) is not.
inline ModelFile five_knots() {
    ModelFile m = basin();
    m.rows = {"00000", "01110", "01210", "00000"};
    return m;
}

// KNOT_NUMBER order: the code-1 knots row by row.
inline std::vector<std::pair<int, int>> knots(const ModelFile& m) {
    std::vector<std::pair<int, int>> k;
    for (int i = 1; i <= m.nx(); ++i)
        for (int j = 1; j <= m.ny(); ++j)
            if (m.rows[static_cast<std::size_t>(i - 1)][static_cast<std::size_t>(j - 1)] == '1') k.emplace_back(i, j);
    return k;
}

// A value as a (10E10.4) field with its own decimal point (F10.4), and the value a reader gets.
inline std::string field10(float v) { return model_files::F(10, 4, v); }
inline float as_read(float v) { return std::strtof(field10(v).c_str(), nullptr); }

// One trial: header (2E15.5,I4), then NG blocks of ten values per record, as F10.4 fields.
inline std::string zaga_trial(const std::vector<std::vector<float>>& columns, int ng_in_header = -1) {
    model_files::ZagaTrial t;
    t.columns = columns;
    t.ng = ng_in_header;
    t.header_form = {RealForm::c_exponent, 15, 5};
    t.value_form = {RealForm::F, 10, 4};
    return t.text();
}

// DRAGA.AUX: for each grid row the U row, then the V row, as F8.2 fields.
inline std::string draga(int nx, int ny, float (*u)(int, int), float (*v)(int, int)) {
    return model_files::draga(nx, ny, u, v, RealForm{RealForm::F, 8, 2});
}

}  // namespace scale_test
