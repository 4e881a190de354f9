#pragma once
// SUBFLX.AUX, the flow-point fluxes: one FlowPointFlux record (2I4,E12.4) per usable F-point,
// I, J and FLUX in kg/day (positive an input into the basin, negative an output).
#include <cstddef>
#include <span>
#include <vector>

#include "records/record_file.h"

namespace model {

struct FlowPointFlux {
    int i = 0;
    int j = 0;
    float flux = 0.0f;
};

void write_flow_point_flux(records::RecordWriter& out, const FlowPointFlux& record);
void write_subflx(records::RecordWriter& out, std::span<const FlowPointFlux> records);

// Up to `max_records` records read free-form, until the end of the file; an unreadable
// record is a RunError.
std::vector<FlowPointFlux> read_subflx(records::RecordReader& in, std::size_t max_records);

}  // namespace model
