#pragma once
// REST.AUX, the restricted lines of the region, prepared outside the system: one free-form
// CellSegment I0 J0 DI DJ STEP NSTEP per record. tovel0 marks their cells; tovel1 copies the
// file as text into its diagnostics.
#include <optional>
#include <vector>

#include "model/grid.h"
#include "model/side_files.h"
#include "platform/files.h"

namespace model {

// nullopt when the file does not exist; otherwise at most `limit` segments, fewer when the
// file ends first. A record that cannot be read, or a segment that check_segment refuses,
// is a RunError naming the record.
std::optional<std::vector<CellSegment>> read_rest(const platform::FileRef& file, const Grid& grid, int limit);

}  // namespace model
