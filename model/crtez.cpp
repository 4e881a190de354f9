/*
 * Builds the drawing as text records in memory and then writes them to the file. crtez_records
 * fixes their order, and write_crtez chooses how the file is opened and commits after the last
 * record.
 */
#include "model/crtez.h"

#include "records/format.h"
#include "records/record_file.h"

namespace model {

namespace {

constexpr std::string_view SEGMENT_LAYOUT = "(4F7.2,I2)";

std::string segment_record(const DrawingSegment& s, int end_flag) {
    return records::format_line(SEGMENT_LAYOUT, {s.x1, s.y1, s.x2, s.y2, end_flag});
}

}  // namespace

std::vector<std::string> crtez_records(const Drawing& d) {
    std::vector<std::string> out;
    std::string title = records::format_line(
        "(A60,2F7.2)", {d.title.substr(0, 60), static_cast<float>(d.title_i), static_cast<float>(d.title_j)});
    // The layout gives 60 + 2*7 = 74 characters, so a width of 80 adds six blanks and 77 adds
    // three; a width below 74 would cut the J position.
    title.resize(static_cast<std::size_t>(d.title_width), ' ');
    out.push_back(title);

    // Four values and five anchors of two make the 14 fields of one record.
    std::vector<records::Value> frame{0.0f, 0.0f, static_cast<float>(d.nx - 1), static_cast<float>(d.ny - 1)};
    for (const LabelAnchor& a : d.label_anchors) {
        frame.emplace_back(a.i);
        frame.emplace_back(a.j);
    }
    out.push_back(records::format_line("(14F7.2)", frame));
    for (const DrawingSegment& s : d.segments) out.push_back(segment_record(s, 0));
    // Written even when there are no segments.
    out.push_back(segment_record(d.end, 1));
    return out;
}

void write_crtez(const platform::FileRef& file, const Drawing& drawing, DrawingOpen open) {
    // Created as new, it appears only complete: the drawing program reads it.
    records::RecordWriter out = open == DrawingOpen::New ? records::RecordWriter::open_new_complete(file)
                                                         : records::RecordWriter::open_either(file);
    for (const std::string& r : crtez_records(drawing)) out.write_line(r);
    out.commit();
}

}  // namespace model
