#include "model/tocke.h"

#include "records/record_file.h"

namespace model {

void write_tocke(const platform::FileRef& file, std::span<const PlotPoint> points, const TockeForm& form) {
    records::RecordWriter out =
        form.either_way ? records::RecordWriter::open_either(file) : records::RecordWriter::open_new(file);
    out.write(form.mark_layout, {form.plot_mark});
    for (const PlotPoint& p : points) out.write("(2F7.2)", {static_cast<float>(p.i), static_cast<float>(p.j)});
    out.close();
}

}  // namespace model
