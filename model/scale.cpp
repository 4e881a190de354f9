/*
 * Stores the fitted factors of up to three trials after a record giving the number of values per
 * trial. Each trial holds NG-1 group factors followed by its error. Writing goes through a writer
 * object: create() puts out the count first, trials follow in call order, and close() commits the
 * file.
 */
#include "model/scale.h"

#include <string>

#include "model/errors.h"
#include "records/format.h"

namespace model {
namespace {
constexpr std::string_view COUNT_LAYOUT = "(10I4)";
constexpr std::string_view TRIAL_LAYOUT = "(6E16.6)";
constexpr int MAX_COLUMNS = 5;
constexpr int MAX_TRIAL_RECORDS = 3;

void write_fit(records::RecordWriter& out, const TrialFit& fit) {
    std::vector<records::Value> items(fit.group_factors.begin(), fit.group_factors.end());
    items.emplace_back(fit.trial_error);
    out.write(TRIAL_LAYOUT, items);
}
}  // namespace

std::optional<ScaleFile> read_scale(const platform::FileRef& file) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    records::RecordReader& in = *opened;
    ScaleFile s;
    require_read(in.read_free({s.ng}), in, "the count record (NG)");
    // The lower bound also guarantees that values is not empty, which back() and end() - 1 below
    // rely on.
    if (s.ng < 1 || s.ng > MAX_COLUMNS) bad_record(in, "NG " + std::to_string(s.ng) + " outside 1-5");
    std::vector<float> values(static_cast<std::size_t>(s.ng));
    // Bound once to the elements of values and reused for each trial, so values must keep its
    // size.
    const std::vector<records::Target> targets(values.begin(), values.end());
    for (int k = 1; k <= MAX_TRIAL_RECORDS; ++k) {
        const records::ReadStatus status = in.read_free(targets);
        // Fewer than three trials is a normal file, so End stops the loop without an error.
        if (status == records::ReadStatus::End) break;
        require_read(status, in, "trial record " + std::to_string(k));
        TrialFit fit;
        // For NG = 3, the first two values become factors and the third the error.
        fit.group_factors.assign(values.begin(), values.end() - 1);
        fit.trial_error = values.back();
        s.trials.push_back(std::move(fit));
    }
    return s;
}

ScaleWriter ScaleWriter::create(const platform::FileRef& file, int ng) {
    records::RecordWriter out = open_new_complete(file);
    out.write(COUNT_LAYOUT, {ng});
    return ScaleWriter(std::move(out));
}

void ScaleWriter::write_trial(const TrialFit& fit) { write_fit(out_, fit); }

void ScaleWriter::close() { out_.commit(); }

// NG is written as given and not compared with the trials; each must carry NG-1 factors to be read
// back correctly.
void write_scale(const platform::FileRef& file, const ScaleFile& scale) {
    ScaleWriter w = ScaleWriter::create(file, scale.ng);
    for (const TrialFit& fit : scale.trials) w.write_trial(fit);
    w.close();
}

}  // namespace model
