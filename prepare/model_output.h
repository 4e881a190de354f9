#pragma once
// What the preparation writes at its end, built from its final state: the model file (ZATON.AUX,
// or ZATOM.AUX when an inflow point has no B-point), the B-point section of INFORM0.AUX, the
// fixed inputs of INFORM2.AUX, and the hand-over files of the water-column samples. No Run.
#include <optional>
#include <vector>

#include "model/inform0.h"
#include "model/inform2.h"
#include "model/water.h"
#include "model/zaton.h"
#include "prepare/state.h"

namespace prepare {

struct ModelOutput {
    model::ModelFile model;  // counts.zatom set for ZATOM.AUX
    bool b_point_title = false;
    std::vector<model::BoundaryPointLine> b_point_lines;
    std::optional<model::Inform2> inform2;  // only with a fixed input
};

// The B-point block holds the KIND 10 points, then the KIND 14 points, the Q-point block the
// KIND 11 points, the S-point block the KIND 12 points, each in table order; the counts are
// those of the records.
ModelOutput build_model_output(const Preparation& p);

// SEDIMENT.AUX: the size of the point table and the number of water samples.
model::SedimentMarker sediment_marker(const Preparation& p);

// WATER.AUX: BGW and the samples with their cells, kept within -999..9999 (the I4 fields).
model::WaterFile water_file(const Preparation& p);

}  // namespace prepare
