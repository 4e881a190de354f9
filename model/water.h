#pragma once
// The hand-over files of a preparation whose data hold water-column samples (SW rows),
// written by tovel0 and read by tovel7's scaling (which deletes both); the existence of
// SEDIMENT.AUX makes tovel6 skip its mass balance.
//   SEDIMENT.AUX  SedimentMarker  (10I4)       NP (points of the preparation's point list,
//                                              all kinds), NSW (water-column samples)
//   WATER.AUX     record 1        (10E10.4)    BGW, the background of the water column (ppb)
//                 WaterSample     (2I4,E11.4)  I, J of the sample's grid cell, CW as measured
//                                              (ppb); NSW of them, in the order of the rows
#include <optional>
#include <vector>

#include "platform/files.h"

namespace model {

struct SedimentMarker {
    int np = 0;
    int nsw = 0;
};

struct WaterSample {
    int i = 0;  // the cell as computed from the coordinates: it may lie outside the grid
    int j = 0;
    float cw = 0.0f;
};

struct WaterFile {
    float bgw = 0.0f;
    std::vector<WaterSample> samples;
};

// Each replaces a file of its name (the new contents appear complete, by rename). In
// write_water a cell outside -999..9999 or a value that is not finite is a
// std::invalid_argument and nothing is written (an I4 field would fill with asterisks).
void write_sediment(const platform::FileRef& file, const SedimentMarker& marker);
void write_water(const platform::FileRef& file, const WaterFile& water);

// As tovel7 reads WATER.AUX: nullopt when it does not exist; otherwise BGW (free-form) and at
// most `limit` sample records I J CW (free-form), fewer when the file ends first. A missing
// BGW, a record that cannot be read, or a cell outside -9999..9999 is a RunError naming the
// record.
std::optional<WaterFile> read_water(const platform::FileRef& file, int limit);

}  // namespace model
