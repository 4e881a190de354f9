#pragma once
// ZAGA.AUX, the trial fields of the solver (tovel2), read by tovel3 and tovel4.
//
// 1 or 3 trials, each:
//   TrialHeader  (2E15.5,I4)  DISP (cm^2/s), E_TRIAL (1/s), NG
//   FieldBlock   (10E10.4)    KOUNT values of group column K in KNOT_NUMBER order, ten per
//                             record; one block per column K = 1..NG, each on new records
// A trial takes 1 + NG*ceil(KOUNT/10) records.
#include <filesystem>

#include "platform/files.h"
#include <memory>
#include <string>
#include <optional>
#include <span>
#include <vector>

#include "model/errors.h"
#include "records/record_file.h"

namespace model {

inline constexpr int MAX_GROUP_COLUMNS = 5;  // NG
inline constexpr int MAX_TRIALS = 3;

struct TrialHeader {
    float disp = 0.0f;
    float e_trial = 0.0f;
    int ng = 0;
};

// One BASIS_FIELD: KOUNT values in KNOT_NUMBER order.
struct FieldBlock {
    std::vector<float> values;
};

struct Trial {
    TrialHeader header;
    std::vector<FieldBlock> blocks;  // NG blocks, column 1 first
};

// Writes ZAGA.AUX trial by trial. The file is created as new (an existing ZAGA.AUX is a
// RunError at create()) and appears under its name only at commit(): a run that ends
// before (an error, a failed trial) leaves no ZAGA.AUX.
class ZagaWriter {
public:
    static ZagaWriter create(const platform::FileRef& file);

    void write_header(const TrialHeader& header);
    // One FieldBlock with (10E10.4); the solver's double values are formatted as they are.
    void write_block(std::span<const float> values);
    void write_block(std::span<const double> values);
    // The header and its blocks (blocks.size() should equal header.ng).
    void write_trial(const Trial& trial);
    // Publishes the complete file.
    void commit();

private:
    explicit ZagaWriter(records::RecordWriter out) : out_(std::move(out)) {}
    records::RecordWriter out_;
};

// Reads ZAGA.AUX trial by trial. The header is read free-form, each block with (10E10.4)
// as `kount` values. A missing file is a RunError at open().
class ZagaReader {
public:
    static ZagaReader open(const platform::FileRef& file, int kount);

    // The next TrialHeader; nullopt at the end of the file (blank records before it count as
    // its end). A header cut off by the end, an unreadable one, or NG outside 1..5 is a
    // RunError naming the record.
    std::optional<TrialHeader> next_header();
    // As next_header(), and an NG other than `expected_ng` is a RunError (a misaligned fit).
    std::optional<TrialHeader> next_header(int expected_ng);
    // The next FieldBlock; an end of the file inside it, a record too short for its values,
    // or an unreadable value is a RunError.
    FieldBlock read_block();
    // A whole trial with the NG of its header: nullopt at the end of the file; an NG other
    // than `expected_ng` (when given) or an end inside a block is a RunError.
    std::optional<Trial> next_trial(std::optional<int> expected_ng = std::nullopt);
    // Trials whose header has been read so far.
    int trials_read() const { return trials_read_; }
    // The RunError for a file that ended before the trial `number` (1-based) that the caller
    // needs: "ZAGA.AUX: ends before record R (trial N)".
    [[noreturn]] void ends_before_trial(int number) const;

private:
    ZagaReader(records::RecordReader in, int kount);
    records::RecordReader in_;
    int kount_ = 0;
    int trials_read_ = 0;
};

// All trials of the file (at most 3); an end before `min_trials` trials is a RunError, and
// so is an NG other than `expected_ng` when given.
std::vector<Trial> read_zaga(const platform::FileRef& file, int kount, int min_trials = 1,
                             std::optional<int> expected_ng = std::nullopt);

}  // namespace model
