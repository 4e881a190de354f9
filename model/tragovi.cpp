#include "model/tragovi.h"

#include "model/grid_field.h"
#include "records/format.h"

namespace model {
void write_tragovi(const std::filesystem::path& path, std::span<const SegmentTrace> traces) {
    records::RecordWriter out = open_new_complete(path);
    for (const SegmentTrace& t : traces) {
        write_value_records(out, t.trace_coef, E10_4_RECORDS);
    }
    out.commit();
}

TragoviReader::TragoviReader(records::RecordReader file, std::string label)
    : file_(std::make_unique<records::RecordReader>(std::move(file))),
      in_(std::make_unique<NumberedLines>(*file_, std::move(label))) {}

std::optional<TragoviReader> TragoviReader::open(const std::filesystem::path& path) {
    std::optional<records::RecordReader> file = records::RecordReader::open_old(path);
    if (!file) return std::nullopt;
    return TragoviReader(std::move(*file), file_label(path));
}

SegmentTrace TragoviReader::next_trace(int count) {
    SegmentTrace t;
    if (count <= 0) return t;
    t.trace_coef.assign(static_cast<std::size_t>(count), 0.0f);
    ++traces_read_;
    read_value_records(*in_, t.trace_coef, E10_4_RECORDS, "trace " + std::to_string(traces_read_));
    return t;
}

}  // namespace model
