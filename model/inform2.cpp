/*
 * Builds the fixed-input report as a list of text records and writes that list to a new file. Both
 * titles are produced even when there are no input lines.
 */
#include "model/inform2.h"

#include "records/format.h"
#include "records/record_file.h"

namespace model {

std::vector<std::string> inform2_records(const Inform2& report) {
    std::vector<std::string> out = records::format_records("(/,' MASS BALANCE:',/)");
    for (std::string& r : records::format_records("(/,' Grid coordinates and values of the fixed inputs:',/)"))
        out.push_back(std::move(r));
    for (const InputLine& l : report.inputs)
        for (std::string& r : records::format_records("(' Input:                ',I3,11X,2I4,E10.2,' kg/day.')",
                                                      {l.n, l.i, l.j, l.input}))
            out.push_back(std::move(r));
    return out;
}

void write_inform2(const platform::FileRef& file, const Inform2& report) {
    // Formatting comes before opening, so an error here leaves nothing on disk; commit() follows
    // once every line is written.
    const std::vector<std::string> lines = inform2_records(report);
    records::RecordWriter out = records::RecordWriter::open_new_complete(file);
    for (const std::string& r : lines) out.write_line(r);
    out.commit();
}

}  // namespace model
