/*
 * Builds the whole point list as text lines in memory, then writes them and publishes the file
 * with commit().
 */
#include "model/tocke.h"

#include "records/format.h"
#include "records/record_file.h"

namespace model {

std::vector<std::string> tocke_records(std::span<const PlotPoint> points, const TockeForm& form) {
    // A single value uses just the first field of the layout, so the mark stands alone on its
    // line.
    std::vector<std::string> out = records::format_records(form.mark_layout, {form.plot_mark});
    for (const PlotPoint& p : points) {
        // Cell numbers go out as reals: I 12, J 7 becomes "  12.00   7.00".
        out.push_back(records::format_line("(2F7.2)", {static_cast<float>(p.i), static_cast<float>(p.j)}));
    }
    return out;
}

void write_tocke(const platform::FileRef& file, std::span<const PlotPoint> points, const TockeForm& form) {
    // Created as new, it appears only complete: the drawing program reads it.
    records::RecordWriter out =
        form.either_way ? records::RecordWriter::open_either(file) : records::RecordWriter::open_new_complete(file);
    for (const std::string& r : tocke_records(points, form)) out.write_line(r);
    out.commit();
}

}  // namespace model
