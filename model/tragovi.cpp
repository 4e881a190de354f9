#include "model/tragovi.h"

#include "records/format.h"

namespace model {
namespace {
constexpr std::string_view TRACE_LAYOUT = "(10E10.4)";
}

void write_tragovi(const std::filesystem::path& path, std::span<const SegmentTrace> traces) {
    records::RecordWriter out = open_new_complete(path);
    for (const SegmentTrace& t : traces) {
        if (t.trace_coef.empty()) continue;
        const std::vector<records::Value> items(t.trace_coef.begin(), t.trace_coef.end());
        out.write(TRACE_LAYOUT, items);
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
    const std::vector<records::Target> targets(t.trace_coef.begin(), t.trace_coef.end());
    ++traces_read_;
    require_read(in_->read_fixed(TRACE_LAYOUT, targets), *in_, "the end of trace " + std::to_string(traces_read_));
    return t;
}

}  // namespace model
