/*
 * Writes trials one after another, each a header followed by its blocks of values, and reads them
 * back. The header carries the number of blocks but not their length, so the reader is given kount
 * when it is opened. Reading must follow the file: a header, then ng blocks, then the next header.
 * next_trial keeps that order and read_zaga repeats it up to MAX_TRIALS.
 */
#include "model/zaga.h"

#include <string>

#include "model/grid_field.h"

#include "records/format.h"

namespace model {
namespace {
constexpr std::string_view HEADER_LAYOUT = "(2E15.5,I4)";
}  // namespace

ZagaWriter ZagaWriter::create(const platform::FileRef& file) {
    return ZagaWriter(open_new_complete(file));
}

void ZagaWriter::write_header(const TrialHeader& header) {
    out_.write(HEADER_LAYOUT, {header.disp, header.e_trial, header.ng});
}

void ZagaWriter::write_block(std::span<const float> values) {
    write_value_records(out_, values, E10_4_RECORDS);
}

void ZagaWriter::write_block(std::span<const double> values) {
    if (values.empty()) return;
    // Converted to a list of records::Value, the block goes out in a single write() with the same
    // layout as a float block.
    const std::vector<records::Value> items(values.begin(), values.end());
    out_.write(E10_4_RECORDS.layout, items);
}

void ZagaWriter::write_trial(const Trial& trial) {
    write_header(trial.header);
    // The reader takes as many blocks as header.ng says, so trial.blocks must hold exactly that
    // number.
    for (const FieldBlock& block : trial.blocks) write_block(std::span<const float>(block.values));
}

void ZagaWriter::commit() { out_.commit(); }

ZagaReader::ZagaReader(records::RecordReader in, int kount) : in_(std::move(in)), kount_(kount) {}

ZagaReader ZagaReader::open(const platform::FileRef& file, int kount) {
    return ZagaReader(records::RecordReader::open_required(file), kount);
}

std::optional<TrialHeader> ZagaReader::next_header() {
    TrialHeader h;
    // Remembered to tell two kinds of end apart. If the count is unchanged at End, the trials are
    // over and nullopt is returned; if it has grown, a header was begun and cut off, which
    // require_read reports.
    const std::size_t filled = in_.filled_records();
    const records::ReadStatus status = in_.read_free({h.disp, h.e_trial, h.ng});
    if (status == records::ReadStatus::End && in_.filled_records() == filled) return std::nullopt;
    require_read(status, in_, "trial header " + std::to_string(trials_read_ + 1));
    // Checked before next_trial uses ng as its number of blocks.
    if (h.ng < 1 || h.ng > MAX_GROUP_COLUMNS) {
        bad_record(in_, "NG " + std::to_string(h.ng) + " outside 1-5 in trial header " +
                             std::to_string(trials_read_ + 1));
    }
    // Raised after the checks, so the messages above add 1, while those for the blocks of this
    // trial use the count as it is.
    ++trials_read_;
    return h;
}

std::optional<TrialHeader> ZagaReader::next_header(int expected_ng) {
    std::optional<TrialHeader> h = next_header();
    // The end of the trials passes through as nullopt; only a header that was read can mismatch.
    if (h && h->ng != expected_ng) {
        bad_record(in_, "trial header " + std::to_string(trials_read_) + " carries NG " +
                             std::to_string(h->ng) + ", expected " + std::to_string(expected_ng));
    }
    return h;
}

FieldBlock ZagaReader::read_block() {
    FieldBlock block;
    // A kount of 0 or less gives an empty block and leaves the reader where it is.
    if (kount_ <= 0) return block;
    block.values.assign(static_cast<std::size_t>(kount_), 0.0f);
    read_value_records(in_, block.values, E10_4_RECORDS,
                       "a field block of trial " + std::to_string(trials_read_));
    return block;
}

std::optional<Trial> ZagaReader::next_trial(std::optional<int> expected_ng) {
    // Without an expected number each trial may have its own ng.
    std::optional<TrialHeader> h = expected_ng ? next_header(*expected_ng) : next_header();
    if (!h) return std::nullopt;
    Trial trial;
    trial.header = *h;
    for (int k = 0; k < h->ng; ++k) trial.blocks.push_back(read_block());
    return trial;
}

// Always throws, so read_zaga reaches its return only with enough trials.
void ZagaReader::ends_before_trial(int number) const {
    throw in_.ends_before("trial " + std::to_string(number));
}

std::vector<Trial> read_zaga(const platform::FileRef& file, int kount, int min_trials,
                             std::optional<int> expected_ng) {
    ZagaReader reader = ZagaReader::open(file, kount);
    std::vector<Trial> trials;
    while (static_cast<int>(trials.size()) < MAX_TRIALS) {
        std::optional<Trial> t = reader.next_trial(expected_ng);
        if (!t) break;
        trials.push_back(std::move(*t));
    }
    if (static_cast<int>(trials.size()) < min_trials) {
        // Names the first trial that is lacking: with min_trials 2 and one trial read, that is
        // trial 2.
        reader.ends_before_trial(static_cast<int>(trials.size()) + 1);
    }
    return trials;
}

}  // namespace model
