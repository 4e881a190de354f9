#include "model/tocke.h"

#include "records/record_file.h"

namespace model {

void write_tocke(const platform::FileRef& file, std::span<const PlotPoint> points, float plot_mark) {
    records::RecordWriter out = records::RecordWriter::open_new(file);
    out.write("(4F7.2)", {plot_mark});
    for (const PlotPoint& p : points) {
        out.write("(4F7.2)", {static_cast<float>(p.i), static_cast<float>(p.j)});
    }
    out.close();
}

}  // namespace model
