/*
 * Writes and reads a header of two integers followed by one fitted value per record. The two small
 * writing functions also serve UlazWriter, so a file written step by step has the same layout as
 * one from write_ulaz.
 */
#include "model/ulaz.h"

#include <string>

#include "records/run_error.h"

namespace model {

void write_fit_header(records::RecordWriter& out, int nfit, int best_trial) {
    out.write("(2I4)", {nfit, best_trial});
}

void write_fitted_input(records::RecordWriter& out, float qfit) { out.write("(5E12.4)", {qfit}); }

void write_ulaz(records::RecordWriter& out, const FittedInputs& inputs) {
    // nfit is written as given, not counted from qfit.
    write_fit_header(out, inputs.nfit, inputs.best_trial);
    for (float q : inputs.qfit) write_fitted_input(out, q);
}

std::optional<FittedInputs> read_ulaz(records::RecordReader& in, std::size_t max_values) {
    FittedInputs result;
    auto bad = [&in] { return in.record_error("not a number"); };
    records::ReadStatus status = in.read_free({result.nfit, result.best_trial});
    if (status == records::ReadStatus::End) return std::nullopt;
    if (status == records::ReadStatus::Error) throw bad();
    while (result.qfit.size() < max_values) {
        float q = 0.0f;
        status = in.read_free({q});
        // A header without values is a valid result with an empty qfit, unlike a missing header,
        // which gave nullopt above.
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error) throw bad();
        result.qfit.push_back(q);
    }
    return result;
}

}  // namespace model
