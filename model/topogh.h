#pragma once
// TOPOGH.AUX, the water depths per knot, prepared outside the system and read by tovel6 (and
// by the next-layer input): a header of two reals (free-form, not used), then a GridField of
// depths in m with (10E10.4), NX row groups of NY values.
#include <optional>

#include "model/grid_field.h"
#include "platform/files.h"

namespace model {

struct DepthHeader {
    float r1 = 0.0f;
    float r2 = 0.0f;
};

// nullopt when the file does not exist. A header or a field that ends early or holds a value
// that cannot be read is a RunError naming the record.
std::optional<GridField> read_topogh(const platform::FileRef& file, int nx, int ny);

// Writes the header with (2E12.4) and the depths with (10E10.4); created either way. For
// fixtures and the tools that prepare the basin.
void write_topogh(const platform::FileRef& file, const DepthHeader& header, const GridField& depths);

}  // namespace model
