#pragma once
// SCALE.AUX, the group factors of tovel3, read by tovel4:
//   count record  (10I4)    NG of the first trial
//   TrialFit      (6E16.6)  GROUP_FACTOR of columns 2..NG (NG-1 values), then TRIAL_ERROR;
//                           one per fitted trial, in trial order
// A failed fit leaves out the failed trial and every later one.
#include <filesystem>

#include "platform/files.h"
#include <optional>
#include <vector>

#include "records/record_file.h"

namespace model {

struct TrialFit {
    std::vector<double> group_factors;  // columns 2..NG
    double trial_error = 0.0;
};

struct ScaleFile {
    int ng = 0;
    std::vector<TrialFit> trials;  // the trial records read, at most 3
};

// nullopt when the file does not exist. A file without its count record, an NG outside
// 1..5 or an unreadable value is a RunError; an end of the file ends the trial records (a
// record cut off by it is not counted). At most 3 trial records are read.
std::optional<ScaleFile> read_scale(const platform::FileRef& file);

// Writes SCALE.AUX as tovel3 fits: created as new (an existing file is a RunError), the count
// record at create(), one TrialFit per write_trial(). The file appears at close(), with the
// trials written so far (a failed fit closes it early); a writer destroyed without close()
// (a run-time error) leaves no SCALE.AUX.
class ScaleWriter {
public:
    static ScaleWriter create(const platform::FileRef& file, int ng);
    void write_trial(const TrialFit& fit);
    void close();

private:
    explicit ScaleWriter(records::RecordWriter out) : out_(std::move(out)) {}
    records::RecordWriter out_;
};

// The whole file at once.
void write_scale(const platform::FileRef& file, const ScaleFile& scale);

}  // namespace model
