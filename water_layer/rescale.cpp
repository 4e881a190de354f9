#include "water_layer/rescale.h"

#include <cmath>
#include <string>

#include "records/format.h"
#include "records/run_error.h"

namespace water_layer {

namespace {

std::string knot_text(int i, int j) { return std::to_string(i) + " " + std::to_string(j); }

std::string numbered(std::string_view what, std::size_t k) { return std::string(what) + " " + std::to_string(k); }

// An integer of an OPBOVAL.AUX record keeps a blank before it in its I4 field.
void check_separated(int value, std::size_t record) {
    if (value >= -99 && value <= 999) return;
    throw records::RunError("OPBOVAL.AUX", numbered("open-boundary segment", record) + ": the integer " +
                                               std::to_string(value) + " does not fit its field with a blank before it");
}

// A report line of (A66): the text blank-padded to 66 characters.
std::string line66(std::string_view text) { return records::format_line("(A66)", {std::string(text)}); }

}  // namespace

float scaled_value(float value, float ratio, std::string_view file, std::string_view what) {
    const float product = value * ratio;
    if (!std::isfinite(product)) {
        throw records::RunError(std::string(file), std::string(what) + " times the scaling ratio lies beyond single precision");
    }
    return product;
}

model::ResultFile rescaled_result(const model::ResultFile& result, int ny, float ratio) {
    model::ResultFile out = result;
    out.fmin = scaled_value(result.fmin, ratio, "REZUL.AUX", "FMIN");
    out.fmax = scaled_value(result.fmax, ratio, "REZUL.AUX", "FMAX");
    for (std::size_t k = 0; k < out.field.size(); ++k) {
        const int i = static_cast<int>(k / static_cast<std::size_t>(ny)) + 1;
        const int j = static_cast<int>(k % static_cast<std::size_t>(ny)) + 1;
        out.field[k] = scaled_value(result.field[k], ratio, "REZUL.AUX", "the field value at knot " + knot_text(i, j));
    }
    return out;
}

std::vector<model::FlowPointFlux> rescaled_fluxes(std::span<const model::FlowPointFlux> fluxes, float ratio) {
    std::vector<model::FlowPointFlux> out(fluxes.begin(), fluxes.end());
    for (std::size_t k = 0; k < out.size(); ++k) {
        out[k].flux = scaled_value(out[k].flux, ratio, "SUBFLX.AUX", numbered("the flux of record", k + 1));
    }
    return out;
}

std::vector<model::OpenBoundarySegment> rescaled_open_boundaries(std::span<const model::OpenBoundarySegment> segments,
                                                                 float ratio) {
    std::vector<model::OpenBoundarySegment> out(segments.begin(), segments.end());
    for (std::size_t k = 0; k < out.size(); ++k) {
        model::OpenBoundarySegment& r = out[k];
        const model::CellSegment& s = r.segment;
        for (int v : {s.i0, s.j0, s.di, s.dj, s.step, s.nstep, r.obtype}) check_separated(v, k + 1);
        r.obv = scaled_value(r.obv, ratio, "OPBOVAL.AUX", numbered("OBV of open-boundary segment", k + 1));
    }
    return out;
}

model::FittedInputs rescaled_fitted_inputs(const model::FittedInputs& inputs, float ratio) {
    model::FittedInputs out = inputs;
    for (std::size_t k = 0; k < out.qfit.size(); ++k) {
        out.qfit[k] = scaled_value(out.qfit[k], ratio, "ULAZ.AUX", numbered("fitted input", k + 1));
    }
    return out;
}

model::InputFile rescaled_input(const model::InputFile& input, float ratio) {
    model::InputFile out = input;
    out.header.fmin = scaled_value(input.header.fmin, ratio, "INPUT.AUX", "FMIN");
    out.header.fmax = scaled_value(input.header.fmax, ratio, "INPUT.AUX", "FMAX");
    out.header.qtotal = scaled_value(input.header.qtotal, ratio, "INPUT.AUX", "QTOTAL");
    for (int i = 1; i <= out.field.nx; ++i) {
        for (int j = 1; j <= out.field.ny; ++j) {
            out.field.at(i, j) =
                scaled_value(input.field.at(i, j), ratio, "INPUT.AUX", "the input value at knot " + knot_text(i, j));
        }
    }
    return out;
}

model::ModelFile rescaled_region_points(const model::ModelFile& model, float ratio, float bgw) {
    model::ModelFile out = model;
    out.parameters.bgs = bgw;
    for (std::size_t k = 0; k < out.b_points.size(); ++k) {
        out.b_points[k].val = scaled_value(out.b_points[k].val, ratio, "ZATON.AUX", numbered("B-point record", k + 1));
    }
    for (std::size_t k = 0; k < out.q_points.size(); ++k) {
        // A point of a group holds its unit input: its fitted factor carries the scale.
        if (out.q_points[k].group != 0) continue;
        out.q_points[k].val = scaled_value(out.q_points[k].val, ratio, "ZATON.AUX", numbered("Q-point record", k + 1));
    }
    for (std::size_t k = 0; k < out.s_points.size(); ++k) {
        out.s_points[k].val = scaled_value(out.s_points[k].val, ratio, "ZATON.AUX", numbered("S-point record", k + 1));
    }
    for (std::size_t k = 0; k < out.open_values.size(); ++k) {
        out.open_values[k].open_value =
            scaled_value(out.open_values[k].open_value, ratio, "ZATON.AUX", numbered("open-boundary record", k + 1));
    }
    return out;
}

std::vector<std::string> water_samples_section(std::span<const model::WaterSample> samples) {
    std::vector<std::string> out;
    const auto empty_pair = [&out] {
        for (std::string& r : records::format_records("(/)")) out.push_back(std::move(r));
    };
    empty_pair();
    out.push_back(line66("                SAMPLES OF WATER"));
    empty_pair();
    out.push_back(line66(" GRID COORDINATES AND CORRESPONDING CONCENTRATIONS"));
    empty_pair();
    for (const model::WaterSample& s : samples) out.push_back(records::format_line("(5X,2I4,10X,E10.2,' ppb')", {s.i, s.j, s.cw}));
    empty_pair();
    out.push_back(line66(" Results bellow are related to the concentration field in water"));
    empty_pair();
    return out;
}

std::vector<model::PlotPoint> sample_points(std::span<const model::WaterSample> samples) {
    std::vector<model::PlotPoint> points;
    for (const model::WaterSample& s : samples) points.push_back({s.i, s.j});
    return points;
}

}  // namespace water_layer
