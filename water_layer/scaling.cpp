#include "water_layer/scaling.h"

#include <climits>
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/console.h"
#include "common/grid.h"
#include "derived/drawing.h"
#include "model/crtez.h"
#include "model/grid.h"
#include "model/inputs.h"
#include "model/rezul.h"
#include "model/side_files.h"
#include "model/subflx.h"
#include "model/tocke.h"
#include "model/ulaz.h"
#include "model/water.h"
#include "model/zaton.h"
#include "records/format.h"
#include "records/record_file.h"
#include "records/run_error.h"
#include "water_layer/help_pages.h"
#include "water_layer/rescale.h"
#include "water_layer/transaction.h"
#include "water_layer/water_ratio.h"

namespace water_layer {

namespace {

constexpr int MAX_WATER_RECORDS = 1000;  // records of WATER.AUX read
constexpr int MAX_PIER_CELLS = 1000;     // records of OPIER.AUX read

// The obsolete files, removed in this order after ULAZ.AUX has been rescaled.
const std::vector<std::string> OBSOLETE = {"SCALE.AUX",   "TOCKE.AUX",  "AIRFLUX.AUX", "ZAGA.AUX",
                                           "INFORM5.AUX", "POINT.AUX",  "REZUL0.AUX",  "REZUL1.AUX",
                                           "REZUL2.AUX",  "REZUL3.AUX"};

// What the scaling reads before it changes anything.
struct ScalingInputs {
    model::ResultFile result;
    std::vector<model::PierCell> piers;
    std::optional<std::vector<model::FlowPointFlux>> fluxes;
    std::optional<std::vector<model::OpenBoundarySegment>> open_boundaries;
    std::optional<model::FittedInputs> fitted_inputs;  // nullopt also for a ULAZ.AUX without its header
    std::optional<model::InputFile> input;
    std::vector<std::string> inform4;  // the lines of INFORM4.AUX, none when it does not exist
    std::vector<std::string> zaton_lines;
    model::ModelFile zaton;
};

bool scaling_files_present(common::Run& run) {
    for (const char* name : {"SEDIMENT.AUX", "REZUL.AUX", "WATER.AUX"}) {
        if (!records::file_exists(run.file(name))) return false;
    }
    return true;
}

// The grid size and the knot codes of ZATON.AUX.
model::ModelFile read_knot_codes(common::Run& run) {
    run.begin_step("the reading of the knot codes");
    model::ZatonReadOptions head;
    head.extent = model::ZatonExtent::Head;
    model::ModelFile zaton = model::read_zaton(run.file("ZATON.AUX"), head);
    common::store_grid_size(run.block, zaton.header.nx, zaton.header.ny);
    return zaton;
}

model::WaterFile read_water(common::Run& run) {
    run.begin_step("the reading of the water samples");
    std::optional<model::WaterFile> water = model::read_water(run.file("WATER.AUX"), MAX_WATER_RECORDS);
    if (!water) throw records::RunError("WATER.AUX", "file not found");
    return std::move(*water);
}

bool scaling_chosen(common::Run& run, const HelpColours& help) {
    run.begin_step("the scaling question");
    const std::vector<std::string> question = {"    You can scale the conecentration field in sediment into an",
                                               "     estimate of the conecentartion field in the water column."};
    const std::vector<std::string> options = {"           Scaling ", "      Skip the scaling"};
    return ask_with_help(run, question, options, help, scaling_help_page()) == 1;
}

model::ResultFile read_result_field(common::Run& run, const model::Grid& grid) {
    run.begin_step("the reading of the result field");
    records::RecordReader in = records::RecordReader::open_required(run.file("REZUL.AUX"));
    return model::read_rezul(in, grid.nx, grid.ny);
}

WaterRatio compute_water_ratio(const std::vector<RatioSample>& samples, const model::ResultFile& result,
                               const model::Grid& grid) {
    model::Plane<float> field(grid);
    field.values() = result.field;
    return water_ratio(samples, field);
}

void report_no_scaling(common::Run& run, const WaterRatio& ratio) {
    run.console.write_record(!(ratio.sum_field > 0.0f) || !std::isfinite(ratio.sum_field)
                                 ? " The computed field has no positive sum at the water samples: no scaling."
                                 : " The ratio of the concentrations is not a finite number: no scaling.");
}

// Every other file the scaling rescales, read and checked.
void read_dependent_files(common::Run& run, const model::Grid& grid, ScalingInputs& in) {
    run.begin_step("the reading of the files to rescale");
    in.piers = model::read_opier(run.file("OPIER.AUX"), MAX_PIER_CELLS, model::BadRecord::EndsReading)
                   .value_or(std::vector<model::PierCell>{});
    if (auto subflx = records::RecordReader::open_old(run.file("SUBFLX.AUX"))) {
        in.fluxes = model::read_subflx(*subflx, SIZE_MAX);
    }
    in.open_boundaries = model::read_opboval(run.file("OPBOVAL.AUX"), grid, INT_MAX, model::BadRecord::Error);
    if (auto ulaz = records::RecordReader::open_old(run.file("ULAZ.AUX"))) {
        in.fitted_inputs = model::read_ulaz(*ulaz, SIZE_MAX);
    }
    in.input = model::read_input(run.file("INPUT.AUX"), grid.nx, grid.ny);
    if (auto inform4 = records::RecordReader::open_old(run.file("INFORM4.AUX"))) in.inform4 = inform4->lines();
    records::RecordReader zaton = records::RecordReader::open_required(run.file("ZATON.AUX"));
    in.zaton = model::read_zaton(zaton);
    in.zaton_lines = zaton.lines();
}

// The drawing description of the sampling locations.
FileStep sampling_drawing_step(const model::ModelFile& knot_codes, const std::vector<model::PierCell>& piers) {
    const model::Plane<int> water = derived::water_map(knot_codes.grid(), knot_codes.knot_code);
    return replace_step("CRTEZ.AUX", model::crtez_records(derived::sampling_drawing(water, piers)));
}

// SUBFLX.AUX, OPBOVAL.AUX and ULAZ.AUX rescaled, the obsolete files removed, INPUT.AUX
// rescaled and IZLAZ.AUX removed, in this order.
void add_rescaled_input_files(const ScalingInputs& in, float ratio, std::vector<FileStep>& steps) {
    if (in.fluxes) {
        steps.push_back(replace_step("SUBFLX.AUX", [fluxes = rescaled_fluxes(*in.fluxes, ratio)](const platform::FileRef& f) {
            records::RecordWriter out = records::RecordWriter::open_replace(f);
            model::write_subflx(out, fluxes);
            out.commit();
        }));
    }
    if (in.open_boundaries) {
        steps.push_back(replace_step("OPBOVAL.AUX",
                                     [segments = rescaled_open_boundaries(*in.open_boundaries, ratio)](
                                         const platform::FileRef& f) { model::write_opboval(f, segments); }));
    }
    if (in.fitted_inputs) {
        steps.push_back(replace_step("ULAZ.AUX", [inputs = rescaled_fitted_inputs(*in.fitted_inputs, ratio)](
                                                     const platform::FileRef& f) {
            records::RecordWriter out = records::RecordWriter::open_replace(f);
            model::write_ulaz(out, inputs);
            out.commit();
        }));
    }
    for (const std::string& name : OBSOLETE) steps.push_back(remove_step(name));
    if (in.input) {
        steps.push_back(replace_step("INPUT.AUX", [input = rescaled_input(*in.input, ratio)](const platform::FileRef& f) {
            model::write_input(f, input, model::WriteMode::Replace);
        }));
    }
    steps.push_back(remove_step("IZLAZ.AUX"));
}

// The water samples after the last line of INFORM4.AUX, WATER.AUX removed, and their point
// list in TOCKE.AUX.
void add_water_samples_report(const ScalingInputs& in, const model::WaterFile& water, std::vector<FileStep>& steps) {
    std::vector<std::string> inform4 = in.inform4;
    for (std::string& line : water_samples_section(water.samples)) inform4.push_back(std::move(line));
    steps.push_back(replace_step("INFORM4.AUX", std::move(inform4)));
    steps.push_back(remove_step("WATER.AUX"));
    steps.push_back(replace_step("TOCKE.AUX", model::tocke_records(sample_points(water.samples), model::WATER_SAMPLES)));
}

// The model file: its head as it stands, the point values rescaled and the water background.
FileStep rescaled_region_points_step(const ScalingInputs& in, float ratio, float bgw) {
    records::RecordReader old = records::RecordReader::from_lines("ZATON.AUX", in.zaton_lines);
    return replace_step("ZATON.AUX", model::rewritten_zaton_records(old, rescaled_region_points(in.zaton, ratio, bgw)));
}

// Every change of the scaling, in the order it is made; the marker SEDIMENT.AUX goes last.
std::vector<FileStep> scaling_steps(common::Run& run, const model::ModelFile& knot_codes, const ScalingInputs& in,
                                    const model::WaterFile& water, float ratio) {
    run.begin_step("the rescaling of the files");
    std::vector<FileStep> steps;
    const model::ResultFile result = rescaled_result(in.result, knot_codes.header.ny, ratio);
    steps.push_back(replace_step("REZUL.AUX", [result, nx = knot_codes.header.nx, ny = knot_codes.header.ny](
                                                  const platform::FileRef& f) {
        records::RecordWriter out = records::RecordWriter::open_replace(f);
        model::write_rezul(out, result, nx, ny);
        out.commit();
    }));
    steps.push_back(sampling_drawing_step(knot_codes, in.piers));
    add_rescaled_input_files(in, ratio, steps);
    add_water_samples_report(in, water, steps);
    steps.push_back(rescaled_region_points_step(in, ratio, water.bgw));
    steps.push_back(remove_step("SEDIMENT.AUX"));
    return steps;
}

void show_water_ratio(common::Run& run, float ratio) {
    // SCALE_RATIO with F8.2 in characters 51 to 58 of the fraction line.
    const std::string fraction = "                    -------------------------   =  ";
    acknowledge_box(run, {"                      concentration in water",
                          fraction.substr(0, 50) + records::format_line("(F8.2)", {ratio}),
                          "                     concentration in sediment"});
    park_cursor(run, 10);
}

void show_retrying_notice(common::Run& run) {
    acknowledge_box(run, {"        Now you have to run KESTRUM, the option RETRYING.",
                          "The results of processing will be related to the concentration",
                          "                       field in the water column."});
}

}  // namespace

void scale_to_water_column(common::Run& run, const HelpColours& help) {
    run.begin_step("the scaling to the water column");
    if (!scaling_files_present(run)) return;
    const model::ModelFile knot_codes = read_knot_codes(run);
    const model::Grid grid = knot_codes.grid();
    const model::WaterFile water = read_water(run);
    const std::vector<RatioSample> samples = ratio_samples(water.samples, grid, water.bgw);
    if (samples.empty()) return;
    if (!scaling_chosen(run, help)) return;

    ScalingInputs in;
    in.result = read_result_field(run, grid);
    const WaterRatio ratio = compute_water_ratio(samples, in.result, grid);
    if (!ratio.usable()) {
        report_no_scaling(run, ratio);
        return;
    }
    read_dependent_files(run, grid, in);
    const std::vector<FileStep> steps = scaling_steps(run, knot_codes, in, water, ratio.ratio);
    show_water_ratio(run, ratio.ratio);
    run.begin_step("the scaling of the files");
    commit_change(run, steps);
    show_retrying_notice(run);
}

}  // namespace water_layer
