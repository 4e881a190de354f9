/*
 * Writes flux records in fixed columns and reads them back free-form, up to a given maximum. The
 * caller passes in an open reader or writer and remains responsible for finishing the file.
 */
#include "model/subflx.h"

#include <string>

#include "model/errors.h"
#include "records/run_error.h"

namespace model {

void write_flow_point_flux(records::RecordWriter& out, const FlowPointFlux& record) {
    out.write("(2I4,E12.4)", {record.i, record.j, record.flux});
}

void write_subflx(records::RecordWriter& out, std::span<const FlowPointFlux> records) {
    for (const auto& r : records) write_flow_point_flux(out, r);
}

std::vector<FlowPointFlux> read_subflx(records::RecordReader& in, std::size_t max_records) {
    std::vector<FlowPointFlux> result;
    while (result.size() < max_records) {
        FlowPointFlux r;
        records::ReadStatus status = in.read_free({r.i, r.j, r.flux});
        // The end of the file is no error, so an empty file gives an empty list.
        if (status == records::ReadStatus::End) break;
        if (status == records::ReadStatus::Error)
            throw in.record_error("not two integers and a real");
        // The record is not in the list yet, hence + 1: the first is flux record 1.
        check_knot(in, r.i, r.j, "flux record " + std::to_string(result.size() + 1));
        result.push_back(r);
    }
    return result;
}

}  // namespace model
