#pragma once
// The new contents of the files that carry the sediment-based solution, each value of it
// multiplied by SCALE_RATIO, and the report and point list of the water samples. Nothing
// here touches a file: every content is computed before the scaling changes the first file.
// A product beyond single precision is a RunError naming the file it comes from.
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "model/inputs.h"
#include "model/rezul.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "model/tocke.h"
#include "model/ulaz.h"
#include "model/water.h"
#include "model/zaton.h"
#include "water_layer/water_ratio.h"

namespace water_layer {

// value * ratio; a product beyond single precision is a RunError "FILE: WHAT times the
// scaling ratio lies beyond single precision".
float scaled_value(float value, float ratio, std::string_view file, std::string_view what);

// REZUL.AUX: FMIN, FMAX and every field value times the ratio; E_BEST and RESULT_FLAG kept.
model::ResultFile rescaled_result(const model::ResultFile& result, int ny, float ratio);

// SUBFLX.AUX: every FLUX times the ratio; I, J kept.
std::vector<model::FlowPointFlux> rescaled_fluxes(std::span<const model::FlowPointFlux> fluxes, float ratio);

// OPBOVAL.AUX: every OBV times the ratio, whatever its OBTYPE; the six integers and OBTYPE
// kept. An integer outside -99..999 would fill its I4 field and run into the field before it
// (no reader could part them again): a RunError before anything is written.
std::vector<model::OpenBoundarySegment> rescaled_open_boundaries(std::span<const model::OpenBoundarySegment> segments,
                                                                 float ratio);

// ULAZ.AUX: the FitHeader kept, every QFIT times the ratio.
model::FittedInputs rescaled_fitted_inputs(const model::FittedInputs& inputs, float ratio);

// INPUT.AUX: FMIN, FMAX, QTOTAL and every field value times the ratio; INPUT_GROUP kept.
model::InputFile rescaled_input(const model::InputFile& input, float ratio);

// ZATON.AUX from the ModelParameters on: BGS replaced by the water background BGW; the VAL of
// every B- and S-point, of every Q-point of GROUP 0, and every OPEN_VALUE times the ratio;
// everything else (a Q-point of a group keeps its unit input, Bi-point records as read) kept.
model::ModelFile rescaled_region_points(const model::ModelFile& model, float ratio, float bgw);

// The lines appended to INFORM4.AUX: the headings, one line per sample as measured (all of
// them, also those outside the grid or below the background) and the closing note.
std::vector<std::string> water_samples_section(std::span<const model::WaterSample> samples);

// The point list of TOCKE.AUX: one point per sample, in order, repeated knots included.
std::vector<model::PlotPoint> sample_points(std::span<const model::WaterSample> samples);

}  // namespace water_layer
