#pragma once
// REZUL.AUX, the reconstructed concentration field: a ResultHeader (3E12.4,I4) FMIN, FMAX,
// E_BEST, RESULT_FLAG, then for each grid row I = 1..NX the NY values of FIELD(I,J) in ppb,
// background included, with (5E12.6), each row starting on a new record.
#include <vector>

#include "records/record_file.h"

namespace model {

struct ResultFile {
    float fmin = 0.0f;
    float fmax = 0.0f;
    float e_best = 0.0f;  // extinction rate of the best trial, 1/s
    int result_flag = 0;
    std::vector<float> field;  // NX*NY values, row after row: (I-1)*NY + (J-1)
};

// Precondition: result.field holds nx*ny values.
void write_rezul(records::RecordWriter& out, const ResultFile& result, int nx, int ny);

// The header read free-form (a header without its flag gives flag 0) and NX rows of NY
// values; a missing or short file or an unreadable value is a RunError.
ResultFile read_rezul(records::RecordReader& in, int nx, int ny);

}  // namespace model
