#pragma once
// ULAZ.AUX, the fitted inputs: a FitHeader (2I4) NFIT, BEST_TRIAL, then one FittedInput
// record (5E12.4) per fitted input in kg/day: the Q-points of a group in the order of the
// model file, then the variable continuous input when there is one.
#include <cstddef>
#include <optional>
#include <vector>

#include "records/record_file.h"

namespace model {

struct FittedInputs {
    int nfit = 0;        // NG - 1
    int best_trial = 0;  // 1..3
    std::vector<float> qfit;
};

void write_fit_header(records::RecordWriter& out, int nfit, int best_trial);
void write_fitted_input(records::RecordWriter& out, float qfit);
void write_ulaz(records::RecordWriter& out, const FittedInputs& inputs);

// Writes ULAZ.AUX as tovel4 fits: created as new (an existing file is a RunError) at
// create(), the header and then one record per fitted input as they are found, the file
// complete at close(). A writer destroyed by a run-time error leaves no ULAZ.AUX behind once
// the run's files are undone.
class UlazWriter {
public:
    static UlazWriter create(const platform::FileRef& file, int nfit, int best_trial) {
        UlazWriter w(records::RecordWriter::open_new(file));
        write_fit_header(w.out_, nfit, best_trial);
        return w;
    }
    void write_input(float qfit) { write_fitted_input(out_, qfit); }
    void close() { out_.close(); }

private:
    explicit UlazWriter(records::RecordWriter out) : out_(std::move(out)) {}
    records::RecordWriter out_;
};

// The header and up to `max_values` values, one per record, until the end of the file.
// nullopt when the file holds no header record; an unreadable record is a RunError.
std::optional<FittedInputs> read_ulaz(records::RecordReader& in, std::size_t max_values = 100);

}  // namespace model
