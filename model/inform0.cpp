/*
 * Turns the boundary report into text records and writes them to a new file. Formatting is kept
 * apart from file handling: one function builds the full list of lines in file order, the other
 * only copies that list out. The two titles follow their own flags, independent of whether the
 * lists below them hold entries.
 */
#include "model/inform0.h"

#include "records/format.h"
#include "records/record_file.h"

namespace model {

std::vector<std::string> inform0_records(const Inform0& report) {
    std::vector<std::string> out;
    // One format can give several records, because a slash ends a record in a Fortran format; a
    // title with a slash on both sides carries blank lines with it. All of them are moved onto the
    // end of the list in order.
    const auto add = [&out](std::vector<std::string> records) {
        for (std::string& r : records) out.push_back(std::move(r));
    };
    if (report.open_boundary_heading) {
        add(records::format_records("(' END-POINTS AND CONCENTRATIONS AT OPEN BOUNDARIES',/)"));
        add(records::format_records("(/,23X,' No.     from     to      defined by',/)"));
    }
    for (const OpenBoundaryLine& l : report.open_boundaries) {
        switch (l.kind) {
        case OpenBoundaryLineKind::Unspecified:
            add(records::format_records("(' Open boundary:     ',3X,I3,3X,4I4,'   unspecified.')",
                                        {l.k, l.i0, l.j0, l.i1, l.j1}));
            break;
        case OpenBoundaryLineKind::NaturalConcentration:
            add(records::format_records("(' Open boundary:     ',3X,I3,3X,4I4,'   natural conc.')",
                                        {l.k, l.i0, l.j0, l.i1, l.j1}));
            break;
        // The one kind that prints l.value; the other two put words in its place.
        case OpenBoundaryLineKind::Valued:
            add(records::format_records("(' Open boundary:     ',3X,I3,3X,4I4,E10.2,' ppb.')",
                                        {l.k, l.i0, l.j0, l.i1, l.j1, l.value}));
            break;
        }
    }
    if (report.b_point_title) add(records::format_records("(/,' GRID COORDINATES AND CONCENTRATIONS AT B-POINTS',/)"));
    for (const BoundaryPointLine& l : report.b_points)
        add(records::format_records("(' Boundary point:    ',3X,I3,11X,2I4,E10.2,' ppb.')",
                                    {l.n, l.i, l.j, l.concentration}));
    return out;
}

void write_inform0(const platform::FileRef& file, const Inform0& report) {
    // All lines are formatted before the file is opened, so a failure while formatting creates no
    // file.
    const std::vector<std::string> lines = inform0_records(report);
    records::RecordWriter out = records::RecordWriter::open_new_complete(file);
    for (const std::string& r : lines) out.write_line(r);
    out.commit();
}

}  // namespace model
