#pragma once
// The files a preparation run leaves, gathered while it runs and written when it ends (at
// its normal end and at every designed end): the run never changes a file before it knows
// how it ends, so a run-time error leaves the directory as it found it. New files are
// published first, each complete (the model file after its reports), then the files that
// replace earlier ones.
#include <optional>
#include <string>
#include <vector>

#include "common/run.h"
#include "model/airflux.h"
#include "model/inform0.h"
#include "model/inform2.h"
#include "model/water.h"
#include "model/zaton.h"

namespace prepare {

struct Outputs {
    std::optional<std::string> concen;                   // CONCEN.AUX: the catalogue row
    std::optional<std::vector<std::string>> userc;       // USERC.AUX: the copied rows
    std::optional<std::vector<model::AirInput>> airflux; // AIRFLUX.AUX, from the first accepted A row
    std::optional<float> new_sloj;                       // SLOJ.AUX created with this depth
    std::optional<model::Inform0> inform0;               // INFORM0.AUX
    std::optional<model::Inform2> inform2;               // INFORM2.AUX
    std::optional<model::ModelFile> model;               // ZATON.AUX, or ZATOM.AUX with counts.zatom
    std::optional<model::SedimentMarker> sediment;       // SEDIMENT.AUX
    std::optional<model::WaterFile> water;               // WATER.AUX
    std::optional<std::string> marker;                   // LOSE.AUX or LOSE1.AUX
    int marker_row = 0;                                  // the row number of its FailureNote
};

// The name of the model file: ZATOM.AUX when its counts record is that of ZATOM.AUX.
const char* model_file_name(const model::ModelFile& m);

// A file that the run will create as new must not exist: a RunError ("file already exists")
// at the point where the run creates it.
void require_absent(common::Run& run, const char* name);

// Writes every file of `out`: AIRFLUX.AUX, SLOJ.AUX, INFORM0.AUX, INFORM2.AUX, the model file,
// the marker (created as new, each published complete), then CONCEN.AUX, USERC.AUX,
// SEDIMENT.AUX and WATER.AUX (each replacing a file of its name; all four written before the
// first is published, the earlier files replaced last, and put back when one of them fails).
void publish_outputs(common::Run& run, const Outputs& out);

}  // namespace prepare
