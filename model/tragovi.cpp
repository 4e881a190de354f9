/*
 * Writes coefficient traces one after another and reads them back one per call. The file holds no
 * lengths, so the reader must ask for the traces in the order written and with the same counts.
 */
#include "model/tragovi.h"

#include "model/grid_field.h"
#include "records/format.h"

namespace model {
void write_tragovi(const platform::FileRef& file, std::span<const SegmentTrace> traces) {
    records::RecordWriter out = open_new_complete(file);
    for (const SegmentTrace& t : traces) {
        write_value_records(out, t.trace_coef, E10_4_RECORDS);
    }
    out.commit();
}

TragoviReader::TragoviReader(records::RecordReader in) : in_(std::move(in)) {}

std::optional<TragoviReader> TragoviReader::open(const platform::FileRef& file) {
    std::optional<records::RecordReader> opened = records::RecordReader::open_old(file);
    if (!opened) return std::nullopt;
    return TragoviReader(std::move(*opened));
}

SegmentTrace TragoviReader::next_trace(int count) {
    SegmentTrace t;
    // Nothing is read and no trace is counted here.
    if (count <= 0) return t;
    t.trace_coef.assign(static_cast<std::size_t>(count), 0.0f);
    // Counted before reading, so that a message names the trace being read, from 1.
    ++traces_read_;
    read_value_records(in_, t.trace_coef, E10_4_RECORDS, "trace " + std::to_string(traces_read_));
    return t;
}

}  // namespace model
