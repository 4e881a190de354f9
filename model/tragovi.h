#pragma once
// TRAGOVI.AUX, the open-boundary trace coefficients of tovel3, read by tovel4: one
// SegmentTrace per OpenBoundarySegment of OBTYPE 3, in file order, each NSTEP+1 values of
// TRACE_COEF with (10E10.4), ten per record, each trace starting a new record.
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

struct SegmentTrace {
    std::vector<float> trace_coef;  // k = 0..NSTEP
};

// Created as new (an existing file is a RunError); appears only when complete.
void write_tragovi(const platform::FileRef& file, std::span<const SegmentTrace> traces);

// Reads the traces one by one, as tovel4 goes through the OBTYPE 3 records.
class TragoviReader {
public:
    // nullopt when the file does not exist.
    static std::optional<TragoviReader> open(const platform::FileRef& file);
    // The next trace of `count` values (NSTEP+1); a trace that ends early or holds an
    // unreadable value is a RunError naming the file and the record.
    SegmentTrace next_trace(int count);

private:
    explicit TragoviReader(records::RecordReader in);
    records::RecordReader in_;
    int traces_read_ = 0;
};

}  // namespace model
